#!/bin/sh
# Runs the app in a window on a virtual display; 77 (skipped) when no display can be started.
xvfb_run="$1"
app="$2"
# QUOR_WINDOW_PRELOAD: libraries the app (not the display) starts with, for the sanitizer run.
out=$("$xvfb_run" -a -s "-screen 0 1280x1024x24" ${QUOR_WINDOW_PRELOAD:+env LD_PRELOAD="$QUOR_WINDOW_PRELOAD"} "$app" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -eq 3 ] || printf '%s' "$out" | grep -q "Xvfb failed to start"; then
  echo "no virtual display could be started; skipping"
  exit 77
fi
exit "$rc"
