#!/usr/bin/env bash
# The CI checks beyond the test suite: the whole suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a short while.
# Usage: scripts/sanitize-and-fuzz.sh [seconds-per-fuzzer]   (default: 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}

"$root/scripts/install-deps.sh"

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFLAGMILL_SANITIZE=ON -DFLAGMILL_BENCH=OFF -DFLAGMILL_WERROR=ON
cmake --build "$asan" -j"$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks are checked where the code is ours alone; the toolkit and the font
# libraries keep process-lifetime caches that the leak checker would report.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$asan" --output-on-failure -L unit -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$asan" --output-on-failure -LE unit -j"$(nproc)"

fuzz="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLAGMILL_FUZZ=ON -DFLAGMILL_WERROR=ON
cmake --build "$fuzz" -j"$(nproc)"
for target in "$fuzz"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    echo "== fuzzing $name for ${seconds}s"
    corpus=$(mktemp -d)
    log="$fuzz/$name.log"
    # The fuzzer's progress lines go to a log; a failure shows its end.
    if ! "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "== $name FAILED (log: $log)"
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "$log" || true
    rm -rf "$corpus"
done
