"""The sticker scene's templates, pictures, sheets and sounds.

  resources/stickers/*.json             the scene and its pieces' templates (the drawer and the
                                        pop-up menu in both layout directions)
  resources/stickers/*.png              the drawer's toggle arrows, the pop-up's panel and buttons
  content/builtin/sticker_sheet_story<N>/  for every sticker story: "sticker_sheet_story<N>.json",
                                        its two background halves and 6 to 10 stickers, each with
                                        its glow; one background sticker and one sticker that may
                                        be placed once
  content/builtin/sticker_audio/        the five effects of the scene's sound table and the music
"""
import math
import os
import subprocess

from media.activities import Canvas, circle, in_poly, rounded, star, write_json, write_png
from media.memorymatch import doc, image, rt, stretch, shape_test

STICKER_STORIES = list(range(4, 44, 4))  # stories whose activity is "sticker_sheet"
MUSIC = "activity_sticker_music"
GLOW = 10  # pixels of glow around a sticker picture

EFFECTS = [
    ("StickerFlip", "sticker_flip", ["synth", "0.18", "sine", "500-900", "vol", "0.3", "fade", "0", "0.18", "0.08"]),
    ("StickerDelete", "sticker_delete", ["synth", "0.25", "sine", "700-200", "vol", "0.3", "fade", "0", "0.25", "0.1"]),
    ("StickerSelect", "sticker_select", ["synth", "0.12", "pluck", "A5", "vol", "0.35", "fade", "0", "0.12", "0.06"]),
    ("DrawerOpen", "sticker_drawer_open", ["synth", "0.25", "brownnoise", "vol", "0.3", "fade", "q", "0.05", "0.25", "0.15"]),
    ("DrawerClose", "sticker_drawer_close", ["synth", "0.3", "brownnoise", "vol", "0.25", "fade", "q", "0.02", "0.3", "0.2"]),
]

DRAWER_HEIGHT = 260
ITEM_HEIGHT = 170


# ---- templates ----

def graphic_template():
    return doc("StickerStoryTimeGraphic", [
        rt((100, 100)),
        {"type": "TouchSelectable"},
        {"type": "TouchDrag", "fields": {"requiredFingerCount": 0}},
        {"type": "TouchPinchScale", "fields": {"requiredFingerCount": 2}},
        {"type": "StickerStoryTime.StickerGraphic", "fields": {"image": "Image", "_blurImage": "Glow",
                                                               "selectable": ""}}], [
        {"name": "Glow", "active": False, "components": [rt((100, 100)), image()]},
        {"name": "Image", "components": [rt((100, 100)), image(None, None, True)]}])


def item_template():
    return doc("StickerStoryTimeMenuItem", [
        rt((ITEM_HEIGHT, ITEM_HEIGHT)), image(None, (1, 1, 1, 0.01), True),
        # The item's own component comes first: it takes the pointer's press and release.
        {"type": "StickerStoryTime.StickerMenuItem", "fields": {"rectTransform": "", "_button": "",
                                                                "_stickerImage": "Picture"}},
        {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": "Picture"}}], [
        {"name": "Picture", "components": [stretch((-16, -16)), image(None, None, True)]}])


def drawer_template(rtl):
    name = "StickerStoryTimeSelectionMenuRtl" if rtl else "StickerStoryTimeSelectionMenu"
    toggle_x = 90 if rtl else -90
    fields = {"_scrollRectStartValue": [1, 0] if rtl else [0, 0], "graphicRaycaster": "",
              "contentBackground": "Background", "_scrollViewRectTransform": "Background/Scroll",
              "_scrollRect": "Background/Scroll", "_container": "Background/Scroll/Viewport/Items",
              "_toggleButton": "Background/Toggle", "_toggleButtonImage": "Background/Toggle",
              "_upBtnSprite": "stickers/sticker_drawer_up", "_downBtnSprite": "stickers/sticker_drawer_down"}
    return doc(name, [stretch(), {"type": "GraphicRaycaster"},
                      {"type": "StickerStoryTime.StickerSelectionMenu", "fields": fields}], [
        {"name": "Background", "components": [rt((0, DRAWER_HEIGHT), (0, 0), (0, 0), (1, 0), (0.5, 0.8)),
                                              image(None, (0.36, 0.24, 0.52, 0.92), True)], "children": [
            {"name": "Toggle", "components": [rt((120, 70), (toggle_x, 0), (1 - int(rtl), 1), (1 - int(rtl), 1),
                                                 (0.5, 0)),
                                              image("stickers/sticker_drawer_up", None, True),
                                              {"type": "Button", "fields": {"transition": "ColorTint"}}]},
            {"name": "Scroll", "components": [rt((-60, DRAWER_HEIGHT - 50), (0, 25), (0, 0), (1, 0), (0.5, 1)),
                                              {"type": "ScrollRect", "fields": {
                                                  "content": "Background/Scroll/Viewport/Items",
                                                  "viewport": "Background/Scroll/Viewport",
                                                  "horizontal": True, "vertical": False}}],
             "children": [{"name": "Viewport", "components": [stretch(), image(None, (1, 1, 1, 0.01), True),
                                                              {"type": "Mask", "fields": {"showMaskGraphic": False}}],
                           "children": [{"name": "Items", "components": [
                               rt((0, 0), (0, 0), (1 - int(rtl), 0), (1 - int(rtl), 1), (1 - int(rtl), 0.5)),
                               {"type": "HorizontalLayoutGroup", "fields": {
                                   "spacing": 24, "padding": {"left": 20, "right": 20, "top": 0, "bottom": 0}, "reverseArrangement": bool(rtl),
                                   "childAlignment": "MiddleRight" if rtl else "MiddleLeft",
                                   "childControlWidth": False, "childControlHeight": False,
                                   "childForceExpandWidth": False, "childForceExpandHeight": False}},
                               {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]}]}]}]}])


def popup_template(rtl):
    name = "StickerStoryTimePopupMenuRtl" if rtl else "StickerStoryTimePopupMenu"
    first, second = (("Delete", "Mirror") if rtl else ("Mirror", "Delete"))
    def button(label, x):
        sprite = "stickers/sticker_button_mirror" if label == "Mirror" else "stickers/sticker_button_delete"
        return {"name": label, "components": [rt((110, 110), (x, 0)), image(sprite, None, True),
                                              {"type": "Button", "fields": {"transition": "ColorTint"}}]}
    return doc(name, [rt((280, 150), (0, 0), (0.5, 0.5), (0.5, 0.5), (0.5, -0.3)),
                      image("stickers/sticker_popup_panel", None, True), {"type": "TouchSelectable"},
                      {"type": "StickerStoryTime.StickerPopupMenu", "fields": {
                          "_mirrorButton": "Mirror", "_deleteButton": "Delete", "selectable": "",
                          "_mirrorButtonNormalSprite": "stickers/sticker_button_mirror",
                          "_mirrorButtonPressedSprite": "stickers/sticker_button_mirror_pressed"}}],
               [button(first, -65), button(second, 65)])


def prefab(name, ltr, rtl=None):
    if rtl is None:
        return {"name": name, "variants": [{"layout": "Any", "template": ltr}]}
    return {"name": name, "variants": [{"layout": "LeftToRight", "template": ltr},
                                       {"layout": "RightToLeft", "template": rtl}]}


def scene_template():
    prefabs = [prefab("StickerStoryTimeGraphic", "stickers/StickerStoryTimeGraphic"),
               prefab("StickerStoryTimeMenuItem", "stickers/StickerStoryTimeMenuItem"),
               prefab("StickerStoryTimeSelectionMenu", "stickers/StickerStoryTimeSelectionMenu",
                      "stickers/StickerStoryTimeSelectionMenuRtl"),
               prefab("StickerStoryTimePopupMenu", "stickers/StickerStoryTimePopupMenu",
                      "stickers/StickerStoryTimePopupMenuRtl")]
    sounds = [{"name": name, "clip": clip} for name, clip, _ in EFFECTS]
    sounds += [{"name": "Undo", "clip": "activity_undo"}, {"name": "Redo", "clip": "activity_redo"},
               {"name": "CameraRoll", "clip": "activity_camera_roll"}]
    background = {"name": "Background", "components": [stretch(), {"type": "BackgroundImagePair", "fields": {
        "_canvasRectTransform": "Canvas/Background", "_containerRectTransform": "Canvas/Background/Pair",
        "_leftRectTransform": "Canvas/Background/Pair/Left", "_rightRectTransform": "Canvas/Background/Pair/Right",
        "_leftImage": "Canvas/Background/Pair/Left", "_rightImage": "Canvas/Background/Pair/Right"}}],
        "children": [{"name": "Pair", "components": [rt((0, 0))], "children": [
            {"name": "Left", "components": [rt((640, 600), (-320, 0)), image()]},
            {"name": "Right", "components": [rt((640, 600), (320, 0)), image()]}]}]}
    return doc("StickerStoryTime", [
        {"type": "PrefabCacher", "fields": {"prefabs": prefabs}},
        {"type": "SoundCacher", "fields": {"clips": sounds}},
        {"type": "FingerSelector"},
        {"type": "ScreenshotHelper", "fields": {"hideBeforeScreenshot": ["Canvas/Menu"]}},
        {"type": "StickerStoryTimeController", "fields": {
            "_stickerCanvas": "Canvas/Stickers", "_stickerCanvasOnInitialPlacement": "Canvas/Placement",
            "_menuContainer": "Canvas/Menu", "_graphicRaycaster": "Canvas", "_screenshotHelper": "",
            "_selectByFinger": "", "_backgroundImagePair": "Canvas/Background"}}], [
        {"name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080],
                                                "matchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"}],
         "children": [background,
                      {"name": "Stickers", "components": [rt((2340, 1080))]},
                      {"name": "Placement", "components": [rt((2340, 1080))]},
                      {"name": "Menu", "components": [stretch()]}]}])


# ---- pictures ----

STICKER_COLOURS = [(230, 60, 70), (40, 120, 220), (250, 180, 20), (40, 160, 90), (150, 70, 200),
                   (240, 120, 30), (20, 170, 190), (220, 70, 160), (110, 80, 40), (90, 90, 100)]


def sticker_picture(kind, size):
    c = Canvas(size, size)
    r = size * 0.42
    c.shape(shape_test(kind, size / 2, size / 2, r + 4), (255, 255, 255, 255))
    c.shape(shape_test(kind, size / 2, size / 2, r), STICKER_COLOURS[kind] + (255,))
    return c


def glow_picture(kind, size):
    c = Canvas(size + 2 * GLOW, size + 2 * GLOW)
    r = size * 0.42
    c.shape(shape_test(kind, size / 2 + GLOW, size / 2 + GLOW, r + GLOW), (255, 250, 170, 200))
    return c


def background_sticker(story):
    w, h = 300, 110
    c = Canvas(w, h)
    colour = [(70, 140, 70), (60, 110, 190), (180, 140, 80)][(story // 4) % 3]
    c.shape(lambda x, y: y > 40 + 14 * math.sin(x / 26.0) and rounded(x, y, 0, 0, w - 1, h - 1, 30), colour + (255,))
    return c


def background_glow(story):
    w, h = 300 + 2 * GLOW, 110 + 2 * GLOW
    c = Canvas(w, h)
    c.shape(lambda x, y: rounded(x, y, 0, 0, w - 1, h - 1, 36), (255, 250, 170, 160))
    return c


def background_half(story, right):
    w, h = 160, 150
    sky = [(170, 215, 245), (250, 215, 180), (200, 185, 240), (175, 225, 210)][(story // 4) % 4]
    c = Canvas(w, h, sky + (255,))
    c.shape(lambda x, y: y > 105 + 8 * math.sin((x + (w if right else 0)) / 24.0), (125, 180, 100, 255))
    if right:
        c.shape(circle(110, 34, 18), (255, 225, 100, 255))
    return c


def button_picture(kind, pressed=False):
    c = Canvas(110, 110)
    fill = (120, 90, 170, 255) if not pressed else (80, 60, 120, 255)
    c.shape(lambda x, y: rounded(x, y, 2, 2, 108, 108, 26), (255, 255, 255, 255))
    c.shape(lambda x, y: rounded(x, y, 7, 7, 103, 103, 22), fill)
    if kind == "mirror":
        c.shape(lambda x, y: in_poly(x, y, [(50, 30), (50, 80), (22, 80)]), (255, 255, 255, 255))
        c.shape(lambda x, y: in_poly(x, y, [(60, 30), (60, 80), (88, 80)]), (255, 230, 120, 255))
    else:
        c.shape(lambda x, y: rounded(x, y, 32, 38, 78, 88, 6), (255, 255, 255, 255))
        c.shape(lambda x, y: 26 <= x <= 84 and 28 <= y <= 34, (255, 255, 255, 255))
    return c


def arrow_picture(up):
    c = Canvas(120, 70)
    c.shape(lambda x, y: rounded(x, y, 0, 0, 119, 69, 24), (92, 61, 133, 240))
    tip, base = (18, 52) if up else (52, 18)
    c.shape(lambda x, y: in_poly(x, y, [(60, tip), (36, base), (84, base)]), (255, 255, 255, 255))
    return c


def panel_picture():
    c = Canvas(280, 150)
    c.shape(lambda x, y: rounded(x, y, 0, 0, 279, 149, 30), (255, 255, 255, 235))
    return c


def save(canvas, folder, name):
    write_png(os.path.join(folder, name + ".png"), canvas.w, canvas.h, lambda x, y: canvas.px[y][x])


def write_pictures(resources):
    save(arrow_picture(True), resources, "sticker_drawer_up")
    save(arrow_picture(False), resources, "sticker_drawer_down")
    save(button_picture("mirror"), resources, "sticker_button_mirror")
    save(button_picture("mirror", True), resources, "sticker_button_mirror_pressed")
    save(button_picture("delete"), resources, "sticker_button_delete")
    save(panel_picture(), resources, "sticker_popup_panel")


def write_stories(builtin):
    for index, story in enumerate(STICKER_STORIES):
        folder = os.path.join(builtin, "sticker_sheet_story%d" % story)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        count = 6 + index % 5  # 6 to 10 drawn stickers
        stickers = []
        ground, ground_glow = "story%d_sticker_ground" % story, "story%d_sticker_ground_glow" % story
        save(background_sticker(story), folder, ground)
        save(background_glow(story), folder, ground_glow)
        stickers.append({"image": ground, "blur_image": ground_glow, "start_scale": 1.5, "min_scale": 1.0,
                         "max_scale": 2.5, "max_available": 2, "is_background_sticker": True})
        for k in range(count):
            kind = (k + story) % 10
            name = "story%d_sticker_%d" % (story, k)
            save(sticker_picture(kind, 200), folder, name)
            save(glow_picture(kind, 200), folder, name + "_glow")
            # The second sticker may be placed once; every other one three times, between half
            # and twice its size.
            stickers.append({"image": name, "blur_image": name + "_glow", "start_scale": 1.0, "min_scale": 0.5,
                             "max_scale": 2.0, "max_available": 1 if k == 1 else 3,
                             "is_background_sticker": False})
        left, right = "story%d_sticker_left" % story, "story%d_sticker_right" % story
        save(background_half(story, False), folder, left)
        save(background_half(story, True), folder, right)
        write_json(os.path.join(folder, "sticker_sheet_story%d.json" % story), {
            "story": "story%d" % story, "background_images": {"left": left, "right": right},
            "background_music": MUSIC, "stickers": stickers})
        write_json(os.path.join(folder, "bundle.json"), {"assets": {}})


def write_audio(builtin, audio_tool):
    folder = os.path.join(builtin, "sticker_audio")
    os.makedirs(folder, exist_ok=True)
    for _, clip, args in EFFECTS:
        subprocess.run([audio_tool, folder, "effect", clip] + args, check=True)
    subprocess.run([audio_tool, folder, "music", MUSIC, "C5", "E5", "G5", "E5", "F5", "A5", "G5", "E5"], check=True)
    write_json(os.path.join(folder, "bundle.json"), {"assets": {MUSIC + ".ogg": {"type": "audio", "streamed": True}}})


def write_templates(root):
    resources = os.path.join(root, "resources", "stickers")
    os.makedirs(resources, exist_ok=True)
    documents = [graphic_template(), item_template(), drawer_template(False), drawer_template(True),
                 popup_template(False), popup_template(True), scene_template()]
    for document in documents:
        write_json(os.path.join(resources, document["name"] + ".json"), document)
    write_pictures(resources)


def write_all(root, audio_tool):
    write_templates(root)
    builtin = os.path.join(root, "content", "builtin")
    write_stories(builtin)
    write_audio(builtin, audio_tool)
