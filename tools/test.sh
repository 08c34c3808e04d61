#!/usr/bin/env bash
# Builds everything and runs every test: the behaviour tests, the shared
# library as a host loads it, the Qt backend offscreen and the screenshot
# check, the installed tree and the Debian packages (the build is for /usr,
# as Debian's are), then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, built by GCC and by clang. CI runs it so.
#
#   tools/test.sh --quick   the normal build and its tests alone, while working
set -euo pipefail
quick=false
case "${1-}" in
  "") ;;
  --quick) quick=true ;;
  *)
    echo "usage: tools/test.sh [--quick]" >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
# Runs a build tree's tests; when some fail, the log ends with why.
run_tests() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") || {
    tools/failure-digest.sh "$dir"
    return 1
  }
}
# A zone that no test assumes, neither UTC nor Tokyo: a test that shows
# local times sets its own zone, and one that forgets fails here as well as
# in the shell of whoever runs it directly.
export TZ=America/Los_Angeles

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build -j"$jobs"
run_tests build
if $quick; then
  exit 0
fi

# Under the sanitizers, built by GCC and then by clang, whose sanitizer
# runtime is linked differently. The leak checker's tracer (GCC 12's now and
# then, clang 14's always) crashes walking the dynamic TLS that it tracks
# through __tls_get_addr in processes with many threads and loaded
# libraries, such as the player; untracked, those blocks are heap that the
# threads' own TLS points to, and the check still sees what they hold.
sanitized() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DKAPUI_SANITIZE=ON -DKAPUI_WITH_BENCH=OFF "$@"
  cmake --build "$dir" -j"$jobs"
  (export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp"
   run_tests "$dir" -E '^screenshots$')
}
sanitized build-sanitize
sanitized build-clang-sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
