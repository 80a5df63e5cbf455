"""The pictures and texts of the progression screens (awards, challenges, gem sets).

Pictures, written under resources/progression/ui/ (built-in pictures, found by name):

  row.png, card.png                    the award row's and the set card's frames
  bar_back.png                         the frame of a progress bar
  bar_unfinished.png, bar_finished.png the bar's fill while unfinished (blue) and finished (gold)
  star.png                             an award star
  challenge_open.png, challenge_done.png   the disc behind a challenge badge, unfinished and done
  all_challenges.png, all_challenges_back.png   the all-challenges announcement's pictures
  mark_download.png, mark_read.png     a story button's download and read marks
  info.png                             the set detail's read-about control

Texts: every key of these screens in the English and Arabic app tables (merged: keys already
there are replaced, every other key is kept).
"""
import math
import os

from media.draw import Canvas, circle, polygon, ring, rounded_rect, thick_line
from media.window_texts import TABLES, merge

CREAM = (255, 248, 230, 255)
RIM = (220, 150, 70, 255)
BLUE = (80, 160, 230, 255)
GOLD = (245, 190, 50, 255)
GOLD_DARK = (200, 140, 20, 255)
GREEN = (90, 180, 100, 255)
GREY = (205, 200, 190, 255)
WHITE = (255, 255, 255, 255)
VIOLET = (120, 92, 170, 255)


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / points
        out.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return out


def frame(path, w, h, radius):
    c = Canvas(w, h)
    c.fill(rounded_rect(0, 0, w, h, radius), RIM)
    c.fill(rounded_rect(4, 4, w - 4, h - 4, radius - 3), CREAM)
    c.save(path)


def bar(path, color):
    c = Canvas(260, 20)
    c.fill(rounded_rect(0, 0, 260, 20, 9), color)
    c.fill(rounded_rect(4, 3, 256, 8, 3), tuple(min(255, v + 40) for v in color[:3]) + (255,))
    c.save(path)


def star(path):
    c = Canvas(48, 48)
    c.fill(polygon(star_points(24, 25, 22, 10)), GOLD_DARK)
    c.fill(polygon(star_points(24, 24, 19, 8.5)), GOLD)
    c.save(path)


def disc(path, color, rim):
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), rim)
    c.fill(circle(64, 64, 55), color)
    c.save(path)


def all_challenges(path):
    """A golden horn over a ring of stars."""
    c = Canvas(128, 128)
    for i in range(8):
        a = i * math.pi / 4
        c.fill(polygon(star_points(64 + 48 * math.cos(a), 64 + 48 * math.sin(a), 10, 4.5)), GOLD)
    c.fill(polygon([(34, 78), (86, 46), (96, 36), (100, 44), (92, 54), (40, 88)]), GOLD_DARK)
    c.fill(circle(96, 40, 10), GOLD)
    c.save(path)


def all_challenges_back(path):
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), GOLD_DARK)
    c.fill(circle(64, 64, 56), (255, 236, 170, 255))
    c.fill(ring(64, 64, 40, 46), GOLD)
    c.save(path)


def mark_download(path):
    c = Canvas(48, 48)
    c.fill(circle(24, 24, 23), BLUE)
    c.fill(rounded_rect(20, 9, 28, 26, 1), WHITE)
    c.fill(polygon([(12, 24), (36, 24), (24, 36)]), WHITE)
    c.fill(rounded_rect(11, 37, 37, 41, 1), WHITE)
    c.save(path)


def mark_read(path):
    c = Canvas(48, 48)
    c.fill(circle(24, 24, 23), GREEN)
    c.fill(thick_line(12, 25, 21, 34, 6), WHITE)
    c.fill(thick_line(20, 34, 37, 15, 6), WHITE)
    c.save(path)


def info(path):
    c = Canvas(72, 72)
    c.fill(circle(36, 36, 35), VIOLET)
    c.fill(circle(36, 20, 5), WHITE)
    c.fill(rounded_rect(31, 30, 41, 56, 3), WHITE)
    c.save(path)


TEXTS = {
    "en": {
        "collected": "Collected",
    },
    "ar": {
        "awards_view_title": "الجوائز",
        "dazid_gems_view_title": "الجواهر",
        "challenges": "التحديات",
        "collected": "تم جمعها",
        "ach_complete": "اكتملت الجائزة!",
        "challenge_earned": "ربحت التحدي!",
        "next_challenge": "التحدي التالي",
        "last_challenge_earned": "ربحت كل التحديات!",
        "award_book_worm": "محب القراءة",
        "award_book_worm_level1": "اقرأ ٣ قصص مختلفة",
        "award_book_worm_level2": "اقرأ ١٠ قصص مختلفة",
        "award_book_worm_level3": "اقرأ ٢٠ قصة مختلفة",
        "award_super_bookworm": "بطل القراءة",
        "award_super_bookworm_level1": "اقرأ ٣٠ قصة مختلفة",
        "award_super_bookworm_level2": "اقرأ كل القصص الـ ٤١",
        "award_scholar": "العالِم الصغير",
        "award_scholar_level1": "أجب عن سؤال واحد إجابة صحيحة",
        "award_scholar_level2": "أجب عن ٥ أسئلة إجابة صحيحة",
        "award_scholar_level3": "أجب عن ١٠ أسئلة إجابة صحيحة",
        "award_super_scholar": "العالِم الكبير",
        "award_super_scholar_level1": "أجب عن ٢٠ سؤالًا إجابة صحيحة",
        "award_super_scholar_level2": "أجب عن ٤٠ سؤالًا إجابة صحيحة",
        "award_explorer": "المستكشف",
        "award_explorer_level1": "أكمل مجموعة جواهر واحدة",
        "award_explorer_level2": "أكمل مجموعتين من الجواهر",
        "award_explorer_level3": "أكمل مجموعات الجواهر الأربع",
        "award_space": " ",
        "award_story_level1": "اقرأ هذه القصة مرة واحدة",
        "award_story_level2": "اقرأ هذه القصة ٣ مرات",
        "award_story_level3": "اقرأ هذه القصة ٥ مرات",
        "challenge_first_steps_text": "اقرأ القصص الثلاث الأولى لتربح شارة الخطوات الأولى.",
        "challenge_long_roads_text": "رافق أربع رحلات لتربح شارة الطرق الطويلة.",
        "challenge_brave_hearts_text": "اقرأ أربع قصص عن الشجاعة لتربح شارة القلوب الشجاعة.",
        "challenge_kind_words_text": "اقرأ أربع قصص عن اللطف لتربح شارة الكلمات الطيبة.",
        "challenge_good_news_text": "اقرأ أربع قصص عن الأخبار السارة لتربح شارة البشارة.",
        "challenge_shofar_text": "اقرأ آخر ثلاث قصص لتربح شارة البوق والخلفية الذهبية.",
        "gem_set_dawn_name": "جواهر الفجر",
        "gem_set_dawn_description": "أحجار تتوهج مثل سماء الصباح.",
        "gem_set_sea_name": "جواهر البحر",
        "gem_set_sea_description": "كنوز حملتها الأمواج إلى شاطئ هادئ.",
        "gem_set_garden_name": "جواهر الحديقة",
        "gem_set_garden_description": "أحجار خضراء من حديقة مزهرة.",
        "gem_set_night_name": "جواهر الليل",
        "gem_set_night_description": "أحجار داكنة تلمع مثل النجوم.",
    },
}


def write_all(root, builtin):
    out = os.path.join(root, "resources", "progression", "ui")
    os.makedirs(out, exist_ok=True)
    frame(os.path.join(out, "row.png"), 400, 40, 16)
    frame(os.path.join(out, "card.png"), 200, 260, 24)
    bar(os.path.join(out, "bar_back.png"), GREY)
    bar(os.path.join(out, "bar_unfinished.png"), BLUE)
    bar(os.path.join(out, "bar_finished.png"), GOLD)
    star(os.path.join(out, "star.png"))
    disc(os.path.join(out, "challenge_open.png"), (235, 228, 214, 255), GREY)
    disc(os.path.join(out, "challenge_done.png"), (255, 236, 170, 255), GOLD)
    all_challenges(os.path.join(out, "all_challenges.png"))
    all_challenges_back(os.path.join(out, "all_challenges_back.png"))
    mark_download(os.path.join(out, "mark_download.png"))
    mark_read(os.path.join(out, "mark_read.png"))
    info(os.path.join(out, "info.png"))
    for lang, (app, _) in TABLES.items():
        merge(os.path.join(builtin, app), "app", TEXTS[lang])
