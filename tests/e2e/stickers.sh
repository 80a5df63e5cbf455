#!/usr/bin/env bash
# Plays story 4's sticker scene headless in English and in Arabic (tests/e2e/stickers.txt): the
# tutorial, stickers placed, dragged, pinched, mirrored, one held out of the drawer and deleted,
# undo and redo, an export, exit, and back in to continue the same scene. Checks the gallery
# picture, the GUID copy in the data folder, the save file's stickers and an error-free log.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
out=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  grep -qF 'Trying to initialize StickerStoryTime 4' "$log" || { echo "$lang: the sticker scene did not start"; exit 1; }
  no_logged_errors "$lang"
  for shot in start tutorial popup decorated continue continued; do
    [ -s "$data/shots/sticker_$shot.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  [ -s "$data/Gallery/Marivel/StickerTime.png" ] || { echo "$lang: no picture in the gallery"; exit 1; }
  ls "$data"/*-*-*-*-*.png >/dev/null 2>&1 || { echo "$lang: no GUID copy in the data folder"; exit 1; }
  save=$(ls "$data"/LocalProfileData/*/StickerStoryTime4_Data.json)
  python3 - "$save" <<'PY'
import json, sys
text = open(sys.argv[1]).read()
if " " in text or "\n" in text:
    sys.exit("the save is not compact: %r" % text)
save = json.loads(text)
stickers = save["_stickerDataset"]
got = [(s["id"], s["sortOrder"], s["designDataGuid"], s["scale"], s["isMirrored"]) for s in stickers]
# The tutorial used id 0; sticker 3 was dragged out of the drawer, deleted, undone and redone.
expected = [(2, 0, "story4_sticker_4", 1.0, False), (1, 1, "story4_sticker_2", 2.0, True)]
if save["_highestId"] != 3 or got != expected:
    sys.exit("save %s, expected %s with _highestId 3" % (got, expected))
if list(save) != ["_highestId", "_stickerDataset"] or list(stickers[0]) != [
        "id", "sortOrder", "xPosition", "yPosition", "scale", "isMirrored", "designDataGuid"]:
    sys.exit("the save's members are out of order: %s" % text)
PY
  if [ -n "$out" ]; then
    mkdir -p "$out"
    for shot in start tutorial popup continue; do
      cp "$data/shots/sticker_$shot.png" "$out/sticker_${shot}${lang}.png"
    done
  fi
done
echo "sticker scene played in both languages"
