"""The pictures of the app's windows, written under resources/ui/:

  panel.png                the cream dialog panel with a soft violet rim (600x320)
  dim.png                  the dimming layer's tint (8x8, dark violet, translucent)
  field.png, arrow_down.png            a drop-down's white field and its arrow
  button.png, button_pressed.png       the wide action button at rest and pressed (240x72)
  button_secondary.png, button_secondary_pressed.png   the second choice of a question
  close.png, back.png, back_rtl.png    the round close and back icons (72x72; back_rtl points right)
  icon_home*.png, icon_profile*.png, icon_music*.png, icon_musicoff*.png, icon_sound*.png,
  icon_soundoff*.png       the six button icon sets, each at rest and pressed (96x96)
  reading_app.png          the reading-app offer's picture: an open book under a rising sun (300x200)
  button_facebook*.png, button_apple*.png   the account windows' text buttons in our violet and ink
  loading_ring.png         the loading window's ring, an open arc that turns (120x120)
  edit_marker.png          the kid chooser's edit marker: a pencil on a gold disc (48x48)
  create_tile.png          the chooser's new-kid tile: a rounded square with a plus (132x132)
and under resources/avatars/ the placeholder avatar (placeholder.png, 128x128), shown for an
avatar index outside its list.
"""
import math
import os

from media.draw import Canvas, circle, polygon, ring, rounded_rect, thick_line

CREAM = (253, 246, 228, 255)
RIM = (120, 92, 170, 255)
VIOLET = (84, 60, 140, 255)
BLUE = (64, 140, 220, 255)
BLUE_DARK = (40, 100, 176, 255)
CORAL = (236, 120, 96, 255)
CORAL_DARK = (196, 86, 66, 255)
WHITE = (255, 255, 255, 255)
GOLD = (250, 196, 72, 255)


def panel(path):
    c = Canvas(600, 320)
    c.fill(rounded_rect(0, 0, 600, 320, 34), RIM)
    c.fill(rounded_rect(6, 6, 594, 314, 29), CREAM)
    c.save(path)


def field(path):
    c = Canvas(300, 46)
    c.fill(rounded_rect(0, 0, 300, 46, 14), RIM)
    c.fill(rounded_rect(3, 3, 297, 43, 11), WHITE)
    c.save(path)


def arrow_down(path):
    c = Canvas(22, 22)
    c.fill(polygon([(3, 7), (19, 7), (11, 17)]), VIOLET)
    c.save(path)


def dim(path):
    c = Canvas(8, 8, (20, 12, 40, 150))
    c.save(path)


def button(path, face, shade, pressed):
    c = Canvas(240, 72)
    c.fill(rounded_rect(0, 6, 240, 72, 30), shade)
    if pressed:
        darker = tuple(int(v * 0.85) for v in face[:3]) + (255,)
        c.fill(rounded_rect(0, 5, 240, 71, 30), darker)
    else:
        c.fill(rounded_rect(0, 0, 240, 66, 30), face)
        c.fill(rounded_rect(10, 4, 230, 24, 10), (255, 255, 255, 46))
    c.save(path)


def round_icon(path, face, glyph):
    c = Canvas(72, 72)
    c.fill(circle(36, 38, 33), (0, 0, 0, 60))
    c.fill(circle(36, 35, 32), face)
    c.fill(circle(36, 35, 27), (255, 255, 255, 40))
    glyph(c)
    c.save(path)


def close_glyph(c):
    c.fill(thick_line(24, 23, 48, 47, 8), WHITE)
    c.fill(thick_line(48, 23, 24, 47, 8), WHITE)


def back_glyph(right):
    def draw(c):
        flip = (lambda x: 72 - x) if right else (lambda x: x)
        c.fill(thick_line(flip(26), 35, flip(48), 35, 8), WHITE)
        c.fill(polygon([(flip(18), 35), (flip(34), 20), (flip(34), 50)]), WHITE)
    return draw


def home(c, color):
    c.fill(polygon([(48, 16), (82, 46), (14, 46)]), color)
    c.fill(rounded_rect(24, 44, 72, 80, 4), color)
    c.fill(rounded_rect(42, 58, 54, 80, 3), (255, 255, 255, 200))


def profile(c, color):
    c.fill(circle(48, 34, 15), color)
    c.fill(polygon([(20, 80), (24, 60), (36, 52), (60, 52), (72, 60), (76, 80)]), color)


def note(c, color):
    c.fill(rounded_rect(52, 18, 58, 66, 2), color)
    c.fill(polygon([(56, 18), (76, 28), (76, 38), (56, 30)]), color)
    c.fill(circle(44, 66, 12), color)


def speaker(c, color):
    c.fill(rounded_rect(18, 38, 34, 58, 2), color)
    c.fill(polygon([(30, 40), (52, 22), (52, 74), (30, 56)]), color)


def waves(c, color):
    c.fill(ring(52, 48, 10, 16, 300, 60), color)
    c.fill(ring(52, 48, 22, 28, 305, 55), color)


def slash(c, color):
    c.fill(thick_line(20, 22, 78, 76, 10), (255, 255, 255, 255))
    c.fill(thick_line(20, 22, 78, 76, 6), color)


ICONS = {
    "home": [home],
    "profile": [profile],
    "music": [note],
    "musicoff": [note, slash],
    "sound": [speaker, waves],
    "soundoff": [speaker, slash],
}


def icon(path, parts, pressed):
    c = Canvas(96, 96)
    face = (250, 210, 100, 255) if not pressed else (226, 176, 60, 255)
    lift = 0 if pressed else 3
    c.fill(circle(48, 50, 44), (0, 0, 0, 50))
    c.fill(circle(48, 48 - lift, 44), face)
    c.fill(ring(48, 48 - lift, 38, 44), (255, 255, 255, 70) if not pressed else (0, 0, 0, 40))
    glyph = Canvas(96, 96)
    for part in parts:
        part(glyph, VIOLET)
    # The glyph moves with the face.
    for y in range(96):
        for x in range(96):
            sy = y + lift
            if sy < 96:
                r, g, b, a = glyph.pixels[sy * 96 + x]
                if a:
                    c.blend(x, y, (r, g, b, 255), a / 255)
    c.save(path)


def reading_app(path):
    c = Canvas(300, 200)
    c.fill(rounded_rect(0, 0, 300, 200, 24), (200, 228, 250, 255))
    c.fill(circle(150, 118, 62), GOLD)
    for i in range(9):
        a = math.radians(10 + i * 20)
        x0, y0 = 150 + 72 * math.cos(a), 118 - 72 * math.sin(a)
        x1, y1 = 150 + 94 * math.cos(a), 118 - 94 * math.sin(a)
        c.fill(thick_line(x0, y0, x1, y1, 6), GOLD)
    c.fill(rounded_rect(0, 140, 300, 200, 0), (150, 200, 120, 255))
    c.fill(polygon([(40, 120), (150, 138), (150, 186), (40, 168)]), WHITE)
    c.fill(polygon([(260, 120), (150, 138), (150, 186), (260, 168)]), (246, 240, 226, 255))
    c.fill(thick_line(150, 138, 150, 186, 3), RIM)
    for k in range(3):
        y = 134 + k * 12
        c.fill(thick_line(58, y + 4, 136, y + 16, 3), (170, 160, 200, 255))
        c.fill(thick_line(164, y + 16, 242, y + 4, 3), (170, 160, 200, 255))
    c.save(path)


INK = (52, 44, 66, 255)
INK_DARK = (28, 22, 38, 255)


def loading_ring(path):
    c = Canvas(120, 120)
    c.fill(ring(60, 60, 40, 54), (120, 92, 170, 60))
    c.fill(ring(60, 60, 40, 54, 20, 250), VIOLET)
    c.fill(circle(60 + 47 * math.cos(math.radians(20)), 60 - 47 * math.sin(math.radians(20)), 7), VIOLET)
    c.save(path)


def edit_marker(path):
    c = Canvas(48, 48)
    c.fill(circle(24, 25, 22), (0, 0, 0, 50))
    c.fill(circle(24, 24, 21), GOLD)
    c.fill(thick_line(15, 33, 31, 17, 7), WHITE)
    c.fill(polygon([(11, 37), (13, 30), (18, 35)]), WHITE)
    c.save(path)


def create_tile(path):
    c = Canvas(132, 132)
    c.fill(rounded_rect(0, 0, 132, 132, 26), RIM)
    c.fill(rounded_rect(5, 5, 127, 127, 22), (246, 238, 252, 255))
    c.fill(rounded_rect(58, 30, 74, 102, 6), VIOLET)
    c.fill(rounded_rect(30, 58, 102, 74, 6), VIOLET)
    c.save(path)


def placeholder_avatar(path):
    c = Canvas(128, 128)
    c.fill(rounded_rect(0, 0, 128, 128, 24), (214, 208, 226, 255))
    c.fill(circle(64, 48, 22), (168, 158, 190, 255))
    c.fill(rounded_rect(28, 78, 100, 128, 30), (168, 158, 190, 255))
    c.save(path)


def write_all(root):
    out = os.path.join(root, "resources", "ui")
    os.makedirs(out, exist_ok=True)
    panel(os.path.join(out, "panel.png"))
    dim(os.path.join(out, "dim.png"))
    field(os.path.join(out, "field.png"))
    arrow_down(os.path.join(out, "arrow_down.png"))
    button(os.path.join(out, "button.png"), BLUE, BLUE_DARK, False)
    button(os.path.join(out, "button_pressed.png"), BLUE, BLUE_DARK, True)
    button(os.path.join(out, "button_secondary.png"), CORAL, CORAL_DARK, False)
    button(os.path.join(out, "button_secondary_pressed.png"), CORAL, CORAL_DARK, True)
    round_icon(os.path.join(out, "close.png"), CORAL, close_glyph)
    round_icon(os.path.join(out, "back.png"), BLUE, back_glyph(False))
    round_icon(os.path.join(out, "back_rtl.png"), BLUE, back_glyph(True))
    for name, parts in ICONS.items():
        icon(os.path.join(out, "icon_" + name + ".png"), parts, False)
        icon(os.path.join(out, "icon_" + name + "_pressed.png"), parts, True)
    reading_app(os.path.join(out, "reading_app.png"))
    button(os.path.join(out, "button_facebook.png"), VIOLET, RIM, False)
    button(os.path.join(out, "button_facebook_pressed.png"), VIOLET, RIM, True)
    button(os.path.join(out, "button_apple.png"), INK, INK_DARK, False)
    button(os.path.join(out, "button_apple_pressed.png"), INK, INK_DARK, True)
    loading_ring(os.path.join(out, "loading_ring.png"))
    edit_marker(os.path.join(out, "edit_marker.png"))
    create_tile(os.path.join(out, "create_tile.png"))
    avatars = os.path.join(root, "resources", "avatars")
    os.makedirs(avatars, exist_ok=True)
    placeholder_avatar(os.path.join(avatars, "placeholder.png"))
