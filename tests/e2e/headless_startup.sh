#!/usr/bin/env bash
# The app starts headless on a fresh data folder, completes its start-up once
# over its run and exits cleanly.
set -euo pipefail
app=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --frames 120 --data-dir "$data" 2>"$data/stderr.txt"
line='<color=#fa8323>GameManager Startup Processed</color>'
count=$(grep -cF "$line" "$data/marivel.log" || true)
if [ "$count" != 1 ]; then
  echo "expected the start-up line once in the log, found it $count times"
  cat "$data/marivel.log"
  exit 1
fi
if grep -q '^\[Error\]' "$data/marivel.log"; then
  echo "the run logged errors:"
  grep '^\[Error\]' "$data/marivel.log"
  exit 1
fi
echo "headless start-up ok"
