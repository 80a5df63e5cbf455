#!/usr/bin/env bash
# A headless run on an empty data folder makes the local kid; a scripted story
# completion is saved in kids.json.
set -euo pipefail
app=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/script.txt" <<'SCRIPT'
wait-frames 10
console CompleteStory 1
wait-frames 60
SCRIPT
"$app" --headless --data-dir "$data" --script "$data/script.txt" 2>"$data/stderr.txt"
if [ ! -f "$data/kids.json" ]; then
  echo "no kids.json was written"; cat "$data/marivel.log"; exit 1
fi
if ! grep -q '"id":"story1","read_count":1' "$data/kids.json"; then
  echo "kids.json does not hold story 1 as read once:"; cat "$data/kids.json"; exit 1
fi
echo "story completion saved"
