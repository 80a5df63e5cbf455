#!/usr/bin/env bash
# The settings tour (settings_tour.txt) on a fresh data folder: the run ends well with no error
# logged; the music row switched the music off in "settings.json", the language page switched the
# app to Arabic, story 1 was deleted and then downloaded again in Arabic only (languages as
# numbers: _ar 2), and its pop-up opened from its tile. With a third argument the screenshots are
# copied there (docs/screenshots).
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
import json, os, sys
data = sys.argv[1]
settings = json.load(open(os.path.join(data, "settings.json")))
if settings.get("music_mute") is not True:
    sys.exit("the music row did not switch the music off: %s" % settings)
if settings.get("language") != "_ar":
    sys.exit("the language page did not switch to Arabic: %s" % settings)
records = {r["StoryNumber"]: r for r in json.load(open(os.path.join(data, "TitleAudioDlc.json")))}
if records[1]["LanguagesPresent"] != [2]:
    sys.exit("story 1 should be on the device in Arabic only ([2]), found %s" % records[1]["LanguagesPresent"])
PY
log="$data/marivel.log"
grep -qF "Deleting story 1" "$log" || { echo "story 1 was not deleted"; exit 1; }
grep -qF "[not built yet]" "$log" && { echo "a settings control reached a window not built:"; grep -F "[not built yet]" "$log"; exit 1; }
for shot in settings_page settings_language settings_manage settings_downloads; do
  for lang in en ar; do
    [ -s "$data/shots/${shot}_${lang}.png" ] || { echo "no screenshot ${shot}_${lang}.png"; exit 1; }
  done
done
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data"/shots/*.png "$out/"
fi
echo "settings tour ok"
