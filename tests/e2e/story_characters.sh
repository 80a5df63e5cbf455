#!/usr/bin/env bash
# A headless script shows story 1's animated objects and taps them by object path: the hen
# walks its sequence (peck, flap, cluck, then peck again), the lamb's tap makes the ewe answer,
# the lamp toggles; every accepted tap leaves a play line, nothing is refused, nothing errs.
set -euo pipefail
app=$1
script=$2
out=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --script "$script" --screenshot-dir "$data/shots" --data-dir "$data" 2>"$data/stderr.txt"
log="$data/marivel.log"
plays=$(grep -oE 'Hen attempting to play (peck|flap|cluck)' "$log" | sed 's/.* //' | tr '\n' ' ')
if [ "$plays" != "peck flap cluck peck " ]; then
  echo "the hen played: '$plays'"; cat "$log"; exit 1
fi
[ "$(grep -c 'Ewe attempting to play baa' "$log")" = 2 ] || { echo "the ewe did not answer both lamb taps"; cat "$log"; exit 1; }
if grep -qE 'cannot tap|^\[Error\]' "$log"; then
  echo "refused taps or errors:"; grep -E 'cannot tap|^\[Error\]' "$log"; exit 1
fi
for shot in story_characters_en.png story_characters_ar.png; do
  [ -s "$data/shots/$shot" ] || { echo "missing $shot"; exit 1; }
done
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data/shots/story_characters_en.png" "$data/shots/story_characters_ar.png" "$out/"
fi
echo "story characters ok"
