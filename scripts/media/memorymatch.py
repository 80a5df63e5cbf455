"""The memory match's templates, pictures, designs and sounds.

  resources/memorymatch/*.json          the scene and its pieces' templates (the drawer in both
                                        directions: on the right, or on the left when mirrored)
  content/builtin/memory_match_common/  the drawer, the empty slot and the card back
  content/builtin/memory_match_story<N>/  for every memory-match story: "memory_match_story<N>.json",
                                        its two background halves and 20 card faces (10 pairs:
                                        four of level 1, two of level 2, four of level 3)
  content/builtin/memory_match_audio/   the 14 effects of the scene's sound table and the music
"""
import math
import os
import subprocess

from media.activities import Canvas, circle, in_poly, rounded, star, write_json, write_png

MEMORY_STORIES = list(range(2, 42, 4))  # stories whose activity is "memory_match"
MUSIC = "activity_memory_match_music"
LEVELS = [1, 1, 1, 1, 2, 2, 3, 3, 3, 3]  # the level of each pair, pair ids 0..9

EFFECTS = [
    ("DrawerOpen", "memory_drawer_open", ["synth", "0.25", "brownnoise", "vol", "0.3", "fade", "q", "0.05", "0.25", "0.15"]),
    ("DrawerClose", "memory_drawer_close", ["synth", "0.3", "brownnoise", "vol", "0.25", "fade", "q", "0.02", "0.3", "0.2"]),
    ("FlipFront", "memory_flip_front", ["synth", "0.1", "sine", "700-1000", "vol", "0.3", "fade", "0", "0.1", "0.05"]),
    ("FlipZoom", "memory_flip_zoom", ["synth", "0.2", "sine", "400-900", "vol", "0.3", "fade", "0", "0.2", "0.08"]),
    ("PairPulse", "memory_pair_pulse", ["synth", "0.3", "triangle", "660", "vol", "0.3", "fade", "0", "0.3", "0.15"]),
    ("PairDrawer", "memory_pair_drawer", ["synth", "0.35", "pinknoise", "vol", "0.2", "fade", "q", "0.1", "0.35", "0.2"]),
    ("PairPlaced", "memory_pair_placed", ["synth", "0.2", "pluck", "G5", "vol", "0.35", "fade", "0", "0.2", "0.1"]),
    ("WinCelebrate1", "memory_win_celebrate1", ["synth", "0.8", "sine", "520-880", "vol", "0.3", "fade", "0", "0.8", "0.3"]),
    ("WinCelebrate2", "memory_win_celebrate2", ["synth", "0.8", "sine", "660-990", "vol", "0.3", "fade", "0", "0.8", "0.3"]),
    ("WinApplaud", "memory_win_applaud", ["synth", "1.2", "whitenoise", "vol", "0.15", "tremolo", "9", "80", "fade", "q", "0.1", "1.2", "0.5"]),
    ("WinConfetti", "memory_win_confetti", ["synth", "0.6", "pluck", "C6", "vol", "0.35", "fade", "0", "0.6", "0.3"]),
    ("WinPair1", "memory_win_pair1", ["synth", "0.2", "pluck", "C5", "vol", "0.35", "fade", "0", "0.2", "0.1"]),
    ("WinPair2", "memory_win_pair2", ["synth", "0.2", "pluck", "E5", "vol", "0.35", "fade", "0", "0.2", "0.1"]),
    ("WinPair3", "memory_win_pair3", ["synth", "0.2", "pluck", "G5", "vol", "0.35", "fade", "0", "0.2", "0.1"]),
]

CARD = (170, 210)
SLOT = (150, 185)


# ---- templates ----

def rt(size=None, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    f = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "anchoredPosition": list(pos)}
    if size is not None:
        f["sizeDelta"] = list(size)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rt(inset, pos, (0, 0), (1, 1))


def image(sprite=None, color=None, raycast=False):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = list(color)
    return {"type": "Image", "fields": f}


def doc(name, components, children=()):
    return {"name": name, "root": {"name": name, "components": components, "children": list(children)}}


def card_template():
    return doc("StoryMemoryMatchCard", [rt(CARD), {"type": "StoryMemoryMatch.Card", "fields": {
        "rectTransform": "", "_graphicsContainer": "Graphics", "_frontImage": "Graphics/Front",
        "_backImage": "Graphics/Back", "_button": "Graphics/Back"}}], [
        {"name": "Graphics", "components": [stretch()], "children": [
            {"name": "Back", "components": [stretch(), image(None, None, True),
                                            {"type": "Button", "fields": {"transition": "None"}}]},
            {"name": "Front", "components": [stretch((-14, -14)), image(None, (1, 1, 1, 0))]}]}])


def slot_template():
    return doc("StoryMemoryMatchDrawerSlot", [rt(SLOT), image(), {"type": "StoryMemoryMatch.DrawerSlot", "fields": {
        "cardImageRectTransform": "Picture", "_slotImage": "", "_cardImage": "Picture",
        "_cardShadowImage": "Shadow"}}], [
        {"name": "Shadow", "components": [stretch((-20, -20), (6, -6)), image(None, (0, 0, 0, 0))]},
        {"name": "Picture", "components": [stretch((-20, -20)), image(None, (0, 0, 0, 0))]}])


def drawer_template(rtl):
    name = "StoryMemoryMatchCardDrawerRtl" if rtl else "StoryMemoryMatchCardDrawer"
    side = 0 if rtl else 1
    width = 430
    handle_x = (width / 2 - 40) * (1 if rtl else -1)
    fields = {"_scrollRectStartValue": [0, 1], "pivotXWhenShowing": 0 if rtl else 1,
              "pivotXWhenHidden": 0.85 if rtl else 0.15, "openWithSwipeRight": bool(rtl),
              "_rectTransform": "", "_fingerSwipeLeft": "SwipeLeft", "_fingerSwipeRight": "SwipeRight",
              "_drawerSlotContainer": "Scroll/Viewport/Slots", "_scrollRect": "Scroll", "_drawerButton": "Toggle",
              "_drawerBackground": ""}
    return doc(name, [rt((width, -170), (0, -50), (side, 0), (side, 1), (0.85 if rtl else 0.15, 0.5)),
                      image(None, None, True), {"type": "StoryMemoryMatch.CardDrawer", "fields": fields}], [
        {"name": "Toggle", "components": [rt((64, 180), (handle_x, 0)), image(None, (1, 1, 1, 0.35), True),
                                          {"type": "Button", "fields": {"transition": "None"}}]},
        {"name": "Scroll", "components": [stretch((-150, -40), (-35 if rtl else 35, 0)),
                                          {"type": "ScrollRect", "fields": {"content": "Scroll/Viewport/Slots",
                                                                            "viewport": "Scroll/Viewport",
                                                                            "horizontal": False, "vertical": True}}],
         "children": [{"name": "Viewport", "components": [stretch(), image(None, (1, 1, 1, 0.01), True),
                                                          {"type": "Mask", "fields": {"showMaskGraphic": False}}],
                       "children": [{"name": "Slots", "components": [
                           rt((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                           {"type": "GridLayoutGroup", "fields": {"cellSize": list(SLOT), "spacing": [14, 14],
                                                                  "constraint": "FixedColumnCount", "constraintCount": 2,
                                                                  "childAlignment": "UpperCenter"}},
                           {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}]}]},
        {"name": "SwipeLeft", "components": [{"type": "SwipeDetector", "fields": {"direction": "Left"}}]},
        {"name": "SwipeRight", "components": [{"type": "SwipeDetector", "fields": {"direction": "Right"}}]}])


def copy_template():
    return doc("StoryMemoryMatchCardToDrawerSlotAnimated", [
        rt(CARD), image(), {"type": "StoryMemoryMatch.CardToDrawerSlotAnimated", "fields": {
            "_centerOffset": [150, 0, 0], "rectTransform": "", "_frontImage": ""}}])


def line(kind, spacing):
    return {"type": kind, "fields": {"spacing": spacing, "childAlignment": "MiddleCenter", "childControlWidth": False,
                                     "childControlHeight": False, "childForceExpandWidth": False,
                                     "childForceExpandHeight": False}}


def ending_templates():
    controller = doc("StoryMemoryMatchEndingSequenceController", [
        stretch(), {"type": "StoryMemoryMatch.EndingSequenceController", "fields": {
            "_groupsInEachRow": [3, 3, 2, 2], "_groupSize": 2, "_endingSequenceRowContainer": "Rows"}}], [
        {"name": "Rows", "components": [rt((1800, 900), (0, -30)), line("VerticalLayoutGroup", 16)]}])
    row = doc("StoryMemoryMatchEndingSequenceRow", [rt((1800, 190)), line("HorizontalLayoutGroup", 60), {
        "type": "StoryMemoryMatch.EndingSequenceRow", "fields": {"_delayBetweenGroups": 0.25,
                                                                 "_endingSequenceCardGroupContainer": ""}}])
    group = doc("StoryMemoryMatchEndingSequenceGroup", [rt((290, 190)), line("HorizontalLayoutGroup", 12), {
        "type": "StoryMemoryMatch.EndingSequenceGroup", "fields": {"_cardMovementAnimationDuration": 0.25,
                                                                   "_delayBetweenCards": 0.1,
                                                                   "_endingCardContainer": ""}}])
    card = doc("StoryMemoryMatchEndingSequenceCard", [rt((138, 170)), {
        "type": "StoryMemoryMatch.EndingSequenceCard", "fields": {"_offset": [0, -900, 0], "_cardImage": "Graphic",
                                                                  "_graphicRectTransform": "Graphic"}}], [
        {"name": "Graphic", "components": [stretch(), image()]}])
    return [controller, row, group, card]


def prefab(name, ltr, rtl=None):
    if rtl is None:
        return {"name": name, "variants": [{"layout": "Any", "template": ltr}]}
    return {"name": name, "variants": [{"layout": "LeftToRight", "template": ltr},
                                       {"layout": "RightToLeft", "template": rtl}]}


def scene_template():
    prefabs = [prefab("StoryMemoryMatchCard", "memorymatch/StoryMemoryMatchCard"),
               prefab("StoryMemoryMatchCardDrawer", "memorymatch/StoryMemoryMatchCardDrawer",
                      "memorymatch/StoryMemoryMatchCardDrawerRtl"),
               prefab("StoryMemoryMatchDrawerSlot", "memorymatch/StoryMemoryMatchDrawerSlot"),
               prefab("StoryMemoryMatchCardToDrawerSlotAnimated", "memorymatch/StoryMemoryMatchCardToDrawerSlotAnimated")]
    for piece in ("Controller", "Row", "Group", "Card"):
        prefabs.append(prefab("StoryMemoryMatchEndingSequence" + piece,
                              "memorymatch/StoryMemoryMatchEndingSequence" + piece))
    sounds = [{"name": name, "clip": clip} for name, clip, _ in EFFECTS]
    sounds += [{"name": "Undo", "clip": "activity_undo"}, {"name": "Redo", "clip": "activity_redo"}]
    background = {"name": "Background", "components": [stretch(), {"type": "BackgroundImagePair", "fields": {
        "_canvasRectTransform": "Canvas/Background", "_containerRectTransform": "Canvas/Background/Pair",
        "_leftRectTransform": "Canvas/Background/Pair/Left", "_rightRectTransform": "Canvas/Background/Pair/Right",
        "_leftImage": "Canvas/Background/Pair/Left", "_rightImage": "Canvas/Background/Pair/Right"}}],
        "children": [{"name": "Pair", "components": [rt((0, 0))], "children": [
            {"name": "Left", "components": [rt((640, 600), (-320, 0)), image()]},
            {"name": "Right", "components": [rt((640, 600), (320, 0)), image()]}]}]}
    board = {"name": "Board", "components": [rt((1500, 900), (-120, -40))], "children": [
        {"name": "Cards", "components": [stretch(), {"type": "GridLayoutGroup", "fields": {
            "cellSize": list(CARD), "spacing": [26, 22], "constraint": "FixedColumnCount", "constraintCount": 4,
            "childAlignment": "MiddleCenter"}}]}]}
    return doc("StoryMemoryMatch", [
        {"type": "PrefabCacher", "fields": {"prefabs": prefabs}},
        {"type": "SoundCacher", "fields": {"clips": sounds}},
        {"type": "StoryMemoryMatchController", "fields": {
            "_cardContainer": "Canvas/Board/Cards", "_cardGridLayoutGroup": "Canvas/Board/Cards",
            "_cardDrawerContainer": "Canvas/Drawer", "_canvasGroupBehindFlyingCards": "Canvas/Dim",
            "_cardFlyingCanvasRectTransform": "Canvas/Flying", "_menuContainer": "Canvas/Menu",
            "_backgroundImagePair": "Canvas/Background"}}], [
        {"name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2340, 1080],
                                                "matchWidthOrHeight": 1}},
            {"type": "GraphicRaycaster"}],
         "children": [background, board,
                      {"name": "Drawer", "components": [stretch()]},
                      {"name": "Dim", "components": [stretch(), image(None, (0.05, 0.03, 0.12, 0.55)),
                                                     {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False,
                                                                                        "interactable": False}}]},
                      {"name": "Flying", "components": [stretch()]},
                      {"name": "Menu", "components": [stretch()]}]}])


# ---- pictures ----

PAIR_COLOURS = [(230, 60, 70), (40, 120, 220), (250, 180, 20), (40, 160, 90), (150, 70, 200),
                (240, 120, 30), (20, 170, 190), (220, 70, 160), (110, 80, 40), (90, 90, 100)]


def shape_test(kind, cx, cy, r):
    if kind == 0:
        return star(cx, cy, r, r * 0.45)
    if kind == 1:  # heart
        return lambda x, y: ((x - cx) / r) ** 2 + ((cy - y + r * 0.2) / r - math.sqrt(abs((x - cx) / r))) ** 2 <= 0.9
    if kind == 2:  # sun
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= (r * 0.6) ** 2 or (
            (x - cx) ** 2 + (y - cy) ** 2 <= r * r and int((math.atan2(y - cy, x - cx) + 7) * 8 / math.pi) % 2 == 0)
    if kind == 3:  # tree
        return lambda x, y: in_poly(x, y, [(cx, cy - r), (cx - r * 0.8, cy + r * 0.4), (cx + r * 0.8, cy + r * 0.4)]) or (
            abs(x - cx) < r * 0.15 and cy + r * 0.4 <= y < cy + r)
    if kind == 4:  # moon
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r and (x - cx - r * 0.45) ** 2 + (y - cy + r * 0.2) ** 2 > (r * 0.8) ** 2
    if kind == 5:  # fish
        return lambda x, y: ((x - cx + r * 0.2) / (r * 0.8)) ** 2 + ((y - cy) / (r * 0.5)) ** 2 <= 1 or in_poly(
            x, y, [(cx + r * 0.4, cy), (cx + r, cy - r * 0.5), (cx + r, cy + r * 0.5)])
    if kind == 6:  # drop
        return lambda x, y: (x - cx) ** 2 + (y - cy - r * 0.3) ** 2 <= (r * 0.65) ** 2 or in_poly(
            x, y, [(cx, cy - r), (cx - r * 0.6, cy + r * 0.2), (cx + r * 0.6, cy + r * 0.2)])
    if kind == 7:  # flower
        return lambda x, y: any((x - cx - r * 0.55 * math.cos(k * 1.2566)) ** 2 + (y - cy - r * 0.55 * math.sin(k * 1.2566)) ** 2
                                <= (r * 0.42) ** 2 for k in range(5))
    if kind == 8:  # house
        return lambda x, y: in_poly(x, y, [(cx, cy - r), (cx - r, cy - r * 0.1), (cx + r, cy - r * 0.1)]) or (
            abs(x - cx) < r * 0.7 and cy - r * 0.1 <= y < cy + r * 0.8)
    return lambda x, y: abs(x - cx) + abs(y - cy) <= r  # diamond


def face(story, pair):
    w, h = 120, 148
    c = Canvas(w, h)
    tint = (story * 37) % 60
    c.shape(lambda x, y: rounded(x, y, 1, 1, w - 1, h - 1, 14), (255, 255, 255, 255))
    c.shape(lambda x, y: rounded(x, y, 6, 6, w - 6, h - 6, 10), (250 - tint // 3, 246, 236 - tint // 2, 255))
    colour = PAIR_COLOURS[pair] + (255,)
    c.shape(shape_test(pair, w / 2, h / 2 - 6, 38), (40, 30, 50, 255))
    c.shape(shape_test(pair, w / 2, h / 2 - 6, 34), colour)
    # The story's number in dots along the bottom, so every story's faces differ.
    dots = 1 + (story // 4) % 5
    for k in range(dots):
        cx = w / 2 + (k - (dots - 1) / 2) * 12
        c.shape(circle(cx, h - 16, 4), (90, 80, 120, 255))
    return c


def background_half(story, right):
    w, h = 160, 150
    sky = [(150, 200, 240), (245, 200, 170), (190, 170, 235), (160, 220, 200)][(story // 4) % 4]
    c = Canvas(w, h, sky + (255,))
    c.shape(lambda x, y: y > 100 + 12 * math.sin((x + (w if right else 0)) / 30.0), (110, 170, 90, 255))
    if not right:
        c.shape(circle(40, 36, 16), (255, 220, 90, 255))
    else:
        for cx, cy in ((50, 40), (70, 34), (90, 42)):
            c.shape(circle(cx, cy, 14), (255, 255, 255, 235))
    return c


def save(canvas, folder, name):
    write_png(os.path.join(folder, name + ".png"), canvas.w, canvas.h, lambda x, y: canvas.px[y][x])


def write_common(builtin):
    folder = os.path.join(builtin, "memory_match_common")
    os.makedirs(folder, exist_ok=True)
    drawer = Canvas(86, 120)
    drawer.shape(lambda x, y: rounded(x, y, 0, 0, 86, 120, 18), (90, 60, 130, 255))
    drawer.shape(lambda x, y: rounded(x, y, 4, 4, 82, 116, 15), (130, 95, 180, 255))
    save(drawer, folder, "memory_match_drawer")
    slot = Canvas(75, 92)
    slot.shape(lambda x, y: rounded(x, y, 0, 0, 75, 92, 10), (255, 255, 255, 120))
    slot.shape(lambda x, y: rounded(x, y, 4, 4, 71, 88, 7), (80, 55, 120, 200))
    save(slot, folder, "memory_match_slot")
    back = Canvas(120, 148)
    back.shape(lambda x, y: rounded(x, y, 1, 1, 119, 147, 14), (255, 255, 255, 255))
    back.shape(lambda x, y: rounded(x, y, 7, 7, 113, 141, 10), (70, 110, 200, 255))
    back.shape(lambda x, y: int((x + y) / 12) % 2 == 0 and rounded(x, y, 14, 14, 106, 134, 8), (95, 140, 230, 255))
    back.shape(star(60, 74, 26, 11), (255, 230, 120, 255))
    save(back, folder, "memory_match_card_back")
    write_json(os.path.join(folder, "bundle.json"), {"assets": {}})


def write_stories(builtin):
    for story in MEMORY_STORIES:
        folder = os.path.join(builtin, "memory_match_story%d" % story)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        cards = []
        for pair in range(10):
            name = "story%d_memory_%d" % (story, pair)
            save(face(story, pair), folder, name)
            cards.append({"image": name, "index": pair, "level": LEVELS[pair]})
            cards.append({"image": name, "index": pair, "level": LEVELS[pair]})
        left, right = "story%d_memory_left" % story, "story%d_memory_right" % story
        save(background_half(story, False), folder, left)
        save(background_half(story, True), folder, right)
        write_json(os.path.join(folder, "memory_match_story%d.json" % story), {
            "story": "story%d" % story, "background_images": {"left": left, "right": right},
            "drawer_image": "memory_match_drawer", "slot_image": "memory_match_slot", "background_music": MUSIC,
            "card_background": "memory_match_card_back", "cards": cards})
        write_json(os.path.join(folder, "bundle.json"), {"dependencies": ["memory_match_common"], "assets": {}})


def write_audio(builtin, audio_tool):
    folder = os.path.join(builtin, "memory_match_audio")
    os.makedirs(folder, exist_ok=True)
    for _, clip, args in EFFECTS:
        subprocess.run([audio_tool, folder, "effect", clip] + args, check=True)
    subprocess.run([audio_tool, folder, "music", MUSIC, "E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5"], check=True)
    write_json(os.path.join(folder, "bundle.json"), {"assets": {MUSIC + ".ogg": {"type": "audio", "streamed": True}}})


def write_all(root, audio_tool):
    resources = os.path.join(root, "resources", "memorymatch")
    os.makedirs(resources, exist_ok=True)
    documents = [card_template(), slot_template(), drawer_template(False), drawer_template(True), copy_template(),
                 scene_template()] + ending_templates()
    for document in documents:
        write_json(os.path.join(resources, document["name"] + ".json"), document)
    builtin = os.path.join(root, "content", "builtin")
    write_common(builtin)
    write_stories(builtin)
    write_audio(builtin, audio_tool)

