#!/usr/bin/env bash
# SIGTERM and SIGINT end a headless run as a quit does: exit code 0, the run's end logged.
set -euo pipefail
app=$1
for signal in TERM INT; do
  data=$(mktemp -d)
  "$app" --headless --frames 1000000 --data-dir "$data" 2>"$data/stderr.txt" &
  pid=$!
  for _ in $(seq 1 200); do
    grep -qF 'GameManager Startup Processed' "$data/marivel.log" 2>/dev/null && break
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  if [ "$code" != 0 ] || ! grep -qF 'marivel: run ended with code 0' "$data/marivel.log"; then
    echo "SIG$signal: exit code $code"
    tail -5 "$data/marivel.log"
    rm -rf "$data"
    exit 1
  fi
  rm -rf "$data"
done
echo "headless signals ok"
