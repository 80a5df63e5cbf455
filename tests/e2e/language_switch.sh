#!/usr/bin/env bash
# A headless script switches the language from English to Arabic and back: the settings keep
# the last language, the log shows both switches and no errors, and the Arabic screenshot
# differs from the English ones. (The two English screenshots are not compared byte for byte:
# the map under the preview lives on, its animals and clouds move between them.)
set -euo pipefail
app=$1
script=$2
out=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$app" --headless --script "$script" --screenshot-dir "$data/shots" --data-dir "$data" 2>"$data/stderr.txt"
for lang in _ar _en; do
  if ! grep -qF "<color=#40e0d0>SetLanguage $lang </color>" "$data/marivel.log"; then
    echo "the switch to $lang is missing from the log"; cat "$data/marivel.log"; exit 1
  fi
done
if grep -q '^\[Error\]' "$data/marivel.log"; then
  echo "the run logged errors:"; grep '^\[Error\]' "$data/marivel.log"; exit 1
fi
grep -q '"language":"_en"' "$data/settings.json" || { echo "settings do not hold _en"; cat "$data/settings.json"; exit 1; }
for english in language_en.png language_en_again.png; do
  if cmp -s "$data/shots/$english" "$data/shots/language_ar.png"; then
    echo "the Arabic screenshot shows the English texts"; exit 1
  fi
done
if [ -n "$out" ]; then
  mkdir -p "$out" && cp "$data/shots/language_en.png" "$data/shots/language_ar.png" "$out/"
fi
echo "language switch ok"
