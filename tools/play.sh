#!/usr/bin/env bash
# Builds the library and the player and plays a game: the content given
# (tools/play.sh [--core CORE.so] GAME), or the built-in test game. Without
# a display it plays a few seconds under a virtual X server, without sound,
# and writes a screenshot to build/kapplay-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kapplay ui

if [ -n "${DISPLAY:-}" ]; then
  exec build/player/kapplay "$@"
fi
shot=build/kapplay-screenshot.png
echo "no display: playing for 5 seconds under Xvfb, screenshot in $shot"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The screenshot is taken once the player answers, so its window is up.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  shot=$1; shift
  { sleep 4; echo frames; sleep 1; echo quit; } | build/player/kapplay --control "$@" |
    while read -r answer; do
      case $answer in frames*) import -window root "$shot" ;; esac
    done
  exit "${PIPESTATUS[1]}"' play "$shot" "$@"
