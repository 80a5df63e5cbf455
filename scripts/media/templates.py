"""Helpers that build window templates (docs/templates.md) as Python data and write each one
in its left-to-right form and, mirrored, in its right-to-left form."""
import copy
import json
import os
import re

REFERENCE = [1170, 540]


def rect(size=None, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)}
    fields["pivot"] = list(pivot) if pivot else list(anchor if anchor_max is None else (0.5, 0.5))
    if size is not None:
        fields["sizeDelta"] = list(size)
    fields["anchoredPosition"] = list(pos)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return {"type": "RectTransform",
            "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
                       "anchoredPosition": [0, 0]}}


def image(sprite=None, color=(1, 1, 1, 1), raycast=True):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(size, align="MiddleCenter", color=(0.2, 0.14, 0.38, 1), wrap=True, value=""):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": list(color),
                                       "wrap": wrap, "raycastTarget": False}}


def localizer(entry, source="App"):
    return {"type": "JSONLocalizer", "fields": {"localizationSource": source, "entryPath": entry}}


def node(name, *components, children=None, active=True):
    out = {"name": name, "components": list(components)}
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def label(name, entry, size, align="MiddleCenter", color=(0.2, 0.14, 0.38, 1), box=None, pos=(0, 0),
          anchor=(0.5, 0.5), pivot=None):
    transform = stretch() if box is None else rect(box, pos, anchor, pivot=pivot)
    parts = [transform, text(size, align, color)]
    if entry is not None:
        parts.append(localizer(entry))
    return node(name, *parts)


def button(name, entry, size=(220, 66), pos=(0, 0), anchor=(0.5, 0.5), pivot=None, sprite="ui/button",
           pressed="ui/button_pressed", font=26, on_click=None):
    fields = {"transition": "SpriteSwap", "pressedSprite": pressed}
    if on_click:
        fields["onClick"] = on_click
    children = [label("Label", entry, font, color=(1, 1, 1, 1))] if entry is not None else []
    return node(name, rect(size, pos, anchor, pivot=pivot), image(sprite), {"type": "Button", "fields": fields},
                children=children)


def icon_button(name, sprite, pressed=None, size=(64, 64), pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    fields = {"transition": "SpriteSwap" if pressed else "ColorTint"}
    if pressed:
        fields["pressedSprite"] = pressed
    return node(name, rect(size, pos, anchor, pivot=pivot), image(sprite), {"type": "Button", "fields": fields})


def canvas_root(name, component, sorting=500, children=()):
    return {"name": name, "root": {"name": name, "components": [
        {"type": "Canvas", "fields": {"sortingOrder": sorting}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": REFERENCE,
                                            "matchWidthOrHeight": 1.0}},
        component], "children": list(children)}}


def dim_layer(name="DarkBackground"):
    return node(name, stretch(), image("ui/dim"), {"type": "CanvasGroup", "fields": {"alpha": 1.0}})


# Mirroring -------------------------------------------------------------------------------

SWAP_ALIGN = {"Left": "Right", "Right": "Left"}


def mirror_alignment(value):
    for a, b in SWAP_ALIGN.items():
        if value.endswith(a):
            return value[: -len(a)] + b
    return value


def mirror_node(obj, sprites, keep_text=False):
    # A node marked "_ltr" (an e-mail or password field) keeps its texts left to right.
    keep_text = keep_text or obj.get("_ltr", False)
    for component in obj.get("components", []):
        fields = component.get("fields", {})
        kind = component["type"]
        if kind == "RectTransform":
            amin = fields.get("anchorMin", [0.5, 0.5])
            amax = fields.get("anchorMax", [0.5, 0.5])
            fields["anchorMin"], fields["anchorMax"] = [1 - amax[0], amin[1]], [1 - amin[0], amax[1]]
            pivot = fields.get("pivot", [0.5, 0.5])
            fields["pivot"] = [1 - pivot[0], pivot[1]]
            pos = fields.get("anchoredPosition", [0, 0])
            fields["anchoredPosition"] = [-pos[0] if pos[0] else 0, pos[1]]
        elif kind == "Text" and "alignment" in fields and not keep_text:
            fields["alignment"] = mirror_alignment(fields["alignment"])
        elif kind == "SelfSpawner":
            # The mirrored form is the one built for right-to-left languages.
            fields["rightToLeft"] = not fields.get("rightToLeft", False)
        elif kind in ("HorizontalLayoutGroup",):
            fields["reverseArrangement"] = not fields.get("reverseArrangement", False)
        elif kind == "GridLayoutGroup":
            # The cells fill from the mirrored corner: the first child at the right.
            fields["startCorner"] = mirror_alignment(fields.get("startCorner", "UpperLeft"))
        if kind in ("HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup") and "childAlignment" in fields:
            fields["childAlignment"] = mirror_alignment(fields["childAlignment"])
        for key in ("sprite", "pressedSprite"):
            if fields.get(key) in sprites:
                fields[key] = sprites[fields[key]]
    for child in obj.get("children", []):
        mirror_node(child, sprites, keep_text)


def mirrored(template, sprites=None):
    out = copy.deepcopy(template)
    out["name"] = template["name"] + "Rtl"
    mirror_node(out["root"], sprites or {})
    return out


def strip_marks(obj):
    obj.pop("_ltr", None)
    for child in obj.get("children", []):
        strip_marks(child)


def dumps(value):
    """Indented JSON with short lists of numbers and small records kept on one line."""
    value = copy.deepcopy(value)
    if "root" in value:
        strip_marks(value["root"])
    text = json.dumps(value, ensure_ascii=False, indent=2)
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    return text


def write(folder, template, both=True, sprites=None):
    """Writes NAME.json and, unless `both` is false, its mirror NAMERtl.json; returns the
    PrefabCacher entry for the two."""
    forms = [template] + ([mirrored(template, sprites)] if both else [])
    for form in forms:
        with open(os.path.join(folder, form["name"] + ".json"), "w", encoding="utf-8") as out:
            out.write(dumps(form) + "\n")
    name = template["name"]
    if not both:
        return {"name": name, "variants": [{"layout": "Any", "template": name}]}
    return {"name": name, "variants": [{"layout": "LeftToRight", "template": name},
                                       {"layout": "RightToLeft", "template": name + "Rtl"}]}
