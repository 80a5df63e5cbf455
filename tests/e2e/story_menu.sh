#!/usr/bin/env bash
# Opens story 1 headless in English and in Arabic (tests/e2e/story_menu.txt), opens the in-story
# menu, switches narration off and goes Home: "settings.json" holds narration off, the story is
# left incomplete without its pop-up, and the log holds no errors. With a third argument the
# menu's screenshots are copied there (docs/screenshots).
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
out=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  grep -qF "Story exited. Story state: 1 Incomplete" "$log" || { echo "$lang: Home did not leave story 1"; cat "$log"; exit 1; }
  no_logged_errors "$lang"
  grep -q '"effects_mute":true' "$data/settings.json" || { echo "$lang: narration is not off:"; cat "$data/settings.json"; exit 1; }
  for shot in story_menu story_menu_narration_off story_menu_home; do
    [ -s "$data/shots/${shot}_$suffix.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  if [ -n "$out" ]; then
    mkdir -p "$out" && cp "$data/shots/story_menu_narration_off_$suffix.png" "$out/"
  fi
done
echo "menu used"
