#!/usr/bin/env bash
# A game's Windows or web zip as a player or a game host takes it:
#   zip.sh FACTS ZIP windows|web
# FACTS says what the package holds (tx-gallery.facts, stars.facts).
# Unpacked, its folder (of the zip's name) holds the game's files, README.txt,
# COPYRIGHT.txt and THIRD-PARTY-NOTICES.txt naming each library inside (and
# the font, on the web). windows: also the DLLs, the data and an empty
# replay\; the game started from there under Wine prints its start-up lines,
# records into the folder's own replay\, and Escape ends it (TX_PROGRAM_RUNNER
# and WINEPREFIX set). web: the folder served as it is from 127.0.0.1 and each
# of its pages played in headless Chromium (tests/web/game_page.py), nothing
# thrown.
facts=$1
zip=$2
target=$3
source "$(dirname "$0")/package.sh" "$facts" "$zip"

unzip -q "$zip" -d "$work/unzipped"
folder=$work/unzipped/$(basename "$zip" .zip)
[ -d "$folder" ] || fail "the zip does not unpack into $(basename "$folder")/"
notices=("Debian's libsdl2-2.0-0" "Debian's libsdl2-image-2.0-0" "Debian's libsdl2-mixer-2.0-0"
    "Debian's libsdl2-ttf-2.0-0" "Debian's libfreetype6")
case $target in
windows)
    files=("${windows_files[@]}" SDL2.dll SDL2_image.dll SDL2_mixer.dll SDL2_ttf.dll libfreetype.dll)
    for file in "${data_files[@]}"; do files+=("$data/$file"); done
    notices+=("GCC Runtime Library Exception" winpthreads)
    start=${windows_files[0]}
    ;;
web)
    files=("${web_files[@]}")
    notices+=("IPA Font License Agreement" "Debian's emscripten")
    start=index.html
    ;;
*) fail "no target $target" ;;
esac
for file in "${files[@]}" README.txt COPYRIGHT.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$folder/$file" ] || fail "no $file in the zip"
done
for part in "${notices[@]}"; do
    grep -qF "$part" "$folder/THIRD-PARTY-NOTICES.txt" || fail "the notices do not name $part"
done
grep -q "No licence has been chosen" "$folder/COPYRIGHT.txt" || fail "COPYRIGHT.txt does not say no licence is chosen"
grep -qF "$start" "$folder/README.txt" || fail "README.txt does not say to start $start"

if [ "$target" = windows ]; then
    [ -d "$folder/replay" ] && [ -z "$(ls -A "$folder/replay")" ] || fail "no empty replay folder"
    start_program "$TX_PROGRAM_RUNNER" "$folder/$start" --record zip.rpy
    started_and_ended
    [ -s "$folder/replay/zip.rpy" ] || fail "the recording is not in the folder's replay\\"
    echo "ok: the unpacked $start ran under Wine, recorded beside itself, and ended with Escape"
    exit 0
fi
# Each page on a server of its own, Debian's python3 (which has python3-websocket).
for i in "${!web_pages[@]}"; do
    declare -n steps=web_steps_$((i + 1))
    /usr/bin/python3 "$(dirname "$0")/../web/game_page.py" "$folder" "${web_pages[$i]}" "$work/page$i.out" \
        "${steps[@]}" || fail "the page ${web_pages[$i]}"
    unset -n steps
done
echo "ok: the unpacked web zip served, its pages played in Chromium: ${web_pages[*]}"
