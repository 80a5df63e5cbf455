"""The stories' pages: every story's data file, the page texts and narration names of its string
tables, its page art (templates and pictures in its art bundle), its page narration, the story
music, the story scene's pictures and the gem's sound.

  content/remote/story<N>_data/                 every story's data file (pages, questions, activity)
  content/remote/artdlcstory<N>/                the page art: "Story<N>_page<P>_content" templates
                                                with their pictures, and the "artdlcstory<N>" entry
  content/remote/narration_<id>_<lang>/         stories 1 and 41: page and question narration, in
                                                the same bundle as the title narration
  content/builtin/story_music/                  two music loops for stories 1 and 41, one shared by
                                                the others (sox)
  content/builtin/story_questions/              story 1's three option pictures
  content/builtin/story_sounds/gem_collect.wav  the gem's sound
  resources/story/                              the story scene's arrows, panel, read button, dim
                                                layer, hint, gem, sparkle and the gem pop-up

Stories 1 and 41 are complete (five pages, narrated, with questions of all three types between
them); stories 2 to 40 have three pages that show their title, description and a closing
sentence, with no page narration.
"""
import math
import os
import subprocess

from media import characters, window_texts
from media.draw import Canvas, circle, polygon, ring, rounded_rect, thick_line

# Page texts of the two complete stories: (key, English, Arabic), in reading order.
STORY1_PAGES = [
    ("story1_page1", "A little boat sailed out to sea. The wind blew and the waves grew tall, "
                     "but the boat kept going until it saw the lights of home.",
     "أبحر قارب صغير في البحر. هبّت الريح وعلت الأمواج، لكن القارب تابع حتى رأى أضواء البيت."),
    ("story1_page2", "The morning was bright. The little boat left the harbour with a red sail "
                     "and a basket of fish.",
     "كان الصباح مشرقًا. خرج القارب الصغير من الميناء بشراع أحمر وسلة من السمك."),
    ("story1_page3", "Dark clouds came over the water. The boat rocked up and down, up and down.",
     "جاءت غيوم داكنة فوق الماء. تمايل القارب صعودًا ونزولًا، صعودًا ونزولًا."),
    ("story1_page4", "A seagull flew beside the boat and showed it the way between the rocks.",
     "طار نورس بجانب القارب وأراه الطريق بين الصخور."),
    ("story1_page5", "At last the storm was over. Everyone on the shore waved, and the little boat was home.",
     "أخيرًا انتهت العاصفة. لوّح الجميع على الشاطئ، ووصل القارب الصغير إلى البيت."),
]
STORY41_PAGES = [
    ("story_gospel_page1", "Long ago, in a quiet town, people were waiting for good news.",
     "منذ زمن بعيد، في بلدة هادئة، كان الناس ينتظرون خبرًا سارًا."),
    ("story_gospel_page2", "One night the sky was full of light, and a song rang over the hills.",
     "في إحدى الليالي امتلأت السماء بالنور، وصدحت أغنية فوق التلال."),
    ("story_gospel_page3", "Shepherds left their sheep and hurried to see what had happened.",
     "ترك الرعاة خرافهم وأسرعوا ليروا ما حدث."),
    ("story_gospel_page4", "They found a family and a baby, and their hearts were glad.",
     "وجدوا عائلة وطفلًا صغيرًا، ففرحت قلوبهم."),
    ("story_gospel_page5", "They told everyone they met: there is love for all of us, everywhere.",
     "أخبروا كل من التقوا به: هناك محبة لنا جميعًا، في كل مكان."),
]

# Questions: (id, type, answer, options, (English, Arabic) text, labels by language).
STORY1_QUESTIONS = [
    ("story1_q1", "multiple_choice", "2", ["story1_q1_option1", "story1_q1_option2", "story1_q1_option3"],
     ("Which bird showed the boat the way?", "أيّ طائر أرى القارب الطريق؟"), None),
    ("story1_q2", "true_false", "true", None,
     ("The boat had a red sail.", "كان للقارب شراع أحمر."),
     {"en": {"true": "True", "false": "False"}, "ar": {"true": "صحيح", "false": "خطأ"}}),
]
STORY41_QUESTIONS = [
    ("story41_q1", "yes_no", "true", None,
     ("Was the news good news?", "هل كان الخبر سارًا؟"),
     {"en": {"yes": "Yes", "no": "No"}, "ar": {"yes": "نعم", "no": "لا"}}),
]
CLOSING = {"en": "The end. Thank you for reading!", "ar": "النهاية. شكرًا لأنك قرأت!"}
SIMPLE_QUESTION = {"en": "Did you like the story \u201c%s\u201d?", "ar": "هل أعجبتك قصة «%s»؟"}
SIMPLE_LABELS = {"en": {"yes": "Yes", "no": "No"}, "ar": {"yes": "نعم", "no": "لا"}}

MUSIC = {1: ("music_story1", ["C4", "E4", "G4", "E4", "F4", "A4", "G4", "E4"]),
         41: ("music_story41", ["D4", "F#4", "A4", "D5", "B4", "A4", "F#4", "A4"])}
SHARED_MUSIC = ("music_stories", ["G4", "A4", "B4", "D5", "B4", "A4"])

ART_WIDTH, ART_HEIGHT = 480, 135


def complete(story):
    return story in (1, 41)


def pages_of(story):
    return STORY1_PAGES if story == 1 else STORY41_PAGES


def page_keys(story):
    """The string keys of a story's shown pages."""
    if complete(story):
        return [key for key, _, _ in pages_of(story)]
    return ["story%d_page%d" % (story, page) for page in (1, 2, 3)]


def sound_path(name):
    return "sounds/%s.mp3" % name


def narration_name(m, story, what, lang):
    """A page or question narration key: "narration_story1_p2", "narration_gospel_story_q1_ar"."""
    key = "narration_%s_%s" % (m.narration_id(story), what)
    return key if lang == "en" else key + "_" + lang


def music_of(story):
    return MUSIC[story][0] if story in MUSIC else SHARED_MUSIC[0]


def questions_of(story):
    if story == 1:
        return STORY1_QUESTIONS
    if story == 41:
        return STORY41_QUESTIONS
    return [("story%d_q1" % story, "yes_no", "true", None, None, SIMPLE_LABELS)]


def question_text_key(question_id):
    # "story7_q1" -> "story7_question1"; the label keys replace "question" by "answer".
    story, number = question_id.split("_q")
    return "%s_question%s" % (story, number)


def story_strings(m, story, lang):
    """The page, question and label texts of a story's table in one language."""
    strings = {}
    if complete(story):
        for key, en, ar in pages_of(story):
            strings[key] = en if lang == "en" else ar
    else:
        title, description = m.story_texts(lang)[story - 1]
        for key, text in zip(page_keys(story), (title, description, CLOSING[lang])):
            strings[key] = text
    for question_id, kind, _, _, texts, labels in questions_of(story):
        text_key = question_text_key(question_id)
        if texts:
            strings[text_key] = texts[0] if lang == "en" else texts[1]
        else:
            strings[text_key] = SIMPLE_QUESTION[lang] % m.story_texts(lang)[story - 1][0]
        if labels:
            strings[text_key.replace("question", "answer")] = labels[lang]
    return strings


def story_audio(m, story, lang):
    """The narration names of a story's pages and questions in one language. Stories 2 to 40 name
    files that no catalog holds, so their pages play no narration."""
    audio = {}
    for index in range(len(page_keys(story))):
        name = "narration_story%d_p%d" % (story, index + 1)
        audio[sound_path(name)] = "sounds/%s/%s.mp3" % (lang, narration_name(m, story, "p%d" % (index + 1), lang))
    for question_id, *_ in questions_of(story):
        what = question_id.split("_")[-1]
        audio[sound_path("narration_story%d_%s" % (story, what))] = \
            "sounds/%s/%s.mp3" % (lang, narration_name(m, story, what, lang))
    return audio


def extend_story_table(m, story, lang, table):
    """Adds the pages, questions and their narration names to a story table of the map's."""
    if lang not in m.LANGUAGES:
        return table
    # The title, then the pages and questions, then what else the table holds: its Dazid
    # references must stay last (they follow the last member whose name begins with "answer").
    base = table["strings"]
    strings = {"title": base["title"]} if "title" in base else {}
    strings.update(story_strings(m, story, lang))
    for key, value in base.items():
        # Story 1's earlier one-page question is replaced by its questions.
        if key not in strings and key not in ("story1_question", "story1_answer"):
            strings[key] = value
    audio = {key: value for key, value in table["audio"].items() if key.startswith("sounds/narration_story%d_title" % story)}
    audio.update(story_audio(m, story, lang))
    return {"strings": strings, "audio": audio}


def data_file(m, story):
    pages = [{}]
    for index, key in enumerate(page_keys(story)):
        pages.append({"narration": {"text": key, "audio": sound_path("narration_story%d_p%d" % (story, index + 1))},
                      "background_audio": music_of(story)})
    questions = {}
    for question_id, kind, answer, options, _, _ in questions_of(story):
        what = question_id.split("_")[-1]
        questions[question_id] = {"id": question_id, "text": question_text_key(question_id),
                                  "audio": sound_path("narration_story%d_%s" % (story, what)),
                                  "type": kind, "answer": answer, "options": options}
    pages.append({"end_scene_trivia": questions_of(story)[0][0]})
    title, description = m.story_texts("en")[story - 1]
    return {"title": title, "description": description, "activity_type": m.activity_key(story),
            "pages": pages, "questions": questions}


def write_data_files(m):
    for story in range(1, m.STORY_COUNT + 1):
        folder = os.path.join(m.REMOTE, "story%d_data" % story)
        m.write_json(os.path.join(folder, "story%d_data.json" % story), data_file(m, story))
        m.write_json(os.path.join(folder, "bundle.json"), {"assets": {"story%d_data.json" % story: {"type": "text"}}})


# ---------------------------------------------------------------------------------------------
# Page art: a wide landscape per page, drawn point by point (no supersampling: the pictures are
# scaled up on the screen anyway), and a template that shows it in a scroll view.

def page_colours(story, page):
    hue = ((story * 37 + page * 11) % 360) / 360.0
    sky_top = hsv_rgb(0.58 + 0.05 * math.sin(story), 0.45, 0.95)
    sky_bottom = hsv_rgb(0.55, 0.20, 1.0)
    hill = hsv_rgb(0.25 + 0.1 * math.sin(story + page), 0.55, 0.62)
    accent = hsv_rgb(hue, 0.7, 0.9)
    return sky_top, sky_bottom, hill, accent


def hsv_rgb(h, s, v):
    h = h % 1.0
    i = int(h * 6)
    f = h * 6 - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (round(r * 255), round(g * 255), round(b * 255))


def page_picture(story, page):
    sky_top, sky_bottom, hill, accent = page_colours(story, page)
    w, h = ART_WIDTH, ART_HEIGHT
    sun_x = 60 + (story * 53 + page * 97) % (w - 120)
    pixels = []
    for y in range(h):
        f = y / h
        sky = tuple(round(sky_top[i] * (1 - f) + sky_bottom[i] * f) for i in range(3))
        for x in range(w):
            ground = 92 + 14 * math.sin(x / 37.0 + story) + 8 * math.sin(x / 13.0 + page)
            far = 80 + 10 * math.sin(x / 61.0 + page * 2)
            if (x - sun_x) ** 2 + (y - 26) ** 2 <= 196:
                c = (252, 214, 90)
            elif y > ground:
                shade = 0.85 + 0.15 * math.sin(x / 9.0) * math.sin(y / 7.0)
                c = tuple(min(255, round(v * shade)) for v in hill)
            elif y > far:
                c = tuple(round(v * 0.8 + 40) for v in hill)
            else:
                c = sky
            # A motif of the story's colour: a house, a tree or a boat depending on the page.
            mx = (page * 140 + story * 29) % (w - 80) + 40
            if page % 3 == 0 and mx - 12 <= x <= mx + 12 and ground - 30 <= y <= ground:
                c = accent
            elif page % 3 == 1 and (x - mx) ** 2 + (y - (ground - 34)) ** 2 <= 225:
                c = accent
            elif page % 3 == 2 and abs(x - mx) * 2 + (ground - 6 - y) * 3 <= 60 and ground - 26 <= y <= ground - 6:
                c = accent
            pixels.append(c + (255,))
    from media.draw import png_bytes
    return png_bytes(w, h, pixels)


def gem_point_position(story, page):
    """Where a page's gem sits on its art (reference units, from the art's centre)."""
    return [(-600 + (story * 131 + page * 257) % 1200), -160 + (story * 17 + page * 41) % 240]


def has_gem_point(story, page):
    if complete(story):
        return page != 3  # most pages of the complete stories
    return page == 2


def bubble_question(story, page):
    """The question a page's question bubble opens: on page 2 of a complete story, its yes/no or
    true/false question; None elsewhere."""
    if not complete(story) or page != 2:
        return None
    for question_id, kind, *_ in questions_of(story):
        if kind in ("yes_no", "true_false"):
            return question_id
    return None


def question_bubble(question_id):
    return {"name": "QuestionBubble", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [130, 130], "anchoredPosition": [520, 330]}},
        {"type": "Image", "fields": {"sprite": "story/question_bubble"}},
        {"type": "Button", "fields": {"transition": "ColorTint", "onClick": [
            {"target": "ScrollCanvas/Art/QuestionBubble", "type": "QuestionBubble", "operation": "OnClick"}]}},
        {"type": "QuestionBubble", "fields": {"questionString": question_id}}]}


def page_template(story, page):
    name = "Story%d_page%d_content" % (story, page)
    art_children = []
    bubble = bubble_question(story, page)
    if bubble:
        art_children.append(question_bubble(bubble))
    if has_gem_point(story, page):
        art_children.append({"name": "GemPoint", "tag": "GemPoint", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [150, 150],
                                                 "anchoredPosition": gem_point_position(story, page)}}]})
    # The page's animated objects stand in a screen's width around the middle of the art, which
    # is what shows while the panel is closed (the open panel scrolls the art to its start).
    animated = characters.page_characters(story, page, "ScrollCanvas/Art/Characters")
    if animated:
        art_children.append({"name": "Characters", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [1920, 1080]}}],
            "children": animated})
    return {"name": name, "root": {"name": name, "components": [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}}],
        "children": [{"name": "ScrollCanvas", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "ScrollRect", "fields": {"content": "ScrollCanvas/Art", "viewport": "ScrollCanvas",
                                              "horizontal": True, "vertical": False, "inertia": False}}],
            "children": [{"name": "Art", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                                     "sizeDelta": [3840, 1080], "anchoredPosition": [0, 0]}},
                {"type": "Image", "fields": {"sprite": "Story%d_page%d_art" % (story, page), "raycastTarget": False}}],
                "children": art_children}]}]}}


def write_art(m):
    for story in range(1, m.STORY_COUNT + 1):
        folder = os.path.join(m.REMOTE, "artdlcstory%d" % story)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        label = "artdlcstory%d" % story
        assets = {"artdlcstory%d.json" % story: {"type": "data", "labels": [label]}}
        m.write_json(os.path.join(folder, "artdlcstory%d.json" % story), {"story": story})
        for page in range(1, len(page_keys(story)) + 1):
            picture = "Story%d_page%d_art.png" % (story, page)
            with open(os.path.join(folder, picture), "wb") as out:
                out.write(page_picture(story, page))
            template = "Story%d_page%d_content.json" % (story, page)
            m.write_json(os.path.join(folder, template), page_template(story, page))
            assets[picture] = {"type": "sprite", "labels": [label]}
            assets[template] = {"type": "template", "labels": [label]}
        m.write_json(os.path.join(folder, "bundle.json"), {"assets": assets})


# ---------------------------------------------------------------------------------------------
# Sound: page and question narration of the complete stories, the music loops, the gem's sound.

def write_page_narration(m):
    for story in (1, 41):
        for lang in m.LANGUAGES:
            folder = os.path.join(m.REMOTE, "narration_%s_%s" % (m.narration_id(story), lang))
            label = "story%d_%s" % (story, lang)
            assets = {}
            spoken = [(narration_name(m, story, "p%d" % (i + 1), lang), en if lang == "en" else ar)
                      for i, (_, en, ar) in enumerate(pages_of(story))]
            for question_id, _, _, _, texts, _ in questions_of(story):
                spoken.append((narration_name(m, story, question_id.split("_")[-1], lang),
                               texts[0] if lang == "en" else texts[1]))
            for key, text in spoken:
                subprocess.run([m.AUDIO_TOOL, folder, "narration", key, text, m.VOICES[lang]], check=True)
                assets[key + ".ogg"] = {"labels": [label]}
            title = m.narration_key(story, lang)
            assets[title + ".ogg"] = {"labels": [label]}
            m.write_json(os.path.join(folder, "bundle.json"), {"assets": assets})


def write_music(m):
    folder = os.path.join(m.BUILTIN, "story_music")
    os.makedirs(folder, exist_ok=True)
    assets = {}
    for name, notes in list(MUSIC.values()) + [SHARED_MUSIC]:
        subprocess.run([m.AUDIO_TOOL, folder, "music", name] + notes, check=True)
        assets[name + ".ogg"] = {"type": "audio", "streamed": True}
    m.write_json(os.path.join(folder, "bundle.json"), {"assets": assets})

    folder = os.path.join(m.BUILTIN, "story_sounds")
    os.makedirs(folder, exist_ok=True)
    subprocess.run([m.AUDIO_TOOL, folder, "effect", "gem_collect", "synth", "0.35", "sine", "880-1760",
                    "vol", "0.4", "fade", "0", "0.35", "0.2"], check=True)
    m.write_json(os.path.join(folder, "bundle.json"), {"assets": {"gem_collect.wav": {"type": "audio"}}})


# ---------------------------------------------------------------------------------------------
# Pictures of the story scene and of story 1's question options.

GOLD = (250, 196, 72, 255)
WHITE = (255, 255, 255, 255)
INK = (70, 48, 24, 255)
PARCHMENT = (252, 244, 222, 245)
RIM = (186, 140, 84, 255)
BLUE = (64, 140, 220, 255)
TEAL = (60, 190, 200, 255)


def arrow(path, pointing_right):
    c = Canvas(150, 150)
    c.fill(circle(75, 75, 70), (255, 255, 255, 220))
    c.fill(ring(75, 75, 64, 70), RIM)
    pts = [(55, 40), (105, 75), (55, 110)] if pointing_right else [(95, 40), (45, 75), (95, 110)]
    c.fill(polygon(pts), BLUE)
    c.save(path)


def panel(path):
    c = Canvas(390, 360)
    c.fill(rounded_rect(0, 0, 390, 360, 40), RIM)
    c.fill(rounded_rect(6, 6, 384, 354, 35), PARCHMENT)
    c.save(path)


def panel_close(path, pointing_left):
    c = Canvas(96, 96)
    c.fill(circle(48, 48, 44), RIM)
    c.fill(circle(48, 48, 38), PARCHMENT)
    pts = [(58, 26), (32, 48), (58, 70)] if pointing_left else [(38, 26), (64, 48), (38, 70)]
    c.fill(polygon(pts), INK)
    c.save(path)


def dim(path, dark_on_left):
    width, height = 64, 8
    c = Canvas(width, height)
    for x in range(width):
        f = x / (width - 1)
        alpha = round(200 * ((1 - f) if dark_on_left else f) ** 1.5)
        for y in range(height):
            c.pixels[y * width + x] = (10, 6, 20, alpha)
    c.save(path)


def read_button(path):
    c = Canvas(200, 120)
    c.fill(rounded_rect(0, 0, 200, 120, 30), RIM)
    c.fill(rounded_rect(5, 5, 195, 115, 26), PARCHMENT)
    # An open book.
    c.fill(polygon([(40, 40), (98, 48), (98, 92), (40, 84)]), BLUE)
    c.fill(polygon([(160, 40), (102, 48), (102, 92), (160, 84)]), BLUE)
    for y in (56, 66, 76):
        c.fill(thick_line(50, y, 88, y + 5, 3), WHITE)
        c.fill(thick_line(112, y + 5, 150, y, 3), WHITE)
    c.save(path)


def hint(path):
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 60), (255, 240, 160, 160))
    c.fill(polygon([(64, 18), (100, 70), (76, 70), (76, 108), (52, 108), (52, 70), (28, 70)]), (250, 150, 40, 255))
    c.save(path)


def gem(path):
    c = Canvas(150, 150)
    c.fill(polygon([(40, 45), (110, 45), (135, 70), (75, 130), (15, 70)]), (70, 170, 230, 255))
    c.fill(polygon([(40, 45), (75, 45), (60, 70), (15, 70)]), (150, 215, 250, 255))
    c.fill(polygon([(75, 45), (110, 45), (135, 70), (90, 70)]), (40, 120, 200, 255))
    c.fill(polygon([(60, 70), (90, 70), (75, 130)]), (110, 200, 245, 255))
    c.fill(circle(52, 56, 6), WHITE)
    c.save(path)


def sparkle(path):
    c = Canvas(32, 32)
    c.fill(polygon([(16, 0), (19, 13), (32, 16), (19, 19), (16, 32), (13, 19), (0, 16), (13, 13)]), WHITE)
    c.save(path)


def gem_popup(path):
    c = Canvas(450, 320)
    c.fill(rounded_rect(0, 0, 450, 320, 44), GOLD)
    c.fill(rounded_rect(8, 8, 442, 312, 38), (255, 250, 236, 255))
    for i in range(12):
        a = math.radians(i * 30)
        c.fill(thick_line(225 + 40 * math.cos(a), 115 + 40 * math.sin(a),
                          225 + 70 * math.cos(a), 115 + 70 * math.sin(a), 5), (250, 214, 120, 255))
    c.save(path)


def option_picture(path, kind):
    c = Canvas(160, 160, (230, 242, 250, 255))
    if kind == 1:  # a fish
        c.fill(polygon([(30, 80), (110, 40), (130, 80), (110, 120)]), (240, 140, 60, 255))
        c.fill(polygon([(30, 80), (10, 50), (10, 110)]), (240, 140, 60, 255))
    elif kind == 2:  # a seagull
        c.fill(thick_line(20, 90, 80, 70, 12), WHITE)
        c.fill(thick_line(80, 70, 140, 90, 12), WHITE)
        c.fill(thick_line(20, 90, 80, 70, 4), (120, 120, 130, 255))
        c.fill(thick_line(80, 70, 140, 90, 4), (120, 120, 130, 255))
    else:  # an owl
        c.fill(circle(80, 85, 45), (150, 110, 70, 255))
        c.fill(circle(62, 72, 12), WHITE)
        c.fill(circle(98, 72, 12), WHITE)
        c.fill(circle(62, 72, 5), INK)
        c.fill(circle(98, 72, 5), INK)
    c.save(path)


def write_pictures(m):
    folder = os.path.join(m.ROOT, "resources", "story")
    os.makedirs(folder, exist_ok=True)
    arrow(os.path.join(folder, "arrow_next.png"), True)
    arrow(os.path.join(folder, "arrow_previous.png"), False)
    panel(os.path.join(folder, "panel.png"))
    panel_close(os.path.join(folder, "panel_close.png"), True)
    panel_close(os.path.join(folder, "panel_close_rtl.png"), False)
    dim(os.path.join(folder, "dim.png"), True)
    dim(os.path.join(folder, "dim_rtl.png"), False)
    read_button(os.path.join(folder, "read_button.png"))
    hint(os.path.join(folder, "hint.png"))
    gem(os.path.join(folder, "gem.png"))
    sparkle(os.path.join(folder, "sparkle.png"))
    gem_popup(os.path.join(folder, "gem_popup.png"))
    options = os.path.join(m.BUILTIN, "story_questions")
    os.makedirs(options, exist_ok=True)
    assets = {}
    for kind in (1, 2, 3):
        name = "story1_q1_option%d.png" % kind
        option_picture(os.path.join(options, name), kind)
        assets[name] = {"type": "sprite"}
    m.write_json(os.path.join(options, "bundle.json"), {"assets": assets})


# The gem pop-up's texts: its title and, in Arabic, the gem sets' names and verses (the English
# ones come with the progression definitions).
APP_TEXTS = {
    "en": {"gem_found": "You found a gem!"},
    "ar": {"gem_found": "وجدت جوهرة!",
           "gem_set_dawn_passage": "جاء النور، وكان حسنًا.",
           "gem_sunstone_name": "حجر الشمس",
           "gem_amber_name": "كهرمان",
           "gem_topaz_name": "توباز",
           "gem_set_sea_passage": "هدأت المياه وسكنت.",
           "gem_pearl_name": "لؤلؤة",
           "gem_aquamarine_name": "زبرجد بحري",
           "gem_coral_name": "مرجان",
           "gem_set_garden_passage": "نمت كل بذرة في موسمها.",
           "gem_emerald_name": "زمرد",
           "gem_jade_name": "يشم",
           "gem_peridot_name": "زبرجد",
           "gem_agate_name": "عقيق",
           "gem_set_night_passage": "كانت النجوم أكثر من أن تُعدّ.",
           "gem_amethyst_name": "جمشت",
           "gem_onyx_name": "جزع",
           "gem_moonstone_name": "حجر القمر"},
}


def write_app_texts(m):
    for lang, (app, _) in window_texts.TABLES.items():
        window_texts.merge(os.path.join(m.BUILTIN, app), "app", APP_TEXTS[lang])


def write_all(m):
    write_app_texts(m)
    write_data_files(m)
    write_art(m)
    write_pictures(m)
    write_music(m)
    write_page_narration(m)
