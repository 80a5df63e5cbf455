#!/usr/bin/env bash
# A headless run reads story 1 in English and story 41 in Arabic to their ends, tapping by object
# path: both exits are complete, kids.json holds story 1 read once and the two gems, the log holds
# no errors, and the six screenshots (panel open, panel closed, gem pop-up in each language) are
# taken. With a third argument the screenshots are copied there (docs/screenshots).
set -euo pipefail
app=$1
script=$2
out=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
code=0
"$app" --headless --size 1280x720 --script "$script" --screenshot-dir "$data/shots" --data-dir "$data" 2>"$data/stderr.txt" || code=$?
if [ "$code" != 0 ]; then
  echo "the run ended with code $code:"; cat "$data/marivel.log"; exit 1
fi
for story in 1 41; do
  grep -qF "Story exited. Story state: $story Complete" "$data/marivel.log" || {
    echo "story $story did not end complete"; cat "$data/marivel.log"; exit 1; }
done
if grep -q '^\[Error\]' "$data/marivel.log"; then
  echo "the run logged errors:"; grep '^\[Error\]' "$data/marivel.log"; exit 1
fi
grep -q '"id":"story1","read_count":1' "$data/kids.json" || { echo "story 1 is not read once:"; cat "$data/kids.json"; exit 1; }
grep -q '"gemsCollectedPerStory":{"story1":{' "$data/kids.json" || { echo "no gem of story 1:"; cat "$data/kids.json"; exit 1; }
shots="story_panel_open_en story_panel_closed_en story_gem_en story_panel_open_ar story_panel_closed_ar story_gem_ar"
for shot in $shots; do
  [ -f "$data/shots/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
if [ -n "$out" ]; then
  mkdir -p "$out" && for shot in $shots; do cp "$data/shots/$shot.png" "$out/"; done
fi
echo "stories read"
