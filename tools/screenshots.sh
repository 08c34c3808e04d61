#!/usr/bin/env bash
# Screenshots of the real main window: under a virtual X server the demo host
# (the tests' kapdemo-tour: kapdemo with a walk through its windows) opens the
# menus, switches to the 1.25 zoom, changes the game size, enters
# and leaves full screen, opens the settings dialog and turns its pages, and
# writes BUILD_DIR/screenshots/*.png; then the window at a desktop scale of 2
# and the save-file manager with its delete question, comment editor and
# import dialog join them.
#   tools/screenshots.sh BUILD_DIR [more kapdemo options, e.g. --lib PATH]
# Then every picture must have the screen's size, and of the regions that
# shots.txt lists for it the game view and the menu bar must show more than a
# plain colour, the margins around the game in full screen a plain one, and a
# dialog its controls.
set -euo pipefail
build=$(cd "${1:?usage: tools/screenshots.sh BUILD_DIR [kapdemo options]}" && pwd)
shift
out="$build/screenshots"
tools=$(cd "$(dirname "$0")" && pwd)
screen_w=1920
screen_h=1080
# The clocks in the pictures are those of a Japanese desktop.
export TZ=Asia/Tokyo

rm -rf "$out"
mkdir -p "$out"
if ! QT_QPA_PLATFORM=xcb "$tools/with-xvfb.sh" "${screen_w}x${screen_h}x24" \
     "$build/tests/xtools/kapdemo-tour" --screenshots "$out" "$@" > "$out/kapdemo.log" 2>&1; then
  cat "$out/kapdemo.log"
  echo "screenshots: kapdemo-tour failed" >&2
  exit 1
fi
# The window under a desktop scale of 2, where the host draws in the window's
# device pixels: the test pattern fills the game view.
if ! QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$tools/with-xvfb.sh" "${screen_w}x${screen_h}x24" \
     "$build/tests/xtools/kapdemo-tour" --screenshots "$out" --shot 13a-window-scale-2 "$@" > "$out/kapdemo-scale-2.log" 2>&1; then
  cat "$out/kapdemo-scale-2.log"
  echo "screenshots: kapdemo-tour failed at scale 2" >&2
  exit 1
fi
# The save-file manager, which no host can open: a program with the library's
# own code opens it as its hidden menu item does.
if ! QT_QPA_PLATFORM=xcb "$tools/with-xvfb.sh" "${screen_w}x${screen_h}x24" \
     "$build/tests/xtools/kapsavefile-shots" "$out" > "$out/kapsavefile-shots.log" 2>&1; then
  cat "$out/kapsavefile-shots.log"
  echo "screenshots: kapsavefile-shots failed" >&2
  exit 1
fi

# Distinct colours per region: the test pattern has a dozen and more, a menu
# bar its background, its captions and their anti-aliasing; a margin has one.
declare -A least=([game]=8 [menu]=3 [margin]=1 [dialog]=8)
declare -A most=([margin]=1)
failed=0
checked=0
for png in $(cut -d' ' -f1 "$out/shots.txt" | sort -u); do
  size=$(identify -format '%w %h' "$out/$png")
  if [ "$size" != "$screen_w $screen_h" ]; then
    echo "$png: size $size, expected $screen_w $screen_h" >&2
    failed=1
  fi
  checked=$((checked + 1))
done
while read -r png region x y w h; do
  where="$png: $region ${w}x${h}+${x}+${y}"
  if [ "$w" -le 0 ] || [ "$h" -le 0 ]; then
    echo "$where is empty" >&2
    failed=1
    continue
  fi
  colours=$(identify -format '%k' "$out/$png[${w}x${h}+${x}+${y}]")
  if [ "$colours" -lt "${least[$region]}" ]; then
    echo "$where has $colours colours, expected at least ${least[$region]}" >&2
    failed=1
  elif [ "$colours" -gt "${most[$region]:-$colours}" ]; then
    echo "$where has $colours colours, expected at most ${most[$region]}" >&2
    failed=1
  fi
done < "$out/shots.txt"

[ "$checked" -gt 0 ] || { echo "screenshots: none taken" >&2; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "screenshots: $checked pictures in $out"
