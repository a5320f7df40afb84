# Sourced by the whole-program checks and by the bench: an X server of one's own.
#
# xvfb_start FOLDER SCREEN: starts Xvfb on a free display, its log in
# FOLDER/xvfb.log, and sets xvfb_pid and DISPLAY. Status 1 when it did not
# start, 2 when it started but takes no connection.
xvfb_start() {
    exec 5>"$1/display"
    # Without -noreset the server starts afresh each time its last client
    # leaves: a client connecting then, or a window manager that came just
    # before, finds a server half torn down.
    Xvfb -displayfd 5 -screen 0 "$2" -nolisten tcp -noreset >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
    # Ready as it says, or once more after a moment.
    xdpyinfo >/dev/null 2>&1 || { sleep 0.5; xdpyinfo >/dev/null 2>&1; } || return 2
}
