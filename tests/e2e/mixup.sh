#!/usr/bin/env bash
# Plays story 1's picture mix-up headless in English and in Arabic (tests/e2e/mixup.txt), started
# from story 1's icon and pop-up on the map: each run ejects the two swapped photos, wins, plays
# again and goes home to story 1's pop-up (whose close button the script taps), with no error in
# the log. When the analytics queue exists, its rows follow the tracker's order: the play
# impression, the win's completion, the end window's impression, the replay's impression, and the
# completion of going home.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
out=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  drops=$(grep -c 'Try add card here' "$log" || true)
  [ "$drops" -eq 6 ] || { echo "$lang: expected 6 photos put into slots, saw $drops"; cat "$log"; exit 1; }
  grep -qF 'Initializing StoryMixup 1' "$log" || { echo "$lang: the mix-up did not start"; exit 1; }
  no_logged_errors "$lang"
  for shot in start play eject win end home; do
    [ -s "$data/shots/mixup_$shot.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  if [ -f "$data/Analytics.db" ] && command -v python3 >/dev/null; then
    python3 - "$data/Analytics.db" <<'PY'
import sqlite3, sys
rows = [bytes(r[0]) for r in sqlite3.connect(sys.argv[1]).execute(
    "SELECT Details FROM StorageEvent ORDER BY Id")]
element = b"StoryMixup.StoryMixupDesignData"
seen = []
for r in rows:
    if element + b"Complete" in r:
        seen.append("complete")
    elif element + b"PlayAgainWindow" in r:
        seen.append("PlayAgainWindow")
    elif element in r:
        seen.append("load")
# Each OnLoad stores a page impression and a content impression: count each moment once.
moments = []
for s in seen:
    if s == "complete" or not moments or moments[-1] != s:
        moments.append(s)
expected = ["load", "complete", "PlayAgainWindow", "load", "complete"]
if moments != expected:
    sys.exit("analytics order %s, expected %s" % (moments, expected))
PY
  fi
  if [ -n "$out" ]; then
    mkdir -p "$out"
    for shot in start play win end; do
      cp "$data/shots/mixup_$shot.png" "$out/mixup_${shot}${lang}.png"
    done
  fi
done
echo "picture mix-up ok"
