#!/usr/bin/env bash
# make fuzz: builds the fuzz targets with clang's libFuzzer (preset fuzz,
# build-fuzz/) and runs each for FUZZ_SECONDS (default 60), starting from its
# seeds in fuzz/corpus/NAME/. New inputs go to build-fuzz/corpus/NAME/, a
# finding to build-fuzz/findings/; copy a finding into fuzz/corpus/NAME/ once
# it is fixed, so that `make test` keeps it fixed: it runs every target once
# over its whole corpus, with the fuzzer's limit on one allocation (2048 MB),
# and under the sanitizers in `make test-asan`. FUZZ_TARGETS picks some.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
# Every target the build knows.
targets=${FUZZ_TARGETS:-$(sed -n 's/^set(TX_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)}
[ -n "$targets" ] || { echo "no fuzz targets found in fuzz/CMakeLists.txt" >&2; exit 1; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

found=0
for name in $targets; do
    mkdir -p "build-fuzz/corpus/$name" build-fuzz/findings build-fuzz/logs
    log="build-fuzz/logs/$name.log"
    echo "fuzzing $name for $seconds s (log: $log)"
    # The loaders' own lines go to the log with the fuzzer's; the programs'
    # standard output is closed.
    if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
        "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -close_fd_mask=1 \
        -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 \
        "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
        execs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
        echo "  $name: ${execs:-?} runs, no finding"
    else
        found=1
        echo "  $name: FINDING, see $log and build-fuzz/findings/"
        grep -E 'ERROR|fuzz check failed|SUMMARY' "$log" | head -5 | sed 's/^/    /'
    fi
done
exit $found
