#!/usr/bin/env bash
# A game's Debian package as a player's system takes it:
#   deb.sh FACTS DEB CASE VERSION
# FACTS says what the package holds (tx-gallery.facts, stars.facts).
# good_citizen: lintian finds no error and no warning (the package's own
#   overrides say why it keeps what it keeps), the desktop entry passes
#   desktop-file-validate, the metainfo appstreamcli validate --no-net.
# contents: the programs by their names in /usr/games, each with a manual
#   page and saying the package's version; the data beside them reached
#   through /usr/share/games; the icons in hicolor, each of its folder's
#   size; the dependencies are SDL2's runtime libraries, no -dev package; the
#   copyright file says no licence is chosen.
# starts: unpacked into a folder with dpkg-deb -x, the game started from
#   there in a real window prints its start-up lines and Escape ends it.
# records_read_only: the same with its folder read-only and a home of the
#   check's own: a recording lands in ~/.local/share/USER_FOLDER/replay/.
facts=$1
deb=$2
case_name=$3
version=$4
source "$(dirname "$0")/package.sh" "$facts" "$deb"
name=$(dpkg-deb -f "$deb" Package)

root=$work/root
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
launch=${commands[0]%%:*}

case $case_name in
good_citizen)
    # The overrides are read from the package itself.
    lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 ||
        { cat "$work/lintian" >&2; fail "lintian"; }
    ! grep -E '^[EW]: ' "$work/lintian" || fail "lintian reports errors or warnings"
    desktop-file-validate "$entry" >"$work/desktop" 2>&1 || { cat "$work/desktop" >&2; fail "desktop-file-validate"; }
    [ ! -s "$work/desktop" ] || { cat "$work/desktop" >&2; fail "desktop-file-validate has hints"; }
    grep -qx 'Categories=Game;' "$entry" || fail "not in the Game category"
    grep -qx "Exec=$launch" "$entry" || fail "the menu does not start $launch"
    grep -qx "Icon=$name" "$entry" || fail "the menu's icon is not $name's"
    appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
        { cat "$work/appstream" >&2; fail "appstreamcli validate"; }
    for part in '<summary>' '<description>' '<content_rating type="oars-1.1"/>' \
        "<release version=\"$version\"" "<icon type=\"stock\">$name</icon>" "${metainfo_parts[@]}"; do
        grep -qF "$part" "$metainfo" || fail "the metainfo has no $part"
    done
    echo "ok: lintian, desktop-file-validate and appstreamcli accept $name"
    ;;
contents)
    for pair in "${commands[@]}"; do
        command=${pair%%:*} program=${pair#*:}
        [ -x "$root/usr/games/$command" ] || fail "no /usr/games/$command"
        [ "$(readlink -f "$root/usr/games/$command" | sed "s#^$root##")" = \
            "/usr/lib/games/$name/$program" ] || fail "$command is not the program of its folder"
        [ "$("$root/usr/games/$command" --version)" = "$command $version" ] ||
            fail "$command --version says $("$root/usr/games/$command" --version), not version $version"
        man -l "$root/usr/share/man/man6/$command.6.gz" 2>/dev/null | grep -q "^SYNOPSIS" ||
            fail "no manual page of $command"
        zcat "$root/usr/share/man/man6/$command.6.gz" | grep -qF -- '\-\-record' || fail "$command's page lacks its options"
    done
    for file in "${data_files[@]}"; do
        [ -f "$root/usr/lib/games/$name/$data/$file" ] || fail "no $data/$file beside the programs"
    done
    [ "$(readlink "$root/usr/lib/games/$name/$data")" = "../../../share/games/$name/$data" ] ||
        fail "the data does not lie in /usr/share/games"
    [ -z "$(find "$root" -name '*.stamp')" ] || fail "a build's stamp is packaged: $(find "$root" -name '*.stamp')"
    icons=0
    while IFS= read -r icon; do
        size=$(identify -format '%wx%h' "$icon")
        [ "$size" = "$(basename "$(dirname "$(dirname "$icon")")")" ] || fail "$icon is $size"
        icons=$((icons + 1))
    done < <(find "$root/usr/share/icons/hicolor" -name "$name.png")
    [ "$icons" -ge 5 ] || fail "only $icons icon sizes"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
        [[ ", $depends" == *", $library "* ]] || fail "no dependency on $library: $depends"
    done
    [[ $depends != *-dev* ]] || fail "a -dev package among the dependencies: $depends"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "not version $version"
    grep -q "No licence has been chosen" "$root/usr/share/doc/$name/copyright" ||
        fail "the copyright file does not say that no licence is chosen"
    echo "ok: programs, manual pages, data, $icons icons, dependencies: $depends"
    ;;
starts | records_read_only)
    program=$root/usr/games/$launch
    run=("$program")
    recording=""
    if [ "$case_name" = records_read_only ]; then
        # The home of the check's own, its data folder unset: the default one.
        data_home=""
        mkdir -p "$work/home"
        run=(env HOME="$work/home" "$program")
        if [ "$(id -u)" = 0 ]; then
            # The superuser writes anywhere but on a read-only mount.
            unshare -r -m true 2>/dev/null || { echo "skipped: no mount namespace here"; exit 77; }
            run=(unshare -r -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' \
                "$root" "${run[@]}")
        else
            chmod -R a-w "$root"
            trap 'chmod -R u+w "$root"; cleanup' EXIT
        fi
        recording=installed.rpy
        run+=(--record "$recording")
    fi
    start_program "${run[@]}"
    started_and_ended
    if [ -n "$recording" ]; then
        folder=$work/home/.local/share/$user_folder/replay
        has_line "$launch: replay/ beside the program cannot be written, so the recording goes to $folder/" \
            "$work/stderr" || fail "not said where the recording went"
        [ -s "$folder/$recording" ] && cmp -s "$folder/$recording" "$folder/new.rpy" || fail "no recording in $folder"
        echo "ok: the recording is in $folder"
    else
        echo "ok: the unpacked $launch started and ended with Escape"
    fi
    ;;
*) fail "unknown case $case_name" ;;
esac
