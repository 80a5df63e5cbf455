"""Story characters for the sample stories: one sprite sheet of parts drawn from simple
shapes, a skeleton document per character (the format of docs/skeleton-format.md), the
animators' "ctr_" design files, the clip documents of clip-animated objects and the sounds
their entries play. Everything goes into one bundle, content/builtin/story_characters/.
"""
import json
import math
import os
import subprocess

from . import draw

SHEET = "StoryCharacters"
SHEET_SIZE = (512, 256)

# Parts on the sheet: name -> (x, y, width, height, painter). Painters draw into the
# part's box given its top-left corner.


def _ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def _paint_ellipse(color, inset=1):
    def paint(canvas, x, y, w, h):
        canvas.fill(_ellipse(x + w / 2, y + h / 2, w / 2 - inset, h / 2 - inset), color, (x, y, x + w, y + h))
    return paint


def _paint_circle_with_eye(color, eye=(40, 30, 30, 255), eye_at=(0.68, 0.38)):
    def paint(canvas, x, y, w, h):
        r = min(w, h) / 2 - 1
        canvas.fill(draw.circle(x + w / 2, y + h / 2, r), color, (x, y, x + w, y + h))
        canvas.fill(draw.circle(x + w * eye_at[0], y + h * eye_at[1], max(2, r * 0.14)), eye, (x, y, x + w, y + h))
    return paint


def _paint_rect(color, radius=4):
    def paint(canvas, x, y, w, h):
        canvas.fill(draw.rounded_rect(x + 1, y + 1, x + w - 1, y + h - 1, radius), color, (x, y, x + w, y + h))
    return paint


def _paint_triangle(color):
    def paint(canvas, x, y, w, h):
        canvas.fill(draw.polygon([(x + 1, y + 1), (x + w - 1, y + h / 2), (x + 1, y + h - 1)]), color,
                    (x, y, x + w, y + h))
    return paint


def _paint_fleece(color):
    def paint(canvas, x, y, w, h):
        for i in range(5):
            cx = x + w * (0.18 + 0.16 * i)
            canvas.fill(draw.circle(cx, y + h * 0.42, h * 0.3), color, (x, y, x + w, y + h))
            canvas.fill(draw.circle(cx + w * 0.08, y + h * 0.62, h * 0.28), color, (x, y, x + w, y + h))
    return paint


def _paint_planet(color, ring=False):
    def paint(canvas, x, y, w, h):
        canvas.fill(draw.circle(x + w / 2, y + h / 2, w / 2 - 6), color, (x, y, x + w, y + h))
        shade = tuple(max(0, c - 40) for c in color[:3]) + (255,)
        canvas.fill(draw.circle(x + w * 0.62, y + h * 0.62, w * 0.12), shade, (x, y, x + w, y + h))
        if ring:
            canvas.fill(draw.ring(x + w / 2, y + h / 2, w / 2 - 4, w / 2 - 1), (240, 220, 160, 255), (x, y, x + w, y + h))
    return paint


PLANETS = [
    ("earth", (60, 130, 220, 255), False), ("mars", (210, 90, 50, 255), False),
    ("jupiter", (220, 170, 120, 255), False), ("saturn", (230, 200, 120, 255), True),
    ("uranus", (140, 220, 230, 255), False), ("neptune", (60, 80, 200, 255), False),
    ("mercury", (160, 160, 160, 255), False), ("venus", (235, 210, 150, 255), False),
]

PARTS = {
    "hen_body": (0, 0, 120, 90, _paint_ellipse((214, 140, 70, 255))),
    "hen_head": (120, 0, 60, 60, _paint_circle_with_eye((226, 156, 86, 255))),
    "hen_wing": (180, 0, 70, 40, _paint_ellipse((170, 100, 50, 255))),
    "hen_leg": (250, 0, 16, 50, _paint_rect((240, 190, 40, 255), 3)),
    "hen_beak": (266, 0, 24, 18, _paint_triangle((250, 200, 40, 255))),
    "hen_comb": (290, 0, 30, 20, _paint_ellipse((220, 40, 40, 255))),
    "lamb_body": (0, 100, 130, 90, _paint_fleece((246, 244, 236, 255))),
    "lamb_head": (130, 100, 50, 56, _paint_circle_with_eye((70, 60, 60, 255), (250, 250, 250, 255))),
    "lamb_leg": (180, 100, 14, 50, _paint_rect((60, 50, 50, 255), 3)),
    "lamb_ear": (194, 100, 26, 14, _paint_ellipse((90, 75, 75, 255))),
    "bird_body": (230, 100, 60, 40, _paint_circle_with_eye((70, 120, 220, 255), eye_at=(0.78, 0.35))),
    "bird_wing": (290, 100, 50, 26, _paint_ellipse((40, 80, 180, 255))),
    "bird_beak": (340, 100, 14, 10, _paint_triangle((250, 180, 40, 255))),
    "dove_body": (360, 100, 70, 44, _paint_circle_with_eye((245, 245, 250, 255), eye_at=(0.8, 0.35))),
    "dove_wing": (430, 100, 56, 28, _paint_ellipse((215, 220, 235, 255))),
}
for index, (name, color, ring) in enumerate(PLANETS):
    PARTS["planet_" + name] = (index * 64, 192, 64, 64, _paint_planet(color, ring))


def _sheet():
    canvas = draw.Canvas(*SHEET_SIZE)
    for x, y, w, h, paint in PARTS.values():
        paint(canvas, x, y, w, h)
    return canvas


def _attachment(part, **place):
    x, y, w, h, _ = PARTS[part]
    entry = {"name": part, "region": [x, y, w, h]}
    entry.update(place)
    return entry


def _skeleton(bones, slots, attachments, animations, mix=None):
    doc = {"format": "marivel-skeleton", "version": 1, "sheet": SHEET, "bones": bones, "slots": slots,
           "attachments": attachments, "animations": animations}
    if mix:
        doc["mix"] = mix
    return doc


def _rotate(*keys):
    return {"rotate": [{"time": t, "angle": a} for t, a in keys]}


def _hen():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 70},
             {"name": "legL", "parent": "root", "x": -22, "y": 28}, {"name": "legR", "parent": "root", "x": 22, "y": 28},
             {"name": "wing", "parent": "body", "x": -10, "y": 4},
             {"name": "head", "parent": "body", "x": 52, "y": 48}, {"name": "beak", "parent": "head", "x": 32, "y": 0}]
    slots = [{"name": "legL", "bone": "legL", "attachment": "hen_leg"}, {"name": "legR", "bone": "legR", "attachment": "hen_leg"},
             {"name": "body", "bone": "body", "attachment": "hen_body"}, {"name": "wing", "bone": "wing", "attachment": "hen_wing"},
             {"name": "comb", "bone": "head", "attachment": "hen_comb"}, {"name": "head", "bone": "head", "attachment": "hen_head"},
             {"name": "beak", "bone": "beak", "attachment": "hen_beak"}]
    attachments = [_attachment("hen_body"), _attachment("hen_head"), _attachment("hen_wing", x=-6),
                   _attachment("hen_leg", y=-4), _attachment("hen_beak", x=6), _attachment("hen_comb", x=-4, y=30)]
    animations = [
        {"name": "idle", "duration": 1.5,
         "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.75, "x": 0, "y": 4, "curve": [0.4, 0, 0.6, 1]},
                                           {"time": 1.5, "x": 0, "y": 0}]},
                   "head": _rotate((0, 0), (0.75, 6), (1.5, 0))}},
        {"name": "peck", "duration": 0.8,
         "bones": {"head": _rotate((0, 0), (0.25, -40), (0.4, -40), (0.8, 0)),
                   "body": _rotate((0, 0), (0.25, -12), (0.8, 0))}},
        {"name": "flap", "duration": 1.0,
         "bones": {"wing": _rotate((0, 0), (0.25, 55), (0.5, 0), (0.75, 55), (1.0, 0)),
                   "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 24}, {"time": 1, "x": 0, "y": 0}]}},
         "events": [{"time": 0.25, "name": "flap"}]},
        {"name": "cluck", "duration": 0.6,
         "bones": {"head": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.15, "y": 1.15}, {"time": 0.6, "x": 1, "y": 1}]},
                   "beak": _rotate((0, 0), (0.1, 20), (0.2, 0), (0.3, 20), (0.4, 0))},
         "slots": {"comb": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.3, "color": "#ff8080ff"},
                                      {"time": 0.6, "color": "#ffffffff"}]}}},
    ]
    return _skeleton(bones, slots, attachments, animations, [{"from": "idle", "to": "peck", "duration": 0.1}])


def _lamb(tint):
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 62},
             {"name": "legF", "parent": "root", "x": 34, "y": 24}, {"name": "legB", "parent": "root", "x": -34, "y": 24},
             {"name": "head", "parent": "body", "x": 64, "y": 22}, {"name": "ear", "parent": "head", "x": -14, "y": 20}]
    slots = [{"name": "legB", "bone": "legB", "attachment": "lamb_leg"}, {"name": "legF", "bone": "legF", "attachment": "lamb_leg"},
             {"name": "body", "bone": "body", "color": tint, "attachment": "lamb_body"},
             {"name": "head", "bone": "head", "attachment": "lamb_head"}, {"name": "ear", "bone": "ear", "attachment": "lamb_ear"}]
    attachments = [_attachment("lamb_body"), _attachment("lamb_head"), _attachment("lamb_leg", y=-2),
                   _attachment("lamb_ear", rotation=30)]
    animations = [
        {"name": "idle", "duration": 2, "bones": {"head": _rotate((0, 0), (1, -6), (2, 0)), "ear": _rotate((0, 0), (1, 15), (2, 0))}},
        {"name": "hop", "duration": 0.9,
         "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.45, "x": 0, "y": 60, "curve": [0.2, 0.8, 0.6, 1]},
                                           {"time": 0.9, "x": 0, "y": 0}]},
                   "legF": _rotate((0, 0), (0.45, 30), (0.9, 0)), "legB": _rotate((0, 0), (0.45, -30), (0.9, 0))}},
        {"name": "baa", "duration": 0.8, "bones": {"head": _rotate((0, 0), (0.2, 18), (0.6, 18), (0.8, 0))}},
    ]
    return _skeleton(bones, slots, attachments, animations)


def _bird(part_prefix):
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 20},
             {"name": "wing", "parent": "body", "x": -6, "y": 8}, {"name": "beak", "parent": "body", "x": 34, "y": 4}]
    slots = [{"name": "body", "bone": "body", "attachment": part_prefix + "_body"},
             {"name": "wing", "bone": "wing", "attachment": part_prefix + "_wing"}]
    attachments = [_attachment(part_prefix + "_body"), _attachment(part_prefix + "_wing", x=-4)]
    if part_prefix == "bird":
        slots.append({"name": "beak", "bone": "beak", "attachment": "bird_beak"})
        attachments.append(_attachment("bird_beak"))
    animations = [
        {"name": "idle", "duration": 1.2, "bones": {"wing": _rotate((0, 0), (0.6, 10), (1.2, 0))}},
        {"name": "fly", "duration": 1.2,
         "bones": {"wing": _rotate((0, 0), (0.15, 60), (0.3, -20), (0.45, 60), (0.6, -20), (0.75, 60), (0.9, -20), (1.2, 0)),
                   "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 900, "y": 260,
                                                                          "curve": [0.5, 0, 1, 1]}]}}},
        {"name": "coo", "duration": 0.7, "bones": {"body": _rotate((0, 0), (0.2, 10), (0.5, -6), (0.7, 0))}},
    ]
    return _skeleton(bones, slots, attachments, animations)


def _planet(name):
    bones = [{"name": "root"}, {"name": "planet", "parent": "root"}]
    slots = [{"name": "planet", "bone": "planet", "attachment": "planet_" + name}]
    attachments = [_attachment("planet_" + name, width=96, height=96)]
    animations = [
        {"name": "idle", "duration": 4, "bones": {"planet": _rotate((0, 0), (4, 360))}},
        {"name": "tap", "duration": 0.8,
         "bones": {"planet": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.5, "y": 1.5, "curve": [0.3, 0, 0.4, 1]},
                                        {"time": 0.8, "x": 1, "y": 1}]}}},
    ]
    return _skeleton(bones, slots, attachments, animations)


def _entry(name, clip, loop=False, next_anim=None, **extra):
    entry = {"name": name, "anim_name": clip, "loop": loop}
    if next_anim is not None:
        entry["next_anim"] = next_anim
    entry.update(extra)
    return entry


def _design_files():
    idle = _entry("idle", "idle", loop=True)
    return {
        # A sequenced character: taps walk peck, flap, cluck; the flap plays its sound at frame 8.
        "ctr_story1_hen": {"start_anim": "idle", "touch_anim_sequence": ["peck", "flap", "cluck"], "animation_list": [
            idle, _entry("peck", "peck", next_anim="idle"),
            _entry("flap", "flap", next_anim="idle",
                   sound_effects=[{"sound_file": "anim_effect_story1_hen_flap", "start_keyframe": 8, "stop_keyframe": 30}]),
            _entry("cluck", "cluck", next_anim="idle", sound_effects=[{"sound_file": "anim_effect_story1_hen_cluck",
                                                                        "start_keyframe": 0}])]},
        # A linked pair: a tap on the lamb makes the ewe answer.
        "ctr_story1_lamb": {"animation_list": [idle, _entry("tap", "hop", next_anim="idle")]},
        "ctr_story1_ewe": {"animation_list": [idle, _entry("tap", "baa", next_anim="idle")]},
        # A bird that flies off and comes back in from the left.
        "ctr_story41_bird": {"animation_list": [idle, _entry("tap", "fly", next_anim="idle")]},
        # Planets: a tap pulses the planet and it turns on.
        "ctr_story41_planet": {"animation_list": [idle, _entry("tap", "tap", next_anim="idle")]},
        # A clip-animated sun: a tap spins it once, then it sways again.
        "ctr_story1_sun": {"start_anim": "sway", "animation_list": [
            _entry("sway", "sway", loop=True), _entry("tap", "spin", next_anim="sway")]},
    }


def _clips():
    return {
        "clip_story1_sun_sway": {"name": "sway", "wrapMode": "PingPong", "length": 2,
                                 "curves": [{"path": "", "property": "rotation.z", "curve": {"keys": [[0, -6], [2, 6]]}}]},
        "clip_story1_sun_spin": {"name": "spin", "wrapMode": "Once", "length": 1.2,
                                 "curves": [{"path": "", "property": "rotation.z",
                                             "curve": {"keys": [[0, 0, 0, 0], [1.2, 360, 0, 0]]}},
                                            {"path": "", "property": "scale.x", "curve": {"keys": [[0, 1], [0.6, 1.3], [1.2, 1]]}},
                                            {"path": "", "property": "scale.y", "curve": {"keys": [[0, 1], [0.6, 1.3], [1.2, 1]]}}]},
    }


def skeleton_documents():
    docs = {"skeleton_hen": _hen(), "skeleton_lamb": _lamb("#ffffffff"), "skeleton_ewe": _lamb("#e8ded0ff"),
            "skeleton_bird": _bird("bird"), "skeleton_dove": _bird("dove")}
    for name, _, _ in PLANETS:
        docs["skeleton_planet_" + name] = _planet(name)
    return docs


def _sun_and_lamps(folder):
    sun = draw.Canvas(160, 160)
    for i in range(12):
        a = math.radians(i * 30)
        sun.fill(draw.thick_line(80 + 46 * math.cos(a), 80 + 46 * math.sin(a), 80 + 74 * math.cos(a), 80 + 74 * math.sin(a), 10),
                 (250, 190, 40, 255))
    sun.fill(draw.circle(80, 80, 44), (252, 214, 60, 255))
    sun.save(os.path.join(folder, "story1_sun.png"))
    for state, glass in (("on", (255, 236, 120, 255)), ("off", (120, 120, 140, 255))):
        lamp = draw.Canvas(120, 180)
        if state == "on":
            lamp.fill(draw.circle(60, 62, 56), (255, 240, 160, 110))
        lamp.fill(draw.circle(60, 62, 36), glass)
        lamp.fill(draw.rounded_rect(40, 96, 80, 150, 6), (110, 80, 50, 255))
        lamp.fill(draw.rounded_rect(26, 150, 94, 170, 6), (80, 60, 40, 255))
        lamp.save(os.path.join(folder, "story1_lamp_" + state + ".png"))


def _write_json(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write("\n")


def write_all(builtin, audio_tool):
    """Writes the bundle "story_characters" under `builtin`; sounds through `audio_tool`."""
    folder = os.path.join(builtin, "story_characters")
    os.makedirs(folder, exist_ok=True)
    _sheet().save(os.path.join(folder, SHEET + ".png"))
    _sun_and_lamps(folder)
    for key, doc in skeleton_documents().items():
        _write_json(os.path.join(folder, key + ".json"), doc)
    for key, doc in _design_files().items():
        _write_json(os.path.join(folder, key + ".json"), doc)
    for key, doc in _clips().items():
        _write_json(os.path.join(folder, key + ".json"), doc)
    sounds = {"anim_effect_story1_hen_flap": ["G5", "D5"], "anim_effect_story1_hen_cluck": ["C6"],
              "anim_effect_story1_lamp": ["E6"]}
    for name, notes in sounds.items():
        subprocess.run([audio_tool, folder, "music", name] + notes, check=True)
    assets = {SHEET + ".png": {"type": "texture"}}
    for story in (1, 41):
        template = "StoryCharactersPreview%d.json" % story
        _write_json(os.path.join(folder, template), preview_template(story))
        assets[template] = {"type": "template"}
    _write_json(os.path.join(folder, "bundle.json"), {"assets": assets})


# Template nodes of the animated objects of the sample stories' animated pages, placed under the
# page art object at `art` (an object path of the page template). Each tap area is a clear
# image with a button bound to its animator's tap.


def _tap_area(target, component, operation, size, pivot=(0.5, 0)):
    return [{"type": "Image", "fields": {"color": "#ffffff00"}},
            {"type": "Button", "fields": {"transition": "None", "onClick": [
                {"target": target, "type": component, "operation": operation}]}},
            {"type": "RectTransform", "fields": {"sizeDelta": list(size), "pivot": list(pivot)}}]


def _skeletal(art, name, skeleton, position, size, design=None, embedded=None, **fields):
    path = art + "/" + name
    controller = {"_skeletonAnimation": path, "doDebugs": True}
    if design:
        controller["_ctrJsonFile"] = design
    if embedded:
        controller["_skeletonAnimatorDesignData"] = embedded
    controller.update(fields)
    components = [{"type": "RectTransform", "fields": {"anchoredPosition": list(position)}},
                  {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": skeleton}},
                  {"type": "SkeletonGraphic"},
                  {"type": "SkeletonAnimatorController", "fields": controller}]
    area = _tap_area(path, "SkeletonAnimatorController", "TapAnimation", size)
    components[0]["fields"].update(area[2]["fields"])
    return {"name": name, "components": components + area[:2]}


def _dove_record():
    # An embedded record, as the editor saves it: marked initialised, with an editor-only
    # random choice of what follows the tap.
    return {"_initialized": True, "start_anim": "idle", "animationDesignDataList": [
        {"name": "idle", "clipName": "idle", "loop": True},
        {"name": "tap", "clipName": "coo", "nextFromList": True, "nextADDList": ["idle", "fly_short"]},
        {"name": "fly_short", "clipName": "coo", "nextADDSingle": "idle"}]}


def page_characters(story, page, art):
    """The animated objects of a story page, as template nodes under the object at `art`."""
    if story == 1 and page == 2:
        lamp = art + "/Lamp"
        sun = art + "/Sun"
        return [
            _skeletal(art, "Hen", "skeleton_hen", (-620, -360), (240, 240), design="ctr_story1_hen"),
            _skeletal(art, "Lamb", "skeleton_lamb", (-160, -380), (240, 200), design="ctr_story1_lamb",
                      linkedSkeletonAnimations=[art + "/Ewe"]),
            _skeletal(art, "Ewe", "skeleton_ewe", (120, -380), (240, 200), design="ctr_story1_ewe"),
            _skeletal(art, "Dove", "skeleton_dove", (420, 120), (160, 120), embedded=_dove_record()),
            {"name": "Sun", "components": [
                {"type": "RectTransform", "fields": {"anchoredPosition": [640, 330], "sizeDelta": [160, 160]}},
                {"type": "Image", "fields": {"sprite": "story1_sun"}},
                {"type": "Animation", "fields": {"clipAssets": ["clip_story1_sun_sway", "clip_story1_sun_spin"],
                                                  "playAutomatically": False}},
                {"type": "AnimationRandomizer", "fields": {"myAnimation": sun, "animationClip": "sway", "setSpeed": True,
                                                           "minSpeed": 0.8, "maxSpeed": 1.25, "setTime": True,
                                                           "minNormalizedTime": 0, "maxNormalizedTime": 1}},
                {"type": "ClipAnimatorController", "fields": {"_animationComponent": sun, "_ctrJsonFile": "ctr_story1_sun",
                                                              "doDebugs": True}},
                {"type": "Button", "fields": {"transition": "None", "onClick": [
                    {"target": sun, "type": "ClipAnimatorController", "operation": "TapAnimation"}]}}]},
            {"name": "Lamp", "components": [
                {"type": "RectTransform", "fields": {"anchoredPosition": [860, -300], "sizeDelta": [120, 180]}},
                {"type": "Image", "fields": {"color": "#ffffff00"}},
                {"type": "ImageToggle", "fields": {"gameObjects": [lamp + "/On", lamp + "/Off"],
                                                   "soundFile": "anim_effect_story1_lamp"}},
                {"type": "Button", "fields": {"transition": "None", "onClick": [
                    {"target": lamp, "type": "ImageToggle", "operation": "ToggleImages"}]}}],
             "children": [
                {"name": "On", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 180]}},
                                              {"type": "Image", "fields": {"sprite": "story1_lamp_on", "raycastTarget": False}}]},
                {"name": "Off", "active": False, "components": [
                    {"type": "RectTransform", "fields": {"sizeDelta": [120, 180]}},
                    {"type": "Image", "fields": {"sprite": "story1_lamp_off", "raycastTarget": False}}]}]},
        ]
    if story == 41 and page == 2:
        planets = art + "/Planets"
        children = []
        fields = {}
        for index, (name, _, _) in enumerate(PLANETS):
            node = _skeletal(planets, name.capitalize(), "skeleton_planet_" + name, (-700 + index * 200, 0), (120, 120),
                             design="ctr_story41_planet")
            node["components"] = [c for c in node["components"] if c["type"] not in ("Image", "Button")]
            node["components"][0]["fields"]["pivot"] = [0.5, 0.5]
            children.append(node)
            fields[name] = planets + "/" + name.capitalize()
        return [
            _skeletal(art, "Bird", "skeleton_bird", (-500, 80), (160, 120), design="ctr_story41_bird",
                      respawnAfter="tap", _respawnFrom=[-1, 0]),
            {"name": "Planets", "components": [
                {"type": "RectTransform", "fields": {"anchoredPosition": [0, 330], "sizeDelta": [1700, 200]}},
                {"type": "PlanetAnimatinHandler", "fields": fields}] +
             _tap_area(planets, "PlanetAnimatinHandler", "NextPlanet", (1700, 200), (0.5, 0.5))[:2],
             "children": children},
        ]
    return []


def preview_template(story):
    """A page-like template holding only the animated objects of a story's animated page."""
    name = "StoryCharactersPreview%d" % story
    art = "Art"
    return {"name": name, "root": {"name": name, "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 50}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}}],
        "children": [{"name": art, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [1920, 1080]}},
            {"type": "Image", "fields": {"color": "#cfe8f6ff", "raycastTarget": False}}],
            "children": page_characters(story, 2, art)}]}}
