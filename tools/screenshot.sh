#!/usr/bin/env bash
# Photographs the parameter error box for the README as an admin sees it: the program runs without
# a word inside Wine's virtual desktop, which draws the box's caption and frame itself (a bare X
# screen has no window manager to draw them).
# Usage: screenshot.sh BUILD_DIR OUTPUT.png, in the Wine session that ./dev started.
set -euo pipefail
build=$1
output=$2

wine explorer /desktop=Marrowdene,480x160 "$build/windows/Marrowdene.exe" >/dev/null 2>&1 &
desktop_process=$!

box=""
for _ in $(seq 300); do
  box=$(xdotool search --onlyvisible --name '^Parameter error$' 2>/dev/null | head -n1) || true
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -z "$box" ]; then
  echo "the parameter error box did not appear" >&2
  exit 1
fi

sleep 1  # the box has appeared; let it finish painting
# Without time stamps in the file, an unchanged picture gives an unchanged file.
import -window "$box" png:- | convert - -strip -define png:exclude-chunks=date,time "$output"

# OK, the box's default button, ends the program and with it the virtual desktop; whatever is left
# after half a minute ends with the session.
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 300); do
  kill -0 "$desktop_process" 2>/dev/null || break
  sleep 0.1
done
echo "screenshot of the parameter error box: $output"
