#!/usr/bin/env bash
# The windows tour (windows_tour.txt) with the developer tools: every window is reached by
# tapping by object path, the run logs no error, the gate passed on its second try and the
# console answered; the screenshots are copied to OUT when given.
set -euo pipefail
app=$1
script=$2
out=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --developer --size 1170x540 --script "$script" --screenshot-dir "$data/shots" \
  --data-dir "$data" 2>"$data/stderr.txt"
log="$data/marivel.log"
if grep -q '^\[Error\]' "$log"; then
  echo "the run logged errors:"; grep '^\[Error\]' "$log"; exit 1
fi
if grep -q 'Script line .*failed\|no UI object' "$log"; then
  echo "a script line failed:"; grep 'Script line .*failed\|no UI object' "$log"; exit 1
fi
for shot in confirmation notice info gate denied onboarding reading_app references; do
  for lang in en ar; do
    [ -s "$data/shots/${shot}_$lang.png" ] || { echo "missing screenshot ${shot}_$lang.png"; exit 1; }
  done
done
for shot in gate_years_en console_en debug_panel_en; do
  [ -s "$data/shots/$shot.png" ] || { echo "missing screenshot $shot.png"; exit 1; }
done
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data"/shots/*.png "$out/"
fi
echo "windows tour ok"
