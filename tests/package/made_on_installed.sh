#!/usr/bin/env bash
# A game's three packages made as its author makes them: the engine
# installed from each of the project's builds into a prefix of the run's
# own, the game configured for each target with the guide's lines (as
# tests/install/game.sh holds them) and its package target built. The .deb,
# the Windows zip and the web zip, named for the game and its version, are
# left in OUT for the checks of them (deb.sh, zip.sh).
#   made_on_installed.sh GAME_DIR NAME VERSION OUT LINUX_BUILD WINDOWS_BUILD WEB_BUILD
game_dir=$(realpath "$1")
name=$2
version=$3
out=$4
builds=("$(realpath "$5")" "$(realpath "$6")" "$(realpath "$7")")
source_dir=$(realpath "$(dirname "$0")/../..")
source "$source_dir/tests/program/harness.sh"
export XDG_CACHE_HOME=$work/cache
rm -rf "$out"
mkdir -p "$out"

# guide_lines NAME: the lines of tests/install/game.sh's region NAME.
guide_lines() {
    sed -n "/^# guide: $1\$/,/^# guide: end\$/p" "$source_dir/tests/install/game.sh" | grep -v '^# guide:'
}
read -r -d '' package_lines <<'EOF_LINES' || true
# guide: ship-package
cmake --build b-linux --target package
cmake --build b-windows --target package
cmake --build b-web --target package
# guide: end
EOF_LINES
L=$work/L W=$work/W E=$work/E
mapfile -t installs < <(guide_lines ship-install)
mapfile -t configures < <(guide_lines ship-configure)
mapfile -t packages < <(grep -v guide: <<<"$package_lines")
[ "${#installs[@]}" = 3 ] && [ "${#configures[@]}" = 3 ] || fail "tests/install/game.sh's guide lines are not three each"
for i in 0 1 2; do
    # From the builds given, which are the guide's folders but for another place.
    line=${installs[$i]/--install * --prefix/--install ${builds[$i]} --prefix}
    configure=${configures[$i]/-S game /-S $game_dir }
    for step in "$line" "$configure" "${packages[$i]}"; do
        (cd "$work" && eval "$step") >"$work/step.log" 2>&1 || { cat "$work/step.log" >&2; fail "$step"; }
    done
done
expected=("${name}_${version}_amd64.deb" "$name-$version-windows-x64.zip" "$name-$version-web.zip")
made=()
for folder in b-linux b-windows b-web; do
    for file in "$work/$folder/package"/*; do
        [ -f "$file" ] && made+=("$(basename "$file")") && cp "$file" "$out/"
    done
done
[ "${made[*]}" = "${expected[*]}" ] || fail "the packages made are ${made[*]}, not ${expected[*]}"
echo "ok: the packages of $name made on the installed engines: ${made[*]}"
