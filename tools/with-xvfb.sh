#!/usr/bin/env bash
# Runs a command on an X server of its own: with-xvfb.sh WxHxD COMMAND...
# Xvfb picks a free display number itself (-displayfd), so commands run
# side by side never share a server, which xvfb-run -a cannot promise.
# Exits with the command's status; the server ends with it.
set -euo pipefail
screen=${1:?usage: with-xvfb.sh WxHxD COMMAND...}
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
number=
read -r -t 30 number <"$fifo" || true
if [ -z "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
