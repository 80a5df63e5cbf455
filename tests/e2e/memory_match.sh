#!/usr/bin/env bash
# Plays story 2's memory match headless in English and in Arabic (tests/e2e/memory_match.txt),
# seeded: a wrong pair turned back, three levels won by path, the ending, the end window, play
# again and home to story 2's pop-up (the script closes it by path), with no error in the log. When the analytics queue exists,
# its rows follow the tracker's calls: each deal's impression, each win's completion and level
# impression, the replay's impression and the completion of going home.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
out=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  grep -qF 'Trying to initialize Story Memory Match 2' "$log" || { echo "$lang: the memory match did not start"; exit 1; }
  no_logged_errors "$lang"
  for shot in start play flight level ending end again home; do
    [ -s "$data/shots/memory_$shot.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  if [ -f "$data/Analytics.db" ] && command -v python3 >/dev/null; then
    python3 - "$data/Analytics.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
if not db.execute("SELECT name FROM sqlite_master WHERE name='StorageEvent'").fetchone():
    sys.exit(0)
rows = [bytes(r[0]) for r in db.execute("SELECT Details FROM StorageEvent ORDER BY Id")]
element = b"StoryMemoryMatch.StoryMemoryMatchDesignData"
seen = []
for r in rows:
    if element + b"Complete" in r:
        seen.append("complete")
    elif any(element + level in r for level in (b"Level1", b"Level2", b"Level3")):
        seen.append(next(l.decode() for l in (b"Level1", b"Level2", b"Level3") if element + l in r))
    elif element in r:
        seen.append("load")
# Each OnLoad stores a page impression and a content impression: count each moment once.
moments = []
for s in seen:
    if s == "complete" or not moments or moments[-1] != s:
        moments.append(s)
expected = ["load", "complete", "Level1", "load", "complete", "Level2", "load", "complete", "Level3",
            "load", "complete"]
if moments != expected:
    sys.exit("analytics order %s, expected %s" % (moments, expected))
PY
  fi
  if [ -n "$out" ]; then
    mkdir -p "$out"
    for shot in start play flight level ending end; do
      cp "$data/shots/memory_$shot.png" "$out/memory_${shot}${lang}.png"
    done
  fi
done
echo "memory match played in both languages"
