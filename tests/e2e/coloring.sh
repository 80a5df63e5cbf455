#!/usr/bin/env bash
# Plays story 3's colouring page headless in English and in Arabic (tests/e2e/coloring.txt) on a
# fresh data folder, with no error in the log: one picture appears in the gallery folder and one
# GUID-named picture in the data folder; the two saved layers, restored on the second visit and
# saved again on its exit, composed over the line art give exactly the exported picture's inside,
# which shows the three fills and the stroke.
set -euo pipefail
source "$(dirname "$0")/localized_run.sh"
app=$1
script=$2
lineart=$3
out=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in _en _ar; do
  run_localized "$app" "$script" "$lang" "$work"
  grep -qF 'Trying to initialize ColorTheStory 3' "$log" || { echo "$lang: the colouring page did not start"; exit 1; }
  no_logged_errors "$lang"
  for shot in start palette page continue continued; do
    [ -s "$data/shots/coloring_$shot.png" ] || { echo "$lang: no $shot screenshot"; exit 1; }
  done
  gallery=$(find "$data" -path '*Marivel*' -name 'ColoringStory*.png' | wc -l)
  [ "$gallery" -eq 1 ] || { echo "$lang: $gallery pictures in the gallery folder, expected 1"; exit 1; }
  python3 - "$data" "$lineart" <<'PY'
import glob, os, re, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (path, depth, colour)
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 4 else b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        prev = line
    return w, h, rows

data, lineart = sys.argv[1], sys.argv[2]
profiles = glob.glob(os.path.join(data, "LocalProfileData", "*"))
assert len(profiles) == 1, profiles
profile = profiles[0]
bw, bh, brush = read_png(os.path.join(profile, "ColorTheStory3_Data_Paintbrush.png"))
fw, fh, fill = read_png(os.path.join(profile, "ColorTheStory3_Data_PaintBucket.png"))
lw, lh, lines = read_png(lineart)
exports = [p for p in glob.glob(os.path.join(data, "*.png")) if re.fullmatch(r"[0-9a-f-]{36}\.png", os.path.basename(p))]
assert len(exports) == 1, exports
ew, eh, exported = read_png(exports[0])
assert (bw, bh) == (fw, fh) == (lw, lh) == (1024, 768), (bw, bh, fw, fh)
c = (ew - bw) // 2
assert c > 0 and eh == bh + 2 * c, (ew, eh)
fills, strokes = set(), 0
for y in range(bh):
    for x in range(0, bw, 2):
        i = x * 4
        line = lines[y][i:i + 3]
        expect = b"\x00\x00\x00\xff" if sum(line) <= 600 else None
        if expect is None:
            expect = b"\xff\xff\xff\xff"
            for layer in (fill, brush):
                if layer[y][i + 3] == 255:
                    expect = layer[y][i:i + 4]
        got = exported[y + c][(x + c) * 4:(x + c) * 4 + 4]
        if got != expect:
            sys.exit("pixel %d,%d exported %s, the saved layers give %s" % (x, y, got.hex(), expect.hex()))
        if fill[y][i + 3] == 255:
            fills.add(fill[y][i:i + 4])
        strokes += brush[y][i + 3] == 255
if len(fills) < 3 or strokes < 100:
    sys.exit("the saved layers hold %d fill colours and %d stroke pixels" % (len(fills), strokes))
PY
  if [ -n "$out" ]; then
    mkdir -p "$out"
    for shot in start palette page continue; do
      cp "$data/shots/coloring_$shot.png" "$out/coloring_${shot}${lang}.png"
    done
  fi
done
echo "colouring page played in both languages"
