#!/usr/bin/env bash
# Each library sees its own headers and those of the libraries it links, and
# nothing else: a header of a layer above it, or of one it does not link, is
# not found. Every case names a library, whether it sees or refuses a
# header, and the header; a refusal must be "not found", not another error.
# Arguments: the compiler, then LIBRARY=DIR:DIR:... for each library.
set -euo pipefail
compiler=$1
shift
declare -A roots
for arg in "$@"; do roots[${arg%%=*}]=${arg#*=}; done

bad=0
while read -r library verdict header; do
    [ -n "$library" ] || continue
    IFS=';:' read -ra dirs <<<"${roots[$library]:?no include roots for $library}"
    flags=()
    for dir in "${dirs[@]}"; do [ -z "$dir" ] || flags+=("-I$dir"); done
    if error=$(printf '#include "%s"\n' "$header" |
        "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>&1); then
        got=sees
    elif grep -q "$header: No such file or directory" <<<"$error"; then
        got=refuses
    else
        echo "$library: $header fails otherwise than by not being found:" >&2
        echo "$error" >&2
        bad=1
        continue
    fi
    if [ "$got" != "$verdict" ]; then
        echo "$library $got $header; it should be: $verdict" >&2
        bad=1
    fi
done <<'CASES'
tx_platform_api  sees     platform/DxLib.h
tx_platform_api  sees     platform/null/NullPlatform.h
tx_platform_api  refuses  platform/host/FileStream.h
tx_platform_api  refuses  tx/Utils.h
tx_platform_host sees     platform/host/FileStream.h
tx_platform_host refuses  platform/sdl/SdlPlatform.h
tx_platform_sdl  sees     platform/sdl/SdlPlatform.h
tx_platform_sdl  refuses  tx/Utils.h
tx_core          sees     tx/Pool.h
tx_core          refuses  objects/Obj.h
tx_core          refuses  tx/Scripter.h
tx_core          refuses  platform/sdl/SdlPlatform.h
tx_objects       sees     objects/Clickable.h
tx_objects       refuses  tx/Scripter.h
tx_objects       refuses  scenes/Scene.h
tx_script        sees     tx/ScriptCheck.h
tx_script        refuses  scenes/Scene.h
tx_scenes        sees     scenes/Scene.h
tx_scenes        refuses  objects/Obj.h
tx_scenes        refuses  app/Game.h
tx_app           sees     app/Game.h
tx_app           refuses  app/Run.h
tx_app           refuses  tx/engine.h
tx_app           refuses  platform/sdl/SdlPlatform.h
tx               sees     tx/engine.h
gallery_scene    sees     tx/engine.h
gallery_scene    refuses  platform/sdl/SdlPlatform.h
gallery_scene    refuses  programs/scriptplay/SceneScript.h
CASES
exit $bad
