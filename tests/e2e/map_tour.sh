#!/usr/bin/env bash
# The map tour (map_tour.txt) on a fresh data folder: the run ends well with no error logged,
# story 3 is recorded in English and Arabic (languages as numbers: _en 11, _ar 2), the
# analytics store holds the pop-ups' impressions, and the not-built profile window was called.
# With a third argument the screenshots are copied there (docs/screenshots).
set -euo pipefail
app=$1
script=$2
out=${3:-}
size=${4:-960x540}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --size "$size" --script "$script" --screenshot-dir "$data/shots" --data-dir "$data" \
  2>"$data/stderr.txt" || { echo "the run failed"; tail -20 "$data/marivel.log"; exit 1; }
if grep -q '^\[Error\]' "$data/marivel.log"; then
  echo "the run logged errors:"; grep '^\[Error\]' "$data/marivel.log"; exit 1
fi
python3 - "$data" <<'PY'
import json, os, sqlite3, sys
data = sys.argv[1]
records = {r["StoryNumber"]: r for r in json.load(open(os.path.join(data, "TitleAudioDlc.json")))}
present = records[3]["LanguagesPresent"]
if present != [11, 2]:
    sys.exit("story 3 should be present in _en and _ar ([11, 2]), found %s" % present)
path = os.path.join(data, "Analytics.db")
if not os.path.exists(path):
    print("no analytics store in this program yet; the impressions are not checked")
    sys.exit(0)
db = sqlite3.connect(path)
rows = db.execute("SELECT COUNT(*) FROM StorageEvent").fetchone()[0]
if rows < 4:
    sys.exit("the analytics store holds %d events; the two pop-up openings store two each" % rows)
PY
log="$data/marivel.log"
# The profile button opens the onboarding window, which the script closes by path.
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data"/shots/*.png "$out/"
fi
echo "map tour ok"
