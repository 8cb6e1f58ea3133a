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
# Per target: the longest input, and the committed seeds under fuzz/corpus/.
# The definitions targets take short recipes that they expand into files past
# the 16,384-byte name list and the 2,047-character value (fuzz/IniRecipe.h);
# their seeds do so from a few dozen bytes. A paste is checked against typing
# each of its characters afresh, which costs in proportion to the square of
# its length.
declare -A max_len=([fuzz_numtext]=65536 [fuzz_inifile]=4096 [fuzz_inisnapshot]=4096
    [fuzz_command_line]=4096 [fuzz_paste_as_typed]=4096 [fuzz_svd]=4096)
declare -A seeds=([fuzz_inifile]=definitions [fuzz_inisnapshot]=definitions
    [fuzz_command_line]=command-line [fuzz_paste_as_typed]=paste_as_typed)
for target in "$fuzz"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    echo "== fuzzing $name for ${seconds}s"
    corpus=$(mktemp -d)
    log="$fuzz/$name.log"
    # New inputs go to the first directory only; the seeds stay as committed.
    dirs=("$corpus")
    # A target without an entry in seeds takes fuzz/corpus/<target> when there is one.
    if [ -n "${seeds[$name]:-}" ]; then
        dirs+=("$root/fuzz/corpus/${seeds[$name]}")
    elif [ -d "$root/fuzz/corpus/$name" ]; then
        dirs+=("$root/fuzz/corpus/$name")
    fi
    # The fuzzer's progress lines go to a log; a failure shows its end.
    if ! "$target" -max_total_time="$seconds" -max_len="${max_len[$name]:-65536}" \
        -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "== $name FAILED (log: $log)"
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "$log" || true
    rm -rf "$corpus"
done
