"""The activities' own pictures, window and screen templates, and the picture mix-up's sample
content. Pictures and templates go under resources/ (built into the app):

  activities/start_window_panel.png, end_window_panel.png    the start and end windows' panels
  activities/button_play.png, button_home.png                their two buttons
  activities/picture_<key>.png                               the four activities' pictures
  activities/button_exit|undo|redo|download.png              the top bar's buttons
  activities/confetti.png                                    one confetti flake (tinted per particle)
  activities/mixup_*.png                                     the mix-up's table, drawer, slot, badge,
                                                             cross and tutorial hand
  ActivityStartWindow(.Rtl).json, ActivityEndWindow(.Rtl).json, ActivitiesTopMenu.json,
  ActivitiesConfettiController.json, mixup/*.json            the templates (docs/templates.md)

and the mix-up's content under content/builtin/:

  mixup_story<N>/       for every mix-up story: "scene_arrange_story<N>.json" and its photos
                        "story<N>_mixup_<i>" (a scene whose order shows: the sun climbs, a
                        plant grows, the moment's number of dots fills up)
  mixup_audio/          the 15 effects (sox) and the mix-up's music
  activity_audio/       the top bar's "Undo", "Redo" and "CameraRoll" sounds
"""
import json
import math
import os
import struct
import subprocess
import zlib

OUT = [None]        # resources/activities
RESOURCES = [None]  # resources

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, width, height, pixel_at):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row.extend(pixel_at(x, y))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + \
        png_chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r); cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1

def blend(under, over):
    a = over[3] / 255.0
    if a <= 0: return under
    ua = under[3] / 255.0
    oa = a + ua * (1 - a)
    if oa <= 0: return (0, 0, 0, 0)
    c = [int(round((over[i] * a + under[i] * ua * (1 - a)) / oa)) for i in range(3)]
    return (c[0], c[1], c[2], int(round(oa * 255)))

class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]
    def shape(self, test, colour):
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    self.px[y][x] = blend(self.px[y][x], colour)
    def save(self, name):
        write_png(os.path.join(OUT[0], name + ".png"), self.w, self.h, lambda x, y: self.px[y][x])

def panel(name, body, border):
    c = Canvas(300, 164)
    c.shape(lambda x, y: rounded(x, y, 1, 1, 299, 163, 22), border)
    c.shape(lambda x, y: rounded(x, y, 7, 7, 293, 157, 17), body)
    c.save(name)

def pill(name, body, shade):
    c = Canvas(168, 60)
    c.shape(lambda x, y: rounded(x, y, 1, 5, 167, 59, 26), shade)
    c.shape(lambda x, y: rounded(x, y, 1, 1, 167, 53, 26), body)
    c.save(name)

def in_poly(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]; xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside

def rot_rect(cx, cy, w, h, deg):
    a = math.radians(deg); ca, sa = math.cos(a), math.sin(a)
    pts = []
    for dx, dy in ((-w/2, -h/2), (w/2, -h/2), (w/2, h/2), (-w/2, h/2)):
        pts.append((cx + dx * ca - dy * sa, cy + dx * sa + dy * ca))
    return pts

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def picture_backdrop(c, colour):
    c.shape(lambda x, y: rounded(x, y, 2, 2, 253, 253, 30), colour)

def mixup_picture():
    c = Canvas(256, 256); picture_backdrop(c, (255, 236, 200, 255))
    for cx, cy, deg, col in ((84, 110, -14, (120, 190, 240, 255)), (172, 104, 12, (250, 170, 110, 255)), (128, 170, -4, (150, 215, 140, 255))):
        pts = rot_rect(cx, cy, 92, 74, deg)
        c.shape(lambda x, y, p=pts: in_poly(x, y, p), (255, 255, 255, 255))
        inner = rot_rect(cx, cy, 78, 60, deg)
        c.shape(lambda x, y, p=inner: in_poly(x, y, p), col)
    for i, cx in enumerate((70, 128, 186)):
        c.shape(lambda x, y, cx=cx: rounded(x, y, cx - 24, 214, cx + 24, 244, 8), (120, 90, 160, 255))
    c.save("picture_scene_arrange")

def memory_picture():
    c = Canvas(256, 256); picture_backdrop(c, (215, 235, 255, 255))
    for row in range(2):
        for col in range(3):
            x0 = 28 + col * 70; y0 = 40 + row * 96
            c.shape(lambda x, y, x0=x0, y0=y0: rounded(x, y, x0, y0, x0 + 60, y0 + 84, 10), (90, 110, 200, 255))
    c.shape(circle(98, 82, 20), (255, 210, 70, 255)); c.shape(circle(168, 178, 20), (255, 210, 70, 255))
    c.save("picture_memory_match")

def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return lambda x, y: in_poly(x, y, pts)

def sticker_picture():
    c = Canvas(256, 256); picture_backdrop(c, (225, 245, 220, 255))
    c.shape(lambda x, y: y > 170 and rounded(x, y, 2, 2, 253, 253, 30), (130, 200, 110, 255))
    c.shape(star(90, 100, 52, 22), (255, 255, 255, 255)); c.shape(star(90, 100, 44, 18), (250, 190, 60, 255))
    c.shape(circle(175, 150, 38), (255, 255, 255, 255)); c.shape(circle(175, 150, 31), (240, 110, 140, 255))
    c.save("picture_sticker_sheet")

def coloring_picture():
    c = Canvas(256, 256); picture_backdrop(c, (255, 250, 240, 255))
    c.shape(circle(110, 110, 62), (60, 60, 70, 255)); c.shape(circle(110, 110, 56), (255, 255, 255, 255))
    c.shape(lambda x, y: circle(110, 110, 56)(x, y) and x < 110, (120, 180, 250, 255))
    pts = rot_rect(182, 176, 34, 130, 38)
    c.shape(lambda x, y: in_poly(x, y, pts), (235, 80, 70, 255))
    tip = rot_rect(215, 215, 18, 22, 38)
    c.shape(lambda x, y: in_poly(x, y, tip), (250, 220, 170, 255))
    c.save("picture_coloring_page")

def bar_button(name, icon):
    c = Canvas(96, 96)
    c.shape(circle(48, 50, 45), (90, 60, 130, 255))
    c.shape(circle(48, 46, 44), (255, 255, 255, 255))
    c.shape(circle(48, 46, 38), (130, 95, 190, 255))
    white = (255, 255, 255, 255)
    if icon == "exit":  # a small house
        c.shape(lambda x, y: in_poly(x, y, [(48, 20), (74, 44), (22, 44)]), white)
        c.shape(lambda x, y: 29 <= x <= 67 and 43 <= y <= 70, white)
        c.shape(lambda x, y: 42 <= x <= 54 and 52 <= y <= 70, (130, 95, 190, 255))
    elif icon in ("undo", "redo"):
        s = -1 if icon == "undo" else 1
        c.shape(lambda x, y: (x - 48) ** 2 + (y - 52) ** 2 <= 22 ** 2 and (x - 48) ** 2 + (y - 52) ** 2 >= 13 ** 2 and y <= 52 + 4, white)
        tip = [(48 + s * 18, 62), (48 + s * 36, 44), (48 + s * 4, 44)]
        tip = [(48 + s * 30, 64), (48 + s * 44, 44), (48 + s * 14, 46)]
        c.shape(lambda x, y, p=tip: in_poly(x, y, p), white)
    elif icon == "download":
        c.shape(lambda x, y: 42 <= x <= 54 and 20 <= y <= 48, white)
        c.shape(lambda x, y: in_poly(x, y, [(30, 46), (66, 46), (48, 64)]), white)
        c.shape(lambda x, y: 26 <= x <= 70 and 66 <= y <= 72, white)
    c.save("button_" + icon)

def confetti_flake():
    c = Canvas(12, 18, (255, 255, 255, 255)); c.save("confetti")



# ---- templates ----

TINT = {"normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.8, 0.8, 0.85, 1], "selectedColor": [1, 1, 1, 1], "disabledColor": [1, 1, 1, 0.35]}

def rt(size=None, pos=(0,0), amin=(0.5,0.5), amax=(0.5,0.5), pivot=(0.5,0.5)):
    f = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "anchoredPosition": list(pos)}
    if size is not None: f["sizeDelta"] = list(size)
    return {"type": "RectTransform", "fields": f}

def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0], "anchoredPosition": [0,0]}}

def image(sprite=None, color=None, raycast=True):
    f = {"raycastTarget": raycast}
    if sprite: f["sprite"] = sprite
    if color: f["color"] = color
    return {"type": "Image", "fields": f}

def text(size, align, color=(0.25,0.16,0.35,1), rtl=False, wrap=False):
    # Wrapped texts keep their size; one-line labels shrink to fit. The localiser sets the
    # direction of each text from the language.
    f = {"text": "", "fontSize": size, "alignment": align, "color": list(color), "raycastTarget": False}
    if wrap:
        f["wrap"] = True
    else:
        f.update({"autoSize": True, "minSize": 10, "maxSize": size})
    return {"type": "Text", "fields": f}

def loc(entry):
    return {"type": "JSONLocalizer", "fields": {"localizationSource": "App", "entryPath": entry}}

def button(name, pos, size, sprite, label_entry, rtl):
    return {"name": name, "components": [rt(size, pos), image(sprite), {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": "Window/" + name, "colors": TINT}}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [-40, -16], "anchoredPosition": [0, 4]}}, text(48, "MiddleCenter", (1,1,1,1), rtl), loc(label_entry)]}]}

def window(name, rtl, end):
    s = -1 if rtl else 1
    align = "UpperRight" if rtl else "UpperLeft"
    panel_children = [
        {"name": "Picture", "components": [rt((500, 500), (-400*s, 70)), image(None, None, False)]},
        {"name": "Title", "components": [rt((700, 110), (300*s, 240)), text(72, "MiddleRight" if rtl else "MiddleLeft", rtl=rtl), loc("app/scene_arrange_title")]},
        {"name": "Description", "components": [rt((720, 300), (300*s, 30)), text(40, align, (0.33,0.25,0.42,1), rtl, True), loc("app/scene_arrange_intro")]},
        button("PlayButton", (460*s if not rtl else -460*s*-1, -250), (420, 150), "activities/button_play", "app/play", rtl),
        button("GoHomeButton", (120*s, -250), (420, 150), "activities/button_home", "app/go_home", rtl),
    ]
    # Play is the main choice: it sits on the reading side's far end.
    panel_children[3]["components"][0]["fields"]["anchoredPosition"] = [470*s, -280]
    panel_children[4]["components"][0]["fields"]["anchoredPosition"] = [20*s, -280]
    # Both directions' instances carry the window's own name, so scripts find them alike.
    root = {
        "name": name[:-3] if name.endswith("Rtl") else name,
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 1000}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080], "matchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"},
            {"type": "ActivityWindow", "fields": {
                "_spritesByActivityName": [
                    {"key": "scene_arrange", "sprite": "activities/picture_scene_arrange"},
                    {"key": "memory_match", "sprite": "activities/picture_memory_match"},
                    {"key": "sticker_sheet", "sprite": "activities/picture_sticker_sheet"},
                    {"key": "coloring_page", "sprite": "activities/picture_coloring_page"}],
                "_activityImage": "Window/Picture",
                "_titleLocalizer": "Window/Title", "_descriptionLocalizer": "Window/Description",
                "_playLocalizer": "Window/PlayButton/Label", "_goHomeLocalizer": "Window/GoHomeButton/Label",
                "_playButton": "Window/PlayButton", "_goHomeButton": "Window/GoHomeButton",
                "_windowTransform": "Window", "_darkBackground": "DarkBackground"}}
        ],
        "children": [
            {"name": "DarkBackground", "components": [stretch(), image(None, [0.05, 0.03, 0.1, 0.62]), {"type": "CanvasGroup"}]},
            {"name": "Window", "components": [rt((1500, 820), (0, -10)), image("activities/end_window_panel" if end else "activities/start_window_panel")], "children": panel_children},
        ]}
    return {"name": name, "root": root}

def topmenu():
    def b(name, x, sprite):
        return {"name": name, "components": [rt((150, 150), (x, -24), (0,1) if x > 0 else (1,1), (0,1) if x > 0 else (1,1), (0,1) if x>0 else (1,1)), image("activities/" + sprite), {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": name, "colors": TINT}}]}
    return {"name": "ActivitiesTopMenu", "root": {"name": "ActivitiesTopMenu", "components": [
        stretch(),
        {"type": "GraphicRaycaster"},
        {"type": "TopMenu", "fields": {"graphicRaycaster": "", "_exitButton": "ExitButton", "_undoButton": "UndoButton", "_redoButton": "RedoButton", "_downloadButton": "DownloadButton"}}],
        "children": [b("ExitButton", 24, "button_exit"), b("UndoButton", -384, "button_undo"), b("RedoButton", -204, "button_redo"), b("DownloadButton", -24, "button_download")]}}

def confetti_template():
    def system(name, a, b, seedless_rate=0, burst=70, extra=None):
        f = {"duration": 2.0, "looping": False, "playOnAwake": False, "maxParticles": 400,
             "bursts": [{"time": 0, "count": burst}, {"time": 0.35, "count": burst // 2}],
             "startLifetime": {"min": 2.6, "max": 3.6}, "startSpeed": {"min": 900, "max": 1500},
             "startSize": {"min": 16, "max": 28}, "startRotation": {"min": 0, "max": 360},
             "angularVelocity": {"min": -240, "max": 240}, "startColourA": a, "startColourB": b,
             "coneAngle": 70, "gravity": [0, -950], "colourOverLifetime": True, "endColourTint": [1, 1, 1, 0.3],
             "sprite": "activities/confetti"}
        return {"type": "ParticleSystem", "fields": f}
    def emitter(name, x, angle, colours):
        return {"name": name, "transform": {"rotation": [0, 0, angle]}, "components": [rt((10, 10), (x, 0), (0.5, 0), (0.5, 0)), system(name, *colours)]}
    return {"name": "ActivitiesConfettiController", "root": {"name": "ActivitiesConfettiController", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 900}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080], "matchWidthOrHeight": 1}},
        {"type": "ConfettiController", "fields": {"_particleSystem": "Burst"}}],
        "children": [{"name": "Burst", "components": [stretch(), {"type": "ParticleGraphic"}, {"type": "ParticleSystem", "fields": {"duration": 2.0, "looping": False, "playOnAwake": False}}], "children": [
            emitter("Left", -700, -18, ([0.98, 0.36, 0.36, 1], [1.0, 0.82, 0.25, 1])),
            emitter("Middle", 0, 0, ([0.35, 0.65, 1.0, 1], [0.45, 0.9, 0.5, 1])),
            emitter("Right", 700, 18, ([0.85, 0.45, 0.95, 1], [1.0, 0.6, 0.3, 1]))]}]}}

def dump(doc, name):
    with open(os.path.join(RESOURCES[0], name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

def card():
    return {"name": "StoryMixupCard", "root": {"name": "StoryMixupCard", "components": [
        rt((300, 225)), image(None), {"type": "TouchSelectable"}, {"type": "TouchDrag"},
        {"type": "Card", "fields": {"_cardImage": "", "_imageRectTransform": "", "_xImage": "X", "_cheatContainer": "Cheat", "_cheatText": "Cheat/Number", "selectable": ""}}],
        "children": [
            {"name": "X", "transform": {"scale": [0, 0, 1]}, "components": [rt((170, 170)), image("activities/mixup_cross", None, False)]},
            {"name": "Cheat", "active": False, "components": [rt((70, 70), (-10, -10), (1, 1), (1, 1), (1, 1)), image("activities/mixup_badge", None, False)],
             "children": [{"name": "Number", "components": [stretch(), text(40, "MiddleCenter", (1, 1, 1, 1))]}]}]}}

def slot(size):
    w, h = size
    return {"name": "StoryMixupCardSlot", "root": {"name": "StoryMixupCardSlot", "components": [
        rt((w, h)), image("activities/mixup_slot"),
        {"type": "CardSlot", "fields": {"_rectTransform": "", "_photoImage": "Photo", "_jsonLocalizer": "Badge/Number"}}],
        "children": [
            {"name": "Photo", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-12, -12], "anchoredPosition": [0, 0]}}, image(None, [0, 0, 0, 0], False)]},
            {"name": "Badge", "components": [rt((110, 50), (50, 4), (0, 1), (0, 1), (0.5, 0.5)), image("activities/mixup_badge", None, False)],
             "children": [{"name": "Number", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, -6], "anchoredPosition": [0, 0]}}, text(30, "MiddleCenter", (1, 1, 1, 1)), {"type": "JSONLocalizer", "fields": {"localizationSource": "Numbers", "entryPath": "numbers/1"}}]}]}]}}

def curve(keys):
    return {"keys": [[t, v] for t, v in keys]}

def drawer(name, slot_size, spacing, win_size):
    sw, sh = slot_size
    height = sh + 70
    rest = height / 2  # the strip's local height at rest: it fills the drawer, whose pivot is its bottom
    win_children = []
    for i in range(10):
        win_children.append({"name": "WinCard %d" % i, "components": [rt(win_size), image(None, None, False),
            {"type": "StoryMixUpWinCard", "fields": {"_cardImage": "WinCards/WinCard %d" % i, "MyIndex": "WinCards/WinCard %d/Badge/Number" % i}}],
            "children": [{"name": "Badge", "components": [rt((56, 56), (-6, 6), (0, 1), (0, 1), (0.5, 0.5)), image("activities/mixup_badge", None, False)],
                          "children": [{"name": "Number", "components": [stretch(), text(34, "MiddleCenter", (1, 1, 1, 1))]}]}]})
    arrow_x0, arrow_y0 = -250, 560
    first_slot_x = -(sw + spacing) * 2
    clips = [
        {"name": "idle", "wrapMode": "Once", "length": 0.01, "curves": []},
        {"name": "win", "wrapMode": "Once", "length": 0.9,
         "curves": [{"path": "Strip", "property": "position.y", "curve": curve([(0, rest), (0.3, rest + 36), (0.6, rest - 10), (0.9, rest)])}],
         "events": [{"time": 0.9, "name": "EndOfAnimation", "calls": [{"target": "", "type": "CardDrawer", "operation": "EndOfAnimationCallback"}]}]},
        {"name": "replay", "wrapMode": "Once", "length": 0.6,
         "curves": [{"path": "Strip", "property": "position.y", "curve": curve([(0, rest), (0.25, rest - 26), (0.6, rest)])}]},
        {"name": "tutorial", "wrapMode": "Once", "length": 5.6,
         "curves": [
             {"path": "Tutorial/Arrow", "property": "color.a", "curve": curve([(0, 0), (0.3, 1), (5.2, 1), (5.6, 0)])},
             {"path": "Tutorial/Arrow", "property": "position.x", "curve": curve([(0, arrow_x0), (0.4, arrow_x0), (1.8, first_slot_x), (2.6, first_slot_x), (2.7, arrow_x0), (3.1, arrow_x0), (4.5, first_slot_x), (5.6, first_slot_x)])},
             {"path": "Tutorial/Arrow", "property": "position.y", "curve": curve([(0, arrow_y0), (0.4, arrow_y0), (1.8, 130), (2.6, 130), (2.7, arrow_y0), (3.1, arrow_y0), (4.5, 130), (5.6, 130)])}],
         "events": [{"time": 1.8, "name": "Arrow", "calls": [{"target": "Tutorial", "type": "ArrowSoundPlayer", "operation": "PlayAudioClip"}]},
                    {"time": 4.5, "name": "Arrow", "calls": [{"target": "Tutorial", "type": "ArrowSoundPlayer", "operation": "PlayAudioClip"}]}]},
    ]
    return {"name": name, "root": {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, height], "anchoredPosition": [0, 0]}},
        image("activities/mixup_drawer"),
        {"type": "Animation", "fields": {"clips": clips, "playAutomatically": False}},
        {"type": "Animator", "fields": {"states": [{"parameter": "mystate", "value": 1, "clip": "win"}, {"parameter": "mystate", "value": 2, "clip": "replay"}, {"parameter": "mystate", "value": 3, "clip": "tutorial"}]}},
        {"type": "CardDrawer", "fields": {"_scrollRectStartValue": [0, 0], "_slotContainer": "Strip/Viewport/Slots", "_scrollRect": "Strip", "touchRegister": "", "_myAnimator": "",
                                            "WinCards": ["WinCards/WinCard %d" % i for i in range(10)]}}],
        "children": [
            {"name": "Strip", "components": [stretch(), {"type": "ScrollRect", "fields": {"content": "Strip/Viewport/Slots", "viewport": "Strip/Viewport", "horizontal": True, "vertical": False}}],
             "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, 0], "anchoredPosition": [0, 0]}}, image(None, [1, 1, 1, 0.01]), {"type": "Mask", "fields": {"showMaskGraphic": False}}],
                          "children": [{"name": "Slots", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, -8]}},
                                                                         {"type": "HorizontalLayoutGroup", "fields": {"spacing": spacing, "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}],
                                        "children": [{"name": "Placeholder", "components": [rt((sw, sh)), image("activities/mixup_slot")]}]}]}]},
            {"name": "WinCards", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, win_size[1]], "anchoredPosition": [0, 330]}},
                                                 {"type": "HorizontalLayoutGroup", "fields": {"spacing": 18, "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}],
             "children": win_children},
            {"name": "Tutorial", "components": [stretch(), {"type": "ArrowSoundPlayer", "fields": {"clipName": "anim_effect_activity_mixup_ftue_arrow"}}],
             "children": [{"name": "Arrow", "transform": {"position": [arrow_x0, arrow_y0, 0]}, "components": [rt((150, 150), (arrow_x0, arrow_y0), (0.5, 0), (0.5, 0)), image("activities/mixup_hand", [1, 1, 1, 0], False)]}]}]}}

def scene():
    table = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [150, 10]}
    return {"name": "StoryMixup", "root": {"name": "StoryMixup", "components": [
        {"type": "PrefabCacher", "fields": {"prefabs": [
            {"name": "StoryMixupCard", "variants": [{"layout": "Any", "template": "mixup/StoryMixupCard"}]},
            {"name": "StoryMixupCardSlot", "variants": [{"layout": "Any", "template": "mixup/StoryMixupCardSlot"}]},
            {"name": "StoryMixupCardDrawer", "variants": [{"layout": "Any", "template": "mixup/StoryMixupCardDrawer"}]},
            {"name": "StoryMixupCardDrawerBig", "variants": [{"layout": "Any", "template": "mixup/StoryMixupCardDrawerBig"}]}]}},
        {"type": "SoundCacher", "fields": {"clips": [{"name": "Undo", "clip": "activity_undo"}, {"name": "Redo", "clip": "activity_redo"}, {"name": "CameraRoll", "clip": "activity_camera_roll"}]}},
        {"type": "FingerSelector"},
        {"type": "StoryMixupController", "fields": {"_selectByFinger": "", "_drawerContainer": "Canvas/Drawer", "_menuContainer": "Canvas/Menu",
                                                    "_cardRestingContainer": "Canvas/Table", "_cardHeldContainer": "Canvas/Held", "_graphicRaycasters": ["Canvas"]}}],
        "children": [{"name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080], "matchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"}],
            "children": [
                {"name": "Background", "components": [stretch(), image("activities/mixup_background", None, False)]},
                {"name": "Table", "transform": {"scale": [0.8, 0.8, 1]}, "components": [{"type": "RectTransform", "fields": table}]},
                {"name": "Drawer", "components": [stretch()]},
                {"name": "Held", "transform": {"scale": [0.8, 0.8, 1]}, "components": [{"type": "RectTransform", "fields": table}]},
                {"name": "Menu", "components": [stretch()]}]}]}}



# ---- the picture mix-up's pictures ----

def mixup_art():
    wood = Canvas(64, 32, (196, 150, 104, 255))
    for k in range(6):
        y0 = 2 + k * 5
        wood.shape(lambda x, y, y0=y0: y0 <= y < y0 + 1, (176, 130, 88, 255))
    wood.save("mixup_background")
    drawer = Canvas(120, 40)
    drawer.shape(lambda x, y: rounded(x, y, 0, 0, 120, 40, 10), (110, 78, 150, 255))
    drawer.shape(lambda x, y: rounded(x, y, 3, 3, 117, 37, 8), (150, 114, 196, 255))
    drawer.save("mixup_drawer")
    slot = Canvas(100, 75)
    slot.shape(lambda x, y: rounded(x, y, 0, 0, 100, 75, 9), (255, 255, 255, 150))
    slot.shape(lambda x, y: rounded(x, y, 4, 4, 96, 71, 6), (120, 90, 165, 190))
    slot.save("mixup_slot")
    badge = Canvas(88, 40)
    badge.shape(lambda x, y: rounded(x, y, 0, 0, 88, 40, 19), (255, 255, 255, 255))
    badge.shape(lambda x, y: rounded(x, y, 3, 3, 85, 37, 16), (235, 96, 96, 255))
    badge.save("mixup_badge")
    cross = Canvas(96, 96)
    for deg in (45, -45):
        pts = rot_rect(48, 48, 92, 20, deg)
        cross.shape(lambda x, y, p=pts: in_poly(x, y, p), (255, 255, 255, 255))
    for deg in (45, -45):
        pts = rot_rect(48, 48, 80, 12, deg)
        cross.shape(lambda x, y, p=pts: in_poly(x, y, p), (225, 50, 50, 255))
    cross.save("mixup_cross")
    hand = Canvas(64, 64)
    hand.shape(circle(32, 40, 18), (255, 220, 180, 255))
    hand.shape(lambda x, y: rounded(x, y, 26, 4, 38, 40, 6), (255, 220, 180, 255))
    hand.shape(lambda x, y: rounded(x, y, 28, 6, 36, 16, 4), (255, 245, 235, 255))
    hand.save("mixup_hand")


# ---- the picture mix-up's sample content ----

MIXUP_STORIES = list(range(1, 42, 4))  # stories whose activity is "scene_arrange"
# Photos per story: one story with 3, one with 9, one with 10; the others 4 to 6.
PHOTO_COUNTS = {1: 4, 5: 3, 9: 9, 13: 10, 17: 5, 21: 6, 25: 4, 29: 5, 33: 6, 37: 4, 41: 5}
PALETTES = [
    ((140, 200, 250), (250, 200, 80), (90, 170, 90)),
    ((250, 190, 160), (255, 150, 60), (70, 150, 110)),
    ((170, 150, 230), (255, 230, 120), (100, 180, 80)),
    ((150, 220, 210), (255, 170, 90), (60, 140, 70)),
]
MIXUP_MUSIC = "activity_mixup_music"


def photo(story, index, count):
    """One moment of a story's sequence: the sun climbs, the plant grows a leaf, one more dot."""
    sky, sun, leaf = PALETTES[(story // 4) % len(PALETTES)]
    w, h = 160, 120
    c = Canvas(w, h, (255, 255, 255, 255))
    c.shape(lambda x, y: 5 <= x < w - 5 and 5 <= y < h - 5, sky + (255,))
    t = index / max(1, count - 1)
    sx, sy = 22 + t * (w - 44), 70 - math.sin(t * math.pi * 0.5) * 48
    c.shape(circle(sx, sy, 11), sun + (255,))
    c.shape(lambda x, y: 5 <= x < w - 5 and 88 <= y < h - 5, (150, 110, 70, 255))
    stem = 10 + index * 5
    c.shape(lambda x, y: 78 <= x < 82 and 88 - stem <= y < 88, leaf + (255,))
    for k in range(index + 1):
        ly = 86 - (k + 1) * stem / (index + 2)
        side = -1 if k % 2 == 0 else 1
        cx = 80 + side * 8
        c.shape(lambda x, y, cx=cx, ly=ly: ((x - cx) / 8) ** 2 + ((y - ly) / 4) ** 2 <= 1, leaf + (255,))
    for k in range(count):
        cx = w / 2 + (k - (count - 1) / 2) * 12
        filled = k <= index
        c.shape(circle(cx, 104, 4), (255, 255, 255, 255) if filled else (255, 255, 255, 90))
    return c


def write_json(path, document):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, ensure_ascii=False, indent=2)
        out.write("\n")


def write_mixup_content(builtin):
    for story in MIXUP_STORIES:
        count = PHOTO_COUNTS[story]
        folder = os.path.join(builtin, "mixup_story%d" % story)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        photos = []
        for i in range(count):
            name = "story%d_mixup_%d" % (story, i)
            OUT_SAVE = os.path.join(folder, name + ".png")
            pic = photo(story, i, count)
            write_png(OUT_SAVE, pic.w, pic.h, lambda x, y, pic=pic: pic.px[y][x])
            photos.append({"image": name, "index": i})
        write_json(os.path.join(folder, "scene_arrange_story%d.json" % story),
                   {"story": "story%d" % story, "background_music": MIXUP_MUSIC, "photos": photos})
        write_json(os.path.join(folder, "bundle.json"), {"assets": {}})


EFFECTS = [
    ("anim_effect_activity_mixup_wrong_order1", ["synth", "0.35", "square", "220-150", "vol", "0.25", "fade", "0", "0.35", "0.1"]),
    ("anim_effect_activity_mixup_wrong_eject", ["synth", "0.18", "sine", "500-260", "vol", "0.4", "fade", "0", "0.18", "0.08"]),
    ("anim_effect_activity_mixup_win_swoosh", ["synth", "0.5", "pinknoise", "vol", "0.25", "fade", "q", "0.2", "0.5", "0.3"]),
    ("anim_effect_activity_mixup_win_music", ["synth", "1.2", "pluck", "C5", "pluck", "E5", "vol", "0.35", "fade", "0", "1.2", "0.4"]),
    ("anim_effect_activity_mixup_win_celebrate", ["synth", "0.8", "sine", "660-990", "vol", "0.3", "fade", "0", "0.8", "0.3"]),
    ("anim_effect_activity_mixup_win_cards", ["synth", "0.3", "triangle", "880", "vol", "0.3", "fade", "0", "0.3", "0.15"]),
    ("anim_effect_activity_mixup_replay_slide", ["synth", "0.3", "brownnoise", "vol", "0.3", "fade", "q", "0.05", "0.3", "0.2"]),
    ("anim_effect_activity_mixup_replay_down", ["synth", "0.25", "sine", "400-200", "vol", "0.3", "fade", "0", "0.25", "0.1"]),
    ("anim_effect_activity_mixup_ftue_card_up", ["synth", "0.2", "sine", "300-600", "vol", "0.3", "fade", "0", "0.2", "0.08"]),
    ("anim_effect_activity_mixup_ftue_arrow", ["synth", "0.15", "triangle", "1000", "vol", "0.3", "fade", "0", "0.15", "0.05"]),
    ("anim_effect_activity_mixup_card_table", ["synth", "0.1", "brownnoise", "vol", "0.5", "fade", "0", "0.1", "0.06"]),
    ("anim_effect_activity_mixup_card_small", ["synth", "0.12", "sine", "700-500", "vol", "0.3", "fade", "0", "0.12", "0.05"]),
    ("anim_effect_activity_mixup_card_drawer_select", ["synth", "0.14", "sine", "450-750", "vol", "0.3", "fade", "0", "0.14", "0.05"]),
    ("anim_effect_activity_mixup_card_drawer", ["synth", "0.12", "square", "330", "vol", "0.2", "fade", "0", "0.12", "0.06"]),
    ("anim_effect_activity_mixup_card_big", ["synth", "0.12", "sine", "500-700", "vol", "0.3", "fade", "0", "0.12", "0.05"]),
]
BAR_SOUNDS = [
    ("activity_undo", ["synth", "0.15", "sine", "600-400", "vol", "0.3", "fade", "0", "0.15", "0.05"]),
    ("activity_redo", ["synth", "0.15", "sine", "400-600", "vol", "0.3", "fade", "0", "0.15", "0.05"]),
    ("activity_camera_roll", ["synth", "0.2", "whitenoise", "vol", "0.3", "fade", "0", "0.2", "0.15"]),
]


def write_audio(builtin, audio_tool):
    folder = os.path.join(builtin, "mixup_audio")
    os.makedirs(folder, exist_ok=True)
    for name, args in EFFECTS:
        subprocess.run([audio_tool, folder, "effect", name] + args, check=True)
    subprocess.run([audio_tool, folder, "music", MIXUP_MUSIC, "C5", "E5", "G5", "E5", "F5", "A5", "G5", "E5"], check=True)
    write_json(os.path.join(folder, "bundle.json"), {"assets": {MIXUP_MUSIC + ".ogg": {"type": "audio", "streamed": True}}})
    folder = os.path.join(builtin, "activity_audio")
    os.makedirs(folder, exist_ok=True)
    for name, args in BAR_SOUNDS:
        subprocess.run([audio_tool, folder, "effect", name] + args, check=True)
    write_json(os.path.join(folder, "bundle.json"), {"assets": {}})


def write_all(root, audio_tool):
    RESOURCES[0] = os.path.join(root, "resources")
    OUT[0] = os.path.join(RESOURCES[0], "activities")
    os.makedirs(OUT[0], exist_ok=True)
    os.makedirs(os.path.join(RESOURCES[0], "mixup"), exist_ok=True)
    panel("start_window_panel", (255, 248, 232, 255), (140, 100, 190, 255))
    panel("end_window_panel", (240, 250, 255, 255), (90, 160, 210, 255))
    pill("button_play", (90, 190, 110, 255), (50, 130, 70, 255))
    pill("button_home", (240, 150, 70, 255), (180, 100, 40, 255))
    mixup_picture()
    memory_picture()
    sticker_picture()
    coloring_picture()
    for icon in ("exit", "undo", "redo", "download"):
        bar_button(icon, icon)
    confetti_flake()
    mixup_art()
    dump(window("ActivityStartWindow", False, False), "ActivityStartWindow")
    dump(window("ActivityStartWindowRtl", True, False), "ActivityStartWindowRtl")
    dump(window("ActivityEndWindow", False, True), "ActivityEndWindow")
    dump(window("ActivityEndWindowRtl", True, True), "ActivityEndWindowRtl")
    dump(topmenu(), "ActivitiesTopMenu")
    dump(confetti_template(), "ActivitiesConfettiController")
    dump(card(), "mixup/StoryMixupCard")
    dump(slot((200, 150)), "mixup/StoryMixupCardSlot")
    dump(drawer("StoryMixupCardDrawer", (200, 150), 22, (200, 150)), "mixup/StoryMixupCardDrawer")
    dump(drawer("StoryMixupCardDrawerBig", (200, 150), 14, (190, 142)), "mixup/StoryMixupCardDrawerBig")
    dump(scene(), "mixup/StoryMixup")
    builtin = os.path.join(root, "content", "builtin")
    write_mixup_content(builtin)
    write_audio(builtin, audio_tool)
