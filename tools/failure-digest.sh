#!/usr/bin/env bash
# Prints one line for each test that failed in the last ctest run of the
# build tree BUILD: its name and the lines of its output that say why (the
# failed assertions and their values, a sanitizer's report and the first
# frame of its stack). A long log is often read from its end only; this
# puts the reasons there.
#   usage: tools/failure-digest.sh BUILD
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
echo "why the tests failed ($1):"
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3; output = 0; why = ""; frame = 0; next }
  /^Output:$/ { output = 1; next }
  /^<end of output>$/ { output = 0; next }
  output && /: Failure$|Which is:|==ERROR:|^SUMMARY:|Tracer caught|leak of|terminate called|Segmentation fault|Aborted/ {
    line = $0
    sub(/^.*\//, "", line)  # no folders before a file name
    sub(/^ +/, "", line)
    sub(/ in [0-9]+ object.*$/, "", line)
    why = why " | " line
    frame = /leak of|==ERROR:/
    next
  }
  output && frame && /^ +#[1-9] / { module = $NF; sub(/^.*\//, "", module); why = why " <- " module; frame = 0; next }
  /^Test Failed/ || /^Test Timeout/ { print "  " name ":" substr(why, 3, 400) }
' "$log" | head -n 12
