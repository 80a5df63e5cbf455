#!/usr/bin/env bash
# Reads story 1 headless in English and in Arabic (tests/e2e/question_flow.txt) from its icon and
# pop-up on the map to its end, answers its question wrong then right and closes it: each run ends
# complete, records story 1's question once in kids.json, shows the award pop-ups and story 1's
# pop-up on the map, and logs no error. With a third argument the screenshots are copied there
# (docs/screenshots).
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
out=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  grep -qF "Story exited. Story state: 1 Complete" "$log" || { echo "$lang: story 1 did not end complete"; cat "$log"; exit 1; }
  no_logged_errors "$lang"
  grep -q '{"id":"story1_q1","count":1}' "$data/kids.json" || {
    echo "$lang: story 1's question is not recorded once:"; cat "$data/kids.json"; exit 1; }
  for shot in question_multiple_choice question_answered award question_back_on_map question_true_false \
              question_yes_no; do
    [ -s "$data/shots/${shot}_$suffix.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  if [ -n "$out" ]; then
    mkdir -p "$out"
    for shot in question_multiple_choice question_true_false question_yes_no award; do
      cp "$data/shots/${shot}_$suffix.png" "$out/"
    done
  fi
done
echo "questions answered"
