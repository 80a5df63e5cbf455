"""The colouring page's templates, pictures, designs and sounds.

  resources/coloring/*.json              the scene, the palette drawer (both directions: tools on
                                         the left, or on the right when mirrored) and the swatch
  resources/coloring/*.png               the brush and bucket buttons (active and not), the
                                         drawer's handle, the swatch and its ring
  content/builtin/coloring_page_story<N>/  for every colouring story: "coloring_page_story<N>.json"
                                         (12 colours) and its line art "story<N>_coloring_line_art"
                                         (1024 x 768; story 39 2048 x 1536): closed areas of many
                                         sizes drawn with lines of 3 pixels or more whose grey
                                         edges lie on both sides of the line threshold
  content/builtin/coloring_audio/        the five effects of the scene's sound table and the music
"""
import math
import os
import subprocess
import zlib

from media.activities import Canvas, circle, rounded, write_json, write_png, png_chunk
import struct

COLORING_STORIES = list(range(3, 42, 4))  # stories whose activity is "coloring_page"
MUSIC = "activity_coloring_music"
BIG_STORY = 39

EFFECTS = [
    ("Tool", "coloring_tool", ["synth", "0.12", "sine", "500-800", "vol", "0.3", "fade", "0", "0.12", "0.05"]),
    ("ChangeSelection", "coloring_change_selection", ["synth", "0.1", "triangle", "880", "vol", "0.3", "fade", "0", "0.1", "0.05"]),
    ("PaintFill", "coloring_paint_fill", ["synth", "0.3", "pinknoise", "vol", "0.25", "fade", "q", "0.02", "0.3", "0.2"]),
    ("DrawerOpen", "coloring_drawer_open", ["synth", "0.25", "brownnoise", "vol", "0.3", "fade", "q", "0.05", "0.25", "0.15"]),
    ("DrawerClose", "coloring_drawer_close", ["synth", "0.3", "brownnoise", "vol", "0.25", "fade", "q", "0.02", "0.3", "0.2"]),
]

PALETTES = [
    [(230, 57, 70), (244, 162, 97), (249, 215, 28), (106, 190, 48), (42, 157, 143), (69, 123, 157),
     (29, 53, 87), (155, 93, 229), (241, 91, 181), (139, 94, 60), (120, 120, 120), (255, 255, 255)],
    [(214, 40, 40), (247, 127, 0), (252, 191, 73), (234, 226, 183), (0, 128, 96), (128, 185, 24),
     (0, 119, 182), (144, 224, 239), (114, 9, 183), (247, 37, 133), (94, 60, 40), (40, 40, 40)],
]

MARGIN, FRAME = 30, 10  # the page's white margin and black frame, in picture pixels
MENU_HEIGHT = 190


# ---- templates ----

def rt(size=None, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    f = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "anchoredPosition": list(pos)}
    if size is not None:
        f["sizeDelta"] = list(size)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return rt(inset, pos, (0, 0), (1, 1), pivot)


def image(sprite=None, color=None, raycast=False):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = list(color)
    return {"type": "Image", "fields": f}


def button(target):
    return {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": target, "colors": {
        "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.85, 0.85, 0.9, 1],
        "selectedColor": [1, 1, 1, 1], "disabledColor": [1, 1, 1, 0.4]}}}


def doc(name, components, children=()):
    return {"name": name, "root": {"name": name, "components": components, "children": list(children)}}


def swatch_template():
    return doc("ColorTheStoryColorMenuItem", [rt((104, 104)), image("coloring/swatch_ring", None, True), button(""),
                                              {"type": "ColorTheStory.ColorMenuItem",
                                               "fields": {"_button": "", "_colorImage": "Color"}}],
               [{"name": "Color", "components": [stretch((-18, -18)), image("coloring/swatch")]}])


def menu_template(rtl):
    name = "ColorTheStoryColorSelectionMenuRtl" if rtl else "ColorTheStoryColorSelectionMenu"
    s = -1 if rtl else 1
    side = 1 if rtl else 0  # the tools' edge
    tools_x = [s * 100, s * 230]
    scroll = stretch((-360, -40), (s * 150, 0))
    fields = {"_paintbrushButton": "Content/Brush", "_paintBucketButton": "Content/Bucket",
              "_toggleButton": "Content/Toggle", "_paintbrushSizeSlider": "Content/SizeGroup/Slider",
              "_paintbrushSizeCanvasGroup": "Content/SizeGroup", "_menuContentRectTransform": "Content",
              "_colorMenuItemContainer": "Content/Swatches/Viewport/Items", "_scrollRect": "Content/Swatches",
              "_paintbrushActiveSprite": "coloring/brush_active", "_paintbrushInactiveSprite": "coloring/brush",
              "_paintBucketActiveSprite": "coloring/bucket_active", "_paintBucketInactiveSprite": "coloring/bucket",
              "_scrollRectStartValue": [0, 0], "isShowing": True}
    slider = {"name": "Slider", "components": [stretch((-40, -40)), image(None, (0, 0, 0, 0), True), {
        "type": "Slider", "fields": {"minValue": 2, "maxValue": 40, "wholeNumbers": True, "value": 8,
                                     "fillRect": "Content/SizeGroup/Slider/Track/Fill",
                                     "handleRect": "Content/SizeGroup/Slider/Handle"}}],
        "children": [{"name": "Track", "components": [rt((0, 16), (0, 0), (0, 0.5), (1, 0.5)),
                                                      image(None, (0.85, 0.82, 0.92, 1))],
                      "children": [{"name": "Fill", "components": [rt((0, 0), (0, 0), (0, 0), (0, 1), (0, 0.5)),
                                                                   image(None, (0.45, 0.3, 0.7, 1))]}]},
                     {"name": "Handle", "components": [rt((44, 44), (0, 0), (0, 0.5), (0, 0.5)),
                                                       image("coloring/swatch", (0.45, 0.3, 0.7, 1))]}]}
    size_group = {"name": "SizeGroup", "components": [
        rt((360, 84), (s * 200, 24), (side, 1), (side, 1), (0.5, 0)), image(None, (0.98, 0.96, 1, 1), True),
        {"type": "CanvasGroup", "fields": {"alpha": 0}}], "children": [slider]}
    layout = {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 22, "childAlignment": "MiddleRight" if rtl else "MiddleLeft", "childControlWidth": False,
        "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
        "reverseArrangement": bool(rtl), "padding": {"left": 20, "right": 20}}}
    if rtl:
        # Mirrored, the swatches fill the strip from its right edge, the first colour rightmost.
        items_components = [stretch(), layout]
    else:
        items_components = [rt((0, 0), (0, 0), (0, 0), (0, 1), (0, 0.5)), layout,
                            {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]
    content = {"name": "Content", "components": [rt((0, MENU_HEIGHT), (0, 0), (0, 0), (1, 0), (0.5, 0)),
                                                 image(None, (0.98, 0.96, 1, 1), True)], "children": [
        {"name": "Edge", "components": [rt((0, 8), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                                        image(None, (0.47, 0.35, 0.67, 1))]},
        {"name": "Toggle", "components": [rt((170, 60), (0, -4), (0.5, 1), (0.5, 1), (0.5, 0)),
                                          image("coloring/handle", None, True), button("Content/Toggle")]},
        {"name": "Brush", "components": [rt((120, 120), (tools_x[0], 0), (side, 0.5), (side, 0.5)),
                                         image("coloring/brush_active", None, True), button("Content/Brush")]},
        {"name": "Bucket", "components": [rt((120, 120), (tools_x[1], 0), (side, 0.5), (side, 0.5)),
                                          image("coloring/bucket", None, True), button("Content/Bucket")]},
        {"name": "Swatches", "components": [scroll, {"type": "ScrollRect", "fields": {
            "content": "Content/Swatches/Viewport/Items", "viewport": "Content/Swatches/Viewport",
            "horizontal": True, "vertical": False}}],
         "children": [{"name": "Viewport", "components": [stretch(), image(None, (1, 1, 1, 0.01), True),
                                                          {"type": "Mask", "fields": {"showMaskGraphic": False}}],
                       "children": [{"name": "Items", "components": items_components}]}]},
        size_group]}
    document = doc(name, [rt((0, 0), (0, 0), (0, 0), (1, 0), (0.5, 0)),
                          {"type": "ColorTheStory.ColorSelectionMenu", "fields": fields}], [content])
    # One object name in both directions, so scripts reach the drawer by one path.
    document["root"]["name"] = "ColorTheStoryColorSelectionMenu"
    return document


def prefab(name, ltr, rtl=None):
    if rtl is None:
        return {"name": name, "variants": [{"layout": "Any", "template": ltr}]}
    return {"name": name, "variants": [{"layout": "LeftToRight", "template": ltr},
                                       {"layout": "RightToLeft", "template": rtl}]}


def scene_template():
    prefabs = [prefab("ColorTheStoryColorSelectionMenu", "coloring/ColorTheStoryColorSelectionMenu",
                      "coloring/ColorTheStoryColorSelectionMenuRtl"),
               prefab("ColorTheStoryColorMenuItem", "coloring/ColorTheStoryColorMenuItem")]
    sounds = [{"name": name, "clip": clip} for name, clip, _ in EFFECTS]
    sounds += [{"name": "Undo", "clip": "activity_undo"}, {"name": "Redo", "clip": "activity_redo"},
               {"name": "CameraRoll", "clip": "activity_camera_roll"}]
    edge = 2 * (MARGIN + FRAME)
    layer = lambda name, kind: {"name": name, "components": [stretch(), image(), {"type": kind, "fields": {
        "_image": "Canvas/WorkArea/Page/Back/" + name}}]}
    page = {"name": "Page", "transform": {"scale": [0.8, 0.8, 1]},
            "components": [rt((1024, 768)), {"type": "TouchSelectable"},
                           {"type": "TouchDrag", "fields": {"requiredFingerCount": 2}},
                           {"type": "TouchPinchScale", "fields": {"requiredFingerCount": 2}}],
            "children": [
                {"name": "Bounds", "components": [stretch((edge, edge))]},
                {"name": "Edge", "components": [stretch((edge, edge)), image(None, (1, 1, 1, 1), True)]},
                {"name": "Border", "components": [stretch((2 * FRAME, 2 * FRAME)), image(None, (0, 0, 0, 1), True)]},
                {"name": "Back", "components": [stretch((0, 0), (0, 0), (0, 1)), image(None, (1, 1, 1, 1), True)],
                 "children": [layer("Bucket", "ColorTheStory.PaintBucketArea"),
                              layer("Brush", "ColorTheStory.PaintbrushArea"),
                              layer("Lines", "ColorTheStory.LineArtArea")]}]}
    controller = {"type": "ColorTheStoryController", "fields": {
        "_menuContainer": "Canvas/Menu", "_workAreaRectTransform": "Canvas/WorkArea",
        "_pageContainer": "Canvas/WorkArea/Page", "_pageMovementBounds": "Canvas/WorkArea/Page/Bounds",
        "_pageEdgeRectTransform": "Canvas/WorkArea/Page/Edge",
        "_blackBorderRectTransform": "Canvas/WorkArea/Page/Border", "_pageBack": "Canvas/WorkArea/Page/Back",
        "_paintBucketArea": "Canvas/WorkArea/Page/Back/Bucket", "_paintbrushArea": "Canvas/WorkArea/Page/Back/Brush",
        "_lineArtArea": "Canvas/WorkArea/Page/Back/Lines", "_pageDrag": "Canvas/WorkArea/Page",
        "_pagePinch": "Canvas/WorkArea/Page"}}
    return doc("ColorTheStory", [
        {"type": "PrefabCacher", "fields": {"prefabs": prefabs}},
        {"type": "SoundCacher", "fields": {"clips": sounds}},
        {"type": "FingerSelector", "fields": {"additive": True, "deselectOnEmpty": False}},
        controller], [
        {"name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080],
                                                "matchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"}],
         "children": [
             {"name": "Background", "components": [stretch(), image(None, (0.93, 0.9, 0.98, 1))]},
             {"name": "WorkArea", "components": [rt((0, -(MENU_HEIGHT + 190)), (0, (MENU_HEIGHT - 190) / 2), (0, 0), (1, 1)),
                                                 image(None, (0.86, 0.84, 0.93, 1), True),
                                                 {"type": "Mask", "fields": {"showMaskGraphic": True}}],
              "children": [page]},
             {"name": "Menu", "components": [stretch()]}]}])


# ---- pictures ----

def save(canvas, name):
    write_png(os.path.join(OUT[0], name + ".png"), canvas.w, canvas.h, lambda x, y: canvas.px[y][x])


OUT = [None]


def brush_icon(active):
    c = Canvas(120, 120)
    ring = (255, 214, 90, 255) if active else (255, 255, 255, 255)
    c.shape(circle(60, 60, 58), (110, 80, 160, 255) if active else (150, 140, 175, 255))
    c.shape(circle(60, 60, 52), ring)
    c.shape(lambda x, y: abs((x - 60) + (y - 60)) < 8 and 30 < x < 80 and 40 < y < 90, (150, 90, 50, 255))
    c.shape(lambda x, y: (x - 82) ** 2 + (y - 38) ** 2 < 150, (70, 130, 220, 255))
    return c


def bucket_icon(active):
    c = Canvas(120, 120)
    ring = (255, 214, 90, 255) if active else (255, 255, 255, 255)
    c.shape(circle(60, 60, 58), (110, 80, 160, 255) if active else (150, 140, 175, 255))
    c.shape(circle(60, 60, 52), ring)
    c.shape(lambda x, y: 34 < x < 86 and 46 < y < 92 and abs(x - 60) < 26 - (y - 46) * 0.12, (90, 150, 220, 255))
    c.shape(lambda x, y: ((x - 60) / 26) ** 2 + ((y - 46) / 8) ** 2 <= 1, (230, 70, 90, 255))
    c.shape(lambda x, y: 26 <= ((x - 60) ** 2 + (y - 44) ** 2) ** 0.5 <= 31 and y < 44, (80, 70, 100, 255))
    return c


def write_pictures():
    for active in (False, True):
        suffix = "_active" if active else ""
        save(brush_icon(active), "brush" + suffix)
        save(bucket_icon(active), "bucket" + suffix)
    swatch = Canvas(64, 64)
    swatch.shape(circle(32, 32, 31), (255, 255, 255, 255))
    save(swatch, "swatch")
    ring = Canvas(64, 64)
    ring.shape(circle(32, 32, 31), (90, 70, 130, 255))
    ring.shape(circle(32, 32, 27), (255, 255, 255, 255))
    save(ring, "swatch_ring")
    handle = Canvas(170, 60)
    handle.shape(lambda x, y: rounded(x, y, 0, 0, 170, 80, 26), (120, 90, 170, 255))
    handle.shape(lambda x, y: abs(x - 85) < 36 and abs(y - 30) < 5, (250, 246, 255, 255))
    save(handle, "handle")


# ---- line art ----

class Ink:
    """A grey-level page (255 paper, 0 ink) drawn with round pens whose rims fade from black
    through the greys, so the edges lie on both sides of the line threshold."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.v = bytearray([255]) * (w * h)

    def dot(self, cx, cy, r):
        x0, x1 = max(int(cx - r - 2), 0), min(int(cx + r + 2), self.w - 1)
        y0, y1 = max(int(cy - r - 2), 0), min(int(cy + r + 2), self.h - 1)
        for y in range(y0, y1 + 1):
            row = y * self.w
            for x in range(x0, x1 + 1):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
                if d < 1.5:
                    # Solid inside, a 3-pixel rim from grey 60 to 240.
                    g = 0 if d <= -0.5 else int(60 + (d + 0.5) * 90)
                    if g < self.v[row + x]:
                        self.v[row + x] = g

    def path(self, points, r, closed=True):
        pts = points + ([points[0]] if closed else [])
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            steps = max(int(math.hypot(bx - ax, by - ay) / 1.5), 1)
            for k in range(steps + 1):
                t = k / steps
                self.dot(ax + (bx - ax) * t, ay + (by - ay) * t, r)

    def ellipse(self, cx, cy, rx, ry, r, n=None):
        n = n or max(24, int((rx + ry) / 2))
        self.path([(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)], r)

    def rect(self, x0, y0, x1, y1, r):
        self.path([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r)

    def write(self, path):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            line = self.v[y * self.w:(y + 1) * self.w]
            for g in line:
                row.extend((g, g, g, 255))
            rows.append(bytes(row))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + \
            png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b"")
        with open(path, "wb") as out:
            out.write(data)


def line_art(story):
    scale = 2 if story == BIG_STORY else 1
    w, h = 1024 * scale, 768 * scale
    ink = Ink(w, h)
    S = lambda v: v * scale
    pen = 1.6 * scale  # lines of 3 pixels or more
    k = (story // 4) % 5
    # Sky and ground.
    ground = S(520 + 10 * k)
    ink.path([(S(x), ground + S(18) * math.sin(x / 90.0 + k)) for x in range(0, 1025, 16)], pen, closed=False)
    # The sun with its rays.
    sx, sy = S(140 + 30 * k), S(130)
    ink.ellipse(sx, sy, S(60), S(60), pen)
    for ray in range(10):
        a = 2 * math.pi * ray / 10
        ink.path([(sx + S(78) * math.cos(a), sy + S(78) * math.sin(a)),
                  (sx + S(112) * math.cos(a), sy + S(112) * math.sin(a))], pen, closed=False)
    # A house: walls, roof, door, two windows with panes.
    hx, hy = S(430 + 20 * k), ground - S(250)
    ink.rect(hx, hy, hx + S(260), hy + S(240), pen)
    ink.path([(hx - S(30), hy), (hx + S(130), hy - S(140)), (hx + S(290), hy)], pen)
    ink.rect(hx + S(105), hy + S(120), hx + S(160), hy + S(240), pen)
    for wx in (hx + S(30), hx + S(190)):
        ink.rect(wx, hy + S(40), wx + S(50), hy + S(90), pen)
        ink.path([(wx + S(25), hy + S(40)), (wx + S(25), hy + S(90))], pen, closed=False)
        ink.path([(wx, hy + S(65)), (wx + S(50), hy + S(65))], pen, closed=False)
    # A tree: crown and trunk.
    tx = S(860 - 25 * k)
    ink.ellipse(tx, ground - S(230), S(95), S(110), pen)
    ink.rect(tx - S(22), ground - S(125), tx + S(22), ground + S(40), pen)
    # Clouds.
    for cx, cy in ((S(400), S(90)), (S(700), S(130))):
        for dx, rr in ((-40, 36), (0, 50), (45, 38)):
            ink.ellipse(cx + S(dx), cy, S(rr), S(rr * 0.7), pen)
    # Flowers in the grass: small closed areas of many sizes.
    for i in range(7):
        fx, fy = S(70 + i * 140 + 15 * k), ground + S(110 + (i % 3) * 40)
        ink.ellipse(fx, fy, S(10 + 3 * i), S(10 + 3 * i), pen)
        for p in range(5):
            a = 2 * math.pi * p / 5
            ink.ellipse(fx + S(22 + 3 * i) * math.cos(a), fy + S(22 + 3 * i) * math.sin(a), S(9 + i), S(9 + i), pen)
    # A row of small boxes along the bottom.
    for i in range(12):
        bx = S(40 + i * 80)
        ink.rect(bx, S(712), bx + S(14 + 3 * i), S(726 + i % 3 * 6), pen * 0.95)
    return ink


def write_stories(builtin):
    for index, story in enumerate(COLORING_STORIES):
        folder = os.path.join(builtin, "coloring_page_story%d" % story)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        name = "coloring_page_story%d" % story
        picture = "story%d_coloring_line_art" % story
        line_art(story).write(os.path.join(folder, picture + ".png"))
        palette = PALETTES[index % len(PALETTES)]
        write_json(os.path.join(folder, name + ".json"), {
            "story": "story%d" % story, "background_image": picture, "background_music": MUSIC,
            "colors": [{"r": r, "g": g, "b": b} for r, g, b in palette]})
        write_json(os.path.join(folder, "bundle.json"), {"assets": {}})


def write_audio(builtin, audio_tool):
    folder = os.path.join(builtin, "coloring_audio")
    os.makedirs(folder, exist_ok=True)
    for _, clip, args in EFFECTS:
        subprocess.run([audio_tool, folder, "effect", clip] + args, check=True)
    subprocess.run([audio_tool, folder, "music", MUSIC, "G4", "B4", "D5", "B4", "C5", "E5", "D5", "B4"], check=True)
    write_json(os.path.join(folder, "bundle.json"), {"assets": {MUSIC + ".ogg": {"type": "audio", "streamed": True}}})


def write_all(root, audio_tool):
    resources = os.path.join(root, "resources", "coloring")
    os.makedirs(resources, exist_ok=True)
    OUT[0] = resources
    for document in (swatch_template(), menu_template(False), menu_template(True), scene_template()):
        write_json(os.path.join(resources, document["name"] + ".json"), document)
    write_pictures()
    builtin = os.path.join(root, "content", "builtin")
    write_stories(builtin)
    write_audio(builtin, audio_tool)
