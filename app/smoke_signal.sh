#!/bin/sh
# Starts the app headless with no frame limit, sends SIGTERM and expects a clean exit.
QUOR_HEADLESS=1 "$1" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
rc=$?
echo "exit code $rc"
exit "$rc"
