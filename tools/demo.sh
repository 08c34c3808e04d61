#!/usr/bin/env bash
# Builds the library and the demo host and starts the demo host: the main
# window with its menus and an animated test pattern in the game view.
# Without a display it runs under a virtual X server for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kapdemo ui

if [ -n "${DISPLAY:-}" ]; then
  exec build/host/kapdemo "$@"
fi
echo "no display: running under Xvfb for 300 frames"
exec xvfb-run -a -s "-screen 0 1920x1080x24" build/host/kapdemo --frames 300 "$@"
