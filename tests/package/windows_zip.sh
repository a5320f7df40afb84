#!/usr/bin/env bash
# The Windows zip as a player takes it: unpacked, its folder holds the
# programs, the DLLs, data\, an empty replay\, README.txt, COPYRIGHT.txt and
# THIRD-PARTY-NOTICES.txt naming each library inside; gallery.exe started
# from there under Wine prints its start-up lines, records into the folder's
# own replay\, and Escape ends it.
#   windows_zip.sh ZIP EXPECTED_OUTPUT   (TX_PROGRAM_RUNNER and WINEPREFIX set)
zip=$1
expected=$2
[ -f "$zip" ] || { echo "FAIL: no $zip: make package first" >&2; exit 1; }
source "$(dirname "$0")/../program/harness.sh"

unzip -q "$zip" -d "$work/unzipped"
folder=$work/unzipped/$(basename "$zip" .zip)
[ -d "$folder" ] || fail "the zip does not unpack into $(basename "$folder")/"
for file in gallery.exe scriptplay.exe SDL2.dll SDL2_image.dll SDL2_mixer.dll SDL2_ttf.dll libfreetype.dll \
    data/img/title_back.png data/dat/demo.txt README.txt COPYRIGHT.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$folder/$file" ] || fail "no $file in the zip"
done
[ -d "$folder/replay" ] && [ -z "$(ls -A "$folder/replay")" ] || fail "no empty replay folder"
for part in "Debian's libsdl2-2.0-0" "Debian's libsdl2-image-2.0-0" "Debian's libsdl2-mixer-2.0-0" \
    "Debian's libsdl2-ttf-2.0-0" "Debian's libfreetype6" "GCC Runtime Library Exception" "winpthreads"; do
    grep -qF "$part" "$folder/THIRD-PARTY-NOTICES.txt" || fail "the notices do not name $part"
done
grep -q "No licence has been chosen" "$folder/COPYRIGHT.txt" || fail "COPYRIGHT.txt does not say no licence is chosen"
grep -q "gallery.exe" "$folder/README.txt" || fail "README.txt does not say what to start"

start_program "$TX_PROGRAM_RUNNER" "$folder/gallery.exe" --record zip.rpy
wait_until 1.0
quit_with_escape 30
diff -u "$expected" "$work/stdout" || fail "the start-up lines differ"
[ -s "$folder/replay/zip.rpy" ] || fail "the recording is not in the folder's replay\\"
echo "ok: the unpacked gallery.exe ran under Wine, recorded beside itself, and ended with Escape"
