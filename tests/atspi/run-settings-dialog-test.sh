#!/usr/bin/env bash
# Runs the settings dialog host on a virtual X server with its own session
# and accessibility bus, and the screen reader's side of the test against
# it: run-settings-dialog-test.sh HOST SCRIPT [--table]. Fails when the
# script does, which also fails when the host ends before it is done.
set -euo pipefail
if [ -z "${KAP_ATSPI_SESSION:-}" ]; then
  export KAP_ATSPI_SESSION=1
  # An X server of its own and the session bus inside it: the bus starts
  # the accessibility registry, which types keys for a screen reader into
  # that server.
  exec "$(dirname "$0")/../../tools/with-xvfb.sh" 1024x768x24 dbus-run-session -- "$0" "$@"
fi
host=$1 script=$2
shift 2
# Qt offers its windows to the bus whether or not a screen reader said so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$host" &
pid=$!
status=0
KAP_HOST_PID=$pid /usr/bin/python3 "$script" "$@" || status=$?
# The host runs its loop until it is ended.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit "$status"
