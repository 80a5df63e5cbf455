"""The pictures of the question windows, the in-story menu, the end-of-story panel and the
award and challenge pop-ups, written under resources/story/ and resources/progress/:

  story/mark_correct.png, story/mark_wrong.png   a choice's right and wrong marks (120x120)
  story/audio_play.png, story/audio_stop.png     the question's narration button, idle and playing (80x80)
  story/choice_frame.png                         the frame of one picture choice (180x180)
  story/menu.png, story/menu_pressed.png         the in-story menu button (96x96)
  story/question_bubble.png                      the pulsing bubble on a story page (110x110)
  progress/award_frame.png                       the award pop-up's ribbon (520x160)
  progress/announcement_frame.png                the challenge announcement's badge frame (260x260)
  progress/confetti_star.png                     one star-shaped confetti piece (20x20)
"""
import math
import os

from media.draw import Canvas, circle, polygon, ring, rounded_rect, thick_line

WHITE = (255, 255, 255, 255)
GREEN = (74, 178, 96, 255)
RED = (222, 84, 72, 255)
BLUE = (64, 140, 220, 255)
VIOLET = (84, 60, 140, 255)
GOLD = (250, 196, 72, 255)
GOLD_DARK = (214, 150, 40, 255)
CREAM = (253, 246, 228, 255)
RIM = (120, 92, 170, 255)


def disc(c, size, face):
    half = size / 2
    c.fill(circle(half, half + 2, half - 3), (0, 0, 0, 60))
    c.fill(circle(half, half, half - 4), face)


def mark_correct(path):
    c = Canvas(120, 120)
    disc(c, 120, GREEN)
    c.fill(thick_line(34, 62, 52, 80, 12), WHITE)
    c.fill(thick_line(52, 80, 88, 40, 12), WHITE)
    c.save(path)


def mark_wrong(path):
    c = Canvas(120, 120)
    disc(c, 120, RED)
    c.fill(thick_line(40, 40, 80, 80, 12), WHITE)
    c.fill(thick_line(80, 40, 40, 80, 12), WHITE)
    c.save(path)


def audio_play(path):
    c = Canvas(80, 80)
    disc(c, 80, BLUE)
    c.fill(polygon([(30, 22), (30, 58), (60, 40)]), WHITE)
    c.save(path)


def audio_stop(path):
    c = Canvas(80, 80)
    disc(c, 80, RED)
    c.fill(rounded_rect(26, 26, 54, 54, 4), WHITE)
    c.save(path)


def choice_frame(path):
    c = Canvas(180, 180)
    c.fill(rounded_rect(0, 4, 180, 180, 26), (0, 0, 0, 50))
    c.fill(rounded_rect(0, 0, 180, 176, 26), RIM)
    c.fill(rounded_rect(6, 6, 174, 170, 21), WHITE)
    c.save(path)


def menu(path, pressed):
    c = Canvas(96, 96)
    disc(c, 96, (226, 176, 60, 255) if pressed else (250, 210, 100, 255))
    for y in (32, 48, 64):
        c.fill(thick_line(30, y, 66, y, 7), VIOLET)
    c.save(path)


def question_bubble(path):
    c = Canvas(110, 110)
    c.fill(circle(55, 52, 46), (255, 255, 255, 230))
    c.fill(ring(55, 52, 42, 46), BLUE)
    c.fill(polygon([(34, 86), (28, 106), (52, 92)]), BLUE)
    # A question mark: a hook and a dot.
    c.fill(ring(55, 40, 9, 17, 300, 180), VIOLET)
    c.fill(thick_line(58, 55, 55, 64, 7), VIOLET)
    c.fill(circle(55, 76, 5), VIOLET)
    c.save(path)


def award_frame(path):
    c = Canvas(520, 160)
    c.fill(polygon([(0, 40), (60, 40), (60, 140), (0, 140), (24, 90)]), GOLD_DARK)
    c.fill(polygon([(520, 40), (460, 40), (460, 140), (520, 140), (496, 90)]), GOLD_DARK)
    c.fill(rounded_rect(40, 10, 480, 150, 30), GOLD)
    c.fill(rounded_rect(52, 22, 468, 138, 22), CREAM)
    c.save(path)


def announcement_frame(path):
    c = Canvas(260, 260)
    for i in range(16):
        a = math.radians(i * 22.5)
        c.fill(polygon([(130, 130), (130 + 128 * math.cos(a - 0.12), 130 + 128 * math.sin(a - 0.12)),
                        (130 + 128 * math.cos(a + 0.12), 130 + 128 * math.sin(a + 0.12))]), (255, 226, 130, 200))
    c.fill(circle(130, 130, 96), GOLD)
    c.fill(circle(130, 130, 84), CREAM)
    c.save(path)


def confetti_star(path):
    c = Canvas(20, 20)
    points = []
    for i in range(10):
        r = 10 if i % 2 == 0 else 4
        a = math.radians(-90 + i * 36)
        points.append((10 + r * math.cos(a), 10 + r * math.sin(a)))
    c.fill(polygon(points), WHITE)
    c.save(path)


def write_all(resources):
    story = os.path.join(resources, "story")
    progress = os.path.join(resources, "progress")
    os.makedirs(story, exist_ok=True)
    os.makedirs(progress, exist_ok=True)
    mark_correct(os.path.join(story, "mark_correct.png"))
    mark_wrong(os.path.join(story, "mark_wrong.png"))
    audio_play(os.path.join(story, "audio_play.png"))
    audio_stop(os.path.join(story, "audio_stop.png"))
    choice_frame(os.path.join(story, "choice_frame.png"))
    menu(os.path.join(story, "menu.png"), False)
    menu(os.path.join(story, "menu_pressed.png"), True)
    question_bubble(os.path.join(story, "question_bubble.png"))
    award_frame(os.path.join(progress, "award_frame.png"))
    announcement_frame(os.path.join(progress, "announcement_frame.png"))
    confetti_star(os.path.join(progress, "confetti_star.png"))
