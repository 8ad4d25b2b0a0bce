#!/bin/sh
# Runs a window test binary on a virtual display. Listing the tests needs none; when no
# virtual display can start, the binary runs without one and its window tests skip.
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
if command -v xvfb-run >/dev/null 2>&1; then
  log=$(mktemp)
  # QUOR_WINDOW_PRELOAD: libraries the test itself (not the display) starts with, for the
  # sanitizer run.
  xvfb-run -a -e "$log" -s "-screen 0 1280x1024x24" ${QUOR_WINDOW_PRELOAD:+env LD_PRELOAD="$QUOR_WINDOW_PRELOAD"} "$@"
  rc=$?
  if grep -q "Xvfb failed to start" "$log"; then
    rm -f "$log"
    DISPLAY= exec "$@"
  fi
  rm -f "$log"
  exit $rc
fi
DISPLAY= exec "$@"
