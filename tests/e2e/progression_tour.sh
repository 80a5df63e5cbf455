#!/usr/bin/env bash
# The progression tour (progression_tour.txt) on a fresh data folder: the run ends well with no
# error logged, the first challenge is complete in the saved kid, stories 1 to 3 are read, and
# two gems were drawn in story 2. With a third argument the screenshots are copied there
# (docs/screenshots/progression).
set -euo pipefail
app=$1
script=$2
out=${3:-}
size=${4:-960x540}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --size "$size" --script "$script" --screenshot-dir "$data/shots" --data-dir "$data" \
  2>"$data/stderr.txt" || { echo "the run failed"; tail -20 "$data/marivel.log"; exit 1; }
log="$data/marivel.log"
if grep -q '^\[Error\]' "$log"; then
  echo "the run logged errors:"; grep '^\[Error\]' "$log"; exit 1
fi
if grep -qF '[Error' "$log"; then
  echo "a screen showed a missing text:"; grep -F '[Error' "$log"; exit 1
fi
[ "$(grep -c 'Collected gems_' "$log")" -eq 2 ] || { echo "two gems should have been drawn"; exit 1; }
python3 - "$data" <<'PY'
import glob, json, os, sys
data = sys.argv[1]
kids = json.load(open(os.path.join(data, "kids.json")))
kid = kids[0] if isinstance(kids, list) else kids
progress = kid.get("progress") or kid.get("PlayerProgress") or kid
text = json.dumps(kid)
challenges = {c["id"]: c for c in progress.get("Challenges", [])}
if challenges.get("ch_first_steps", {}).get("state") != "complete":
    sys.exit("ch_first_steps should be complete in the saved kid: %s" % challenges)
read = {s["id"] for s in progress.get("Stories", [])}
if not {"story1", "story2", "story3"} <= read:
    sys.exit("stories 1 to 3 should be read: %s" % sorted(read))
PY
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data"/shots/*.png "$out/"
fi
echo "progression tour ok"
