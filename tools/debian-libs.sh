# Sourced by the build-libs.sh of each cross build (tools/windows/,
# tools/web/): libraries built from Debian's own sources of the versions
# installed on this machine, once per machine, into a prefix in the user's
# cache named after those versions. A rerun finds it and builds nothing.
# The system's apt configuration is left alone: the source packages come
# through a private source list.
#
# The caller sets: what (the build's name, for messages), installer (what
# installs its packages), cache, recipe, sources (SOURCE:INSTALLED-PACKAGE,
# the installed package naming the version), toolchain_packages (counted by
# their own version), and passes its arguments on. Then, unless the prefix
# was there already (it prints it and exits), it has: version[SOURCE],
# prefix, log, work, step, fetch SOURCE..., src_of SOURCE, finish.

installed() {
    dpkg-query -W -f="\${$1}" "$2" 2>/dev/null ||
        { echo "build-libs: $2 is not installed ($installer installs it)" >&2; exit 1; }
}

versions="recipe $recipe"$'\n'
declare -A version
for entry in "${sources[@]}"; do
    name=${entry%%:*}
    version[$name]=$(installed source:Version "${entry#*:}")
    versions+="$name ${version[$name]}"$'\n'
done
for package in "${toolchain_packages[@]}"; do
    versions+="$package $(installed Version "$package")"$'\n'
done
key=$(printf '%s' "$versions" | sha256sum | cut -c1-16)
prefix=$cache/$key
log=$cache/$key.log

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --prefix ]; then
    echo "build-libs: the $what libraries are not built yet ($0 builds them)" >&2
    exit 1
fi

mkdir -p "$cache"
# Two builds at once (two clones, two make runs) take turns; the second finds
# the first one's prefix.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
work=$cache/$key.work
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/src"
: >"$log"
echo "build-libs: building the $what libraries into $prefix (log: $log)" >&2

step() {
    local what=$1
    shift
    local t0=$(date +%s)
    echo "build-libs: $what" >&2
    echo "=== $what" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "build-libs: $what failed; the end of $log:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
    echo "=== $what: $(($(date +%s) - t0)) s" >>"$log"
}

# --- The source packages, through a private apt configuration. --------------
apt_dir=$cache/apt
apt_opts=(
    -o Dir::Etc::sourcelist="$apt_dir/sources.list"
    -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
)
# apt downloads as the _apt user when run as root; that user cannot write
# into a private folder under root's home.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

# The system's Debian archive lines, as source lines: one-line and deb822 forms.
write_source_lists() {
    rm -rf "$apt_dir/sources.list.d"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -nE '/debian/ s/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; uris = ""; enabled = 1
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = $i
                    if ($i ~ /^URIs:/) uris = $i
                    if ($i ~ /^Enabled:[[:space:]]*no/) enabled = 0
                }
                if (!enabled || types !~ /[[:space:]]deb([[:space:]]|$)/ || uris !~ /debian/) next
                for (i = 1; i <= NF; i++) print ($i ~ /^Types:/ ? "Types: deb-src" : $i)
                print ""
            }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    if ! grep -qs . "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*; then
        echo "no Debian archive found in /etc/apt to take source packages from" >&2
        return 1
    fi
}

# The named source packages, unpacked into $work/src.
fetch() {
    write_source_lists
    apt-get "${apt_opts[@]}" -o DPkg::Lock::Timeout=600 update
    local wanted=() name
    for name in "$@"; do
        wanted+=("$name=${version[$name]}")
    done
    (cd "$work/src" && apt-get "${apt_opts[@]}" source --only-source "${wanted[@]}") || {
        echo "The archive may no longer offer these versions; bring the installed packages up to date" \
            "(apt-get install --only-upgrade ${sources[*]#*:}) and run this again." >&2
        return 1
    }
}

# dpkg-source unpacks into NAME-UPSTREAM: the version without epoch and revision.
src_of() {
    local upstream=${version[$1]#*:}
    echo "$work/src/$1-${upstream%-*}"
}

# Marks the prefix complete and prints it.
finish() {
    printf '%s' "$versions" >"$prefix/versions.txt"
    rm -rf "$work"
    touch "$prefix/.complete"
    echo "build-libs: done in $(($(date +%s) - started)) s" >&2
    echo "$prefix"
}
