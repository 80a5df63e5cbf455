#!/usr/bin/env bash
# Makes the first challenge current, completes its stories 2 and 3 and reads story 1 headless in
# English and in Arabic (tests/e2e/challenge_next.txt): the question's close brings the challenge's
# announcement, whose next-challenge button opens the challenges panel at the next challenge and
# closes story 1's pop-up once; then the end-of-story panel of story 41 is shown and closed. The
# log holds no errors. With a third argument the screenshots are copied there (docs/screenshots).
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
  grep -qF "OpenChallengesPanelToChallenge got ch_long_roads" "$log" || {
    echo "$lang: the challenges panel did not open at the next challenge"; cat "$log"; exit 1; }
  closes=$(grep -c 'ClearStoryAndChallenge' "$log" || true)
  [ "$closes" -ge 1 ] || { echo "$lang: story 1's pop-up was not closed"; exit 1; }
  no_logged_errors "$lang"
  grep -q '"id":"ch_first_steps"' "$data/kids.json" || { echo "$lang: no challenge progress:"; cat "$data/kids.json"; exit 1; }
  for shot in challenge_announcement challenge_next story_finished_panel; do
    [ -s "$data/shots/${shot}_$suffix.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  if [ -n "$out" ]; then
    mkdir -p "$out" && cp "$data/shots/challenge_announcement_$suffix.png" "$data/shots/story_finished_panel_$suffix.png" "$out/"
  fi
done
echo "challenge announced"
