#!/usr/bin/env bash
# Fuzzes the library as its host and user would drive it, for SECONDS
# seconds (default 600) on all cores (FUZZ_JOBS to change): builds
# fuzz/ui_fuzz with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, grows build-fuzz/corpus from the
# committed seeds in fuzz/corpus and leaves every input that failed in
# build-fuzz/findings. Replay one with build-fuzz/fuzz/ui_fuzz FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

seconds=${1:-600}
jobs=${FUZZ_JOBS:-$(nproc)}
dir=build-fuzz
export TZ=Asia/Tokyo

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKAPUI_FUZZ=ON -DKAPUI_WITH_QT=OFF -DKAPUI_WITH_TESTS=OFF -DKAPUI_WITH_BENCH=OFF
cmake --build "$dir" -j"$jobs" --target ui_fuzz

mkdir -p "$dir/corpus" "$dir/findings"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/fuzz/ui_fuzz" -fork="$jobs" -ignore_crashes=1 -max_total_time="$seconds" -timeout=20 \
  -artifact_prefix="$dir/findings/" -print_final_stats=1 "$dir/corpus" fuzz/corpus
echo "findings: $(find "$dir/findings" -type f | wc -l) in $dir/findings"
