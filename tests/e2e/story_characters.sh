#!/usr/bin/env bash
# A headless script opens story 1's animated page from the map and taps its objects by object
# path: the one tap while the narration panel is open is refused; then the hen walks its
# sequence (peck, flap, cluck), the lamb's tap makes the ewe answer, the lamp
# toggles, and in Arabic the hen (peck again) and the lamb; every accepted tap leaves a play line
# (the objects have `doDebugs` set), nothing else is refused, nothing errs.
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
log="$data/marivel.log"
plays=$(grep -oE 'Hen attempting to play (peck|flap|cluck)' "$log" | sed 's/.* //' | tr '\n' ' ')
if [ "$plays" != "peck flap cluck peck " ]; then
  echo "the hen played: '$plays'"; cat "$log"; exit 1
fi
[ "$(grep -c 'Ewe attempting to play baa' "$log")" = 2 ] || { echo "the ewe did not answer every lamb tap"; cat "$log"; exit 1; }
refusals=$(grep -E 'cannot tap|Cannot tap' "$log" || true)
if [ "$refusals" != "[Log] Hen cannot tap because it is not allowed to tap" ]; then
  echo "expected the one refusal while the panel is open, got:"; echo "$refusals"; exit 1
fi
if grep -q '^\[Error\]' "$log"; then
  echo "errors:"; grep '^\[Error\]' "$log"; exit 1
fi
for shot in story_characters_en.png story_characters_ar.png; do
  [ -s "$data/shots/$shot" ] || { echo "missing $shot"; exit 1; }
done
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data/shots/story_characters_en.png" "$data/shots/story_characters_ar.png" "$out/"
fi
echo "story characters ok"
