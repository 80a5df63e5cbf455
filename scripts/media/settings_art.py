"""The pictures of the settings pages and the story downloads window, written under
resources/ui/settings/:

  page.png                 the pages' background: a soft evening sky over a low hill (292x135, stretched)
  row.png, row_alt.png     the rows and list planks, cream and pale blue in turn (620x72)
  about.png, about_pressed.png         the round "i" button of the about page (96x96)
  check.png                the tick of the chosen language (44x44)
  tile.png                 a downloads tile (200x230)
  download.png             a tile's download overlay: a veil with an arrow into a tray (200x150)
  bar_back.png, bar_fill.png           the storage bar and the progress bar (300x22)
  delete.png               a plank's delete control: a coral disc with a bin (72x72)
"""
import os

from media.draw import Canvas, circle, polygon, ring, rounded_rect, thick_line

CREAM = (253, 246, 228, 255)
PALE_BLUE = (226, 238, 252, 255)
RIM = (120, 92, 170, 255)
VIOLET = (84, 60, 140, 255)
GOLD = (250, 196, 72, 255)
CORAL = (236, 120, 96, 255)
GREEN = (96, 176, 112, 255)
WHITE = (255, 255, 255, 255)


def page(path):
    w, h = 292, 135
    c = Canvas(w, h)
    top, bottom = (170, 200, 240), (250, 222, 196)
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        for x in range(w):
            c.pixels[y * w + x] = colour
    c.fill(circle(146, 250, 150), (150, 196, 130, 255))
    c.fill(circle(230, 24, 10), (255, 250, 230, 255))
    c.save(path)


def plank(path, face):
    c = Canvas(620, 72)
    c.fill(rounded_rect(0, 2, 620, 72, 26), (0, 0, 0, 40))
    c.fill(rounded_rect(0, 0, 620, 68, 26), RIM)
    c.fill(rounded_rect(4, 4, 616, 64, 22), face)
    c.save(path)


def about(path, pressed):
    c = Canvas(96, 96)
    lift = 0 if pressed else 3
    c.fill(circle(48, 50, 44), (0, 0, 0, 50))
    c.fill(circle(48, 48 - lift, 44), (120, 180, 240, 255) if not pressed else (90, 150, 214, 255))
    c.fill(circle(48, 30 - lift, 7), WHITE)
    c.fill(rounded_rect(42, 42 - lift, 54, 72 - lift, 4), WHITE)
    c.save(path)


def check(path):
    c = Canvas(44, 44)
    c.fill(circle(22, 22, 21), GREEN)
    c.fill(thick_line(11, 23, 19, 31, 6), WHITE)
    c.fill(thick_line(19, 31, 33, 14, 6), WHITE)
    c.save(path)


def tile(path):
    c = Canvas(200, 230)
    c.fill(rounded_rect(0, 4, 200, 230, 24), (0, 0, 0, 45))
    c.fill(rounded_rect(0, 0, 200, 226, 24), RIM)
    c.fill(rounded_rect(4, 4, 196, 222, 20), CREAM)
    c.save(path)


def download(path):
    c = Canvas(200, 150)
    c.fill(rounded_rect(0, 0, 200, 150, 20), (40, 30, 70, 120))
    c.fill(circle(100, 70, 40), (255, 255, 255, 230))
    c.fill(rounded_rect(94, 44, 106, 78, 3), VIOLET)
    c.fill(polygon([(80, 72), (120, 72), (100, 94)]), VIOLET)
    c.fill(rounded_rect(78, 96, 122, 102, 2), VIOLET)
    c.save(path)


def bar(path, colour):
    c = Canvas(300, 22)
    c.fill(rounded_rect(0, 0, 300, 22, 11), colour)
    c.save(path)


def delete(path):
    c = Canvas(72, 72)
    c.fill(circle(36, 38, 33), (0, 0, 0, 60))
    c.fill(circle(36, 35, 32), CORAL)
    c.fill(rounded_rect(24, 22, 48, 27, 2), WHITE)
    c.fill(rounded_rect(31, 17, 41, 23, 2), WHITE)
    c.fill(polygon([(26, 29), (46, 29), (43, 52), (29, 52)]), WHITE)
    for x in (32, 36, 40):
        c.fill(thick_line(x, 33, x, 48, 2), CORAL)
    c.save(path)


def write_all(root):
    out = os.path.join(root, "resources", "ui", "settings")
    os.makedirs(out, exist_ok=True)
    page(os.path.join(out, "page.png"))
    plank(os.path.join(out, "row.png"), CREAM)
    plank(os.path.join(out, "row_alt.png"), PALE_BLUE)
    about(os.path.join(out, "about.png"), False)
    about(os.path.join(out, "about_pressed.png"), True)
    check(os.path.join(out, "check.png"))
    tile(os.path.join(out, "tile.png"))
    download(os.path.join(out, "download.png"))
    bar(os.path.join(out, "bar_back.png"), (214, 206, 232, 255))
    bar(os.path.join(out, "bar_fill.png"), GOLD)
    delete(os.path.join(out, "delete.png"))
