"""The progression screens' templates (see docs/templates.md), made from the map templates'
building blocks (scripts/make-map-templates passes itself in as `m`):

  AwardGUIEntry[Rtl], AwardGUISpace            a row of the awards list and its spacer row
  ChallengeGUIEntry[Rtl]                       one challenge of the challenges strip
  ChallengeGUIEntryAllChallenges[Rtl]          the entry of the last challenge ("ch_shofar")
  ChallengeGUIStoryButton                      a required story's button with its two marks
  SetGUIEntry[Rtl], SetGUIItemEntry[Rtl]       a gem-set card and an item row of its detail

and the three collectibles panels placed in both maps (challenges with the story pop-up,
awards, gems with the set detail) and the counters on the menu's buttons. Pictures are the
built-in ones of scripts/media/progression_art.py ("progression/ui/...").
"""
import json
import os

UI = "progression/ui/"
INK = [0.24, 0.18, 0.16, 1]
BROWN = [0.45, 0.3, 0.2, 1]
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
GREEN = [0.35, 0.67, 0.35, 1]
ORANGE = [0.9, 0.6, 0.2, 1]
BLUE = [0.3, 0.55, 0.9, 1]
RED = [0.8, 0.4, 0.35, 1]
STORY_COUNT = 41
ROW = (1500, 110)
ENTRY = (1500, 640)
CARD = (370, 540)
ITEM = (1000, 120)


def picture(name, color=WHITE, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if name:
        fields["sprite"] = name
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def plain_button(target, on_click):
    """A button over an invisible picture: no tint, so the picture stays invisible."""
    return {"type": "Button", "fields": {"interactable": True, "transition": "None", "targetGraphic": target,
                                         "onClick": on_click}}


def side(rtl, anchor_x):
    """An x anchor from the reading start: 0 is the left edge left to right, the right one mirrored."""
    return 1 - anchor_x if rtl else anchor_x


def at(m, rtl, anchor, pivot, size, pos):
    """A rectangle placed from the reading start: mirrored right to left."""
    return m.rect((side(rtl, anchor[0]), anchor[1]), None, (side(rtl, pivot[0]), pivot[1]), size,
                  (-pos[0] if rtl else pos[0], pos[1]))


def start_align(rtl):
    return "MiddleRight" if rtl else "MiddleLeft"


def bar(m, rtl, name, anchor, pivot, size, pos, unfinished=True):
    return m.node(name, [at(m, rtl, anchor, pivot, size, pos), picture(UI + "bar_back")], [
        m.node("Fill", [m.stretch(3), picture(UI + ("bar_unfinished" if unfinished else "bar_finished"),
                                              type="Filled", fillMethod="Horizontal", fillOrigin=1 if rtl else 0,
                                              fillAmount=0)]),
    ])


# ---- awards ---------------------------------------------------------------------------------

def award_entry(m, rtl):
    stars = [m.node("Star%d" % (s + 1), [at(m, rtl, (1, 0.5), (0.5, 0.5), (56, 56), (-150 + s * 62, 0)),
                                         picture(UI + "star")], active=False) for s in range(3)]
    return m.node("AwardGUIEntry", [
        m.rect((0.5, 0.5), None, (0.5, 0.5), ROW, (0, 0)), picture(UI + "row"),
        {"type": "AwardGUIEntry", "fields": {
            "awardNameLocalizer": "Name", "awardProgressText": "Progress", "awardProgressBar": "Bar/Fill",
            "stars": ["Star%d" % (s + 1) for s in range(3)], "backgroundImage": "",
            "progressBarUnfinished": UI + "bar_unfinished", "progressBarFinished": UI + "bar_finished"}}], [
        m.node("Name", [at(m, rtl, (0, 0.5), (0, 0.5), (520, 80), (40, 0)), m.text("", 40, INK, start_align(rtl)),
                        m.localized("")]),
        m.node("Progress", [at(m, rtl, (0, 0.5), (0, 0.5), (620, 50), (600, 18)),
                            m.text("", 30, BROWN, start_align(rtl))]),
        bar(m, rtl, "Bar", (0, 0.5), (0, 0.5), (620, 24), (600, -26)),
    ] + stars)


def award_space(m):
    return m.node("AwardGUISpace", [m.rect((0.5, 0.5), None, (0.5, 0.5), (ROW[0], 40), (0, 0))])


def title(m, path, source="App"):
    return m.node("Title", [m.rect((0.5, 1), None, (0.5, 1), (900, 90), (0, -40)), m.text("", 54),
                            m.localized(path, source)])


def scroll_list(m, prefix, name, rect_component, horizontal, layout, rtl=False):
    content = prefix + "/" + name + "/Content"
    if horizontal:
        content_rect = m.rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0))
        fitter = {"horizontalFit": "PreferredSize"}
    else:
        content_rect = m.rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0))
        fitter = {"verticalFit": "PreferredSize"}
    return m.node(name, [rect_component, *m.image("white", CLEAR, raycast=True), {"type": "Mask"},
                         {"type": "ScrollRect", "fields": {"content": content, "horizontal": horizontal,
                                                           "vertical": not horizontal, "inertia": not horizontal}}], [
        m.node("Content", [content_rect, layout, {"type": "ContentSizeFitter", "fields": fitter}]),
    ])


def awards_panel(m, prefix):
    p = prefix + "/AwardsPanel"
    return m.node("AwardsPanel", [m.stretch(), *m.image("panel_frame", WHITE, raycast=True),
        {"type": "AwardGUIList", "fields": {"headerLocalizer": p + "/Title", "awardListParent": p + "/List/Content",
                                            "awardGUIEntryTemplate": "AwardGUIEntry",
                                            "awardGUISpaceTemplate": "AwardGUISpace"}}], [
        title(m, "app/awards_view_title"),
        scroll_list(m, p, "List", m.rect((0, 0), (1, 1), (0.5, 0.5), (-120, -200), (0, -70)), False,
                    {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childAlignment": "UpperCenter",
                                                               "padding": {"top": 10, "bottom": 10}}}),
    ], active=False)


# ---- challenges -----------------------------------------------------------------------------

def challenge_entry(m, rtl, last):
    name = "ChallengeGUIEntryAllChallenges" if last else "ChallengeGUIEntry"
    badge_parts = [at(m, rtl, (0, 0.5), (0.5, 0.5), (300, 300), (260, 80)), picture(UI + "challenge_open", raycast=last)]
    if last:
        badge_parts.append(m.button("Badge", [m.call("", "ChallengeGUIEntry", "ShofarClicked")]))
    badge_children = [m.node("Icon", [m.stretch(55), picture(UI + ("all_challenges" if last else "star"))])]
    if last:
        badge_children.insert(0, m.node("Glow", [m.stretch(20), picture(UI + "all_challenges_back")]))
    return m.node(name, [
        m.rect((0.5, 0.5), None, (0.5, 0.5), ENTRY, (0, 0)),
        {"type": "ChallengeGUIEntry", "fields": {
            "challengeIconForeground": "Badge/Icon", "challengeIconBackground": "Badge",
            "challengeIconUncompletedBackground": UI + "challenge_open",
            "challengeIconCompletedBackground": UI + "challenge_done",
            "challengeTextLocalizer": "Text", "storyButtonParent": "Stories",
            "storyButtonTemplate": "ChallengeGUIStoryButton"}}], [
        m.node("Card", [m.stretch(16), picture(UI + "card")]),
        m.node("Badge", badge_parts, badge_children),
        m.node("Text", [at(m, rtl, (0, 0.5), (0, 0.5), (940, 260), (470, 100)),
                        m.text("", 44, INK, start_align(rtl), True), m.localized("")]),
        m.node("Stories", [m.rect((0.5, 0), None, (0.5, 0), (1300, 200), (0, 50)),
                           {"type": "HorizontalLayoutGroup", "fields": {"spacing": 40, "childAlignment": "MiddleCenter",
                                                                         "reverseArrangement": rtl}}]),
    ])


def story_button(m):
    return m.node("ChallengeGUIStoryButton", [
        m.rect((0.5, 0.5), None, (0.5, 0.5), (180, 180), (0, 0)), picture(None, WHITE, raycast=True),
        m.button("", [m.call("", "ChallengeGUIStoryButton", "ButtonPressed")]),
        {"type": "ChallengeGUIStoryButton", "fields": {"iconHolder": "", "downloadIcon": "Download",
                                                       "completeIcon": "Read"}}], [
        m.node("Download", [m.rect((1, 1), None, (0.5, 0.5), (64, 64), (-14, -14)), picture(UI + "mark_download")],
               active=False),
        m.node("Read", [m.rect((1, 0), None, (0.5, 0.5), (70, 70), (-14, 14)), picture(UI + "mark_read")],
               active=False),
    ])


def badge_table(m):
    with open(os.path.join(m.ROOT, "resources", "progression", "challenges.json"), encoding="utf-8") as f:
        challenges = json.load(f)["challenges"]
    return [{"key": c["badge_image"], "value": "progression/pictures/" + c["badge_image"].rsplit(".", 1)[0]}
            for c in challenges]


def story_table():
    def story_id(n):
        return "story_gospel" if n == STORY_COUNT else "story%d" % n
    return [{"key": story_id(n), "value": "Story %d" % n} for n in range(1, STORY_COUNT + 1)]


def challenge_popup(m, p, rtl):
    s = p + "/StoryPopup"
    r = s + "/Root"
    close = m.call(s, "ChallengeGUIStoryPanel", "HandleCloseButtonPressed", True)
    return m.node("StoryPopup", [m.stretch(-110), {"type": "ChallengeGUIStoryPanel", "fields": {
        "dimmedBackground": s + "/Dim", "panelRoot": r, "storyIconHolder": r + "/Icon",
        "titleLocalizer": r + "/Title", "descriptionLocalizer": r + "/Description",
        "scriptureLocalizer": r + "/Scripture", "storyDownloadedPanel": r + "/Downloaded",
        "downloadRequiredPanel": r + "/DownloadRequired", "progBarBGround": r + "/DownloadRequired/ProgressBar",
        "progressBar": r + "/DownloadRequired/ProgressBar/Fill",
        "downloadButton": r + "/DownloadRequired/DownloadButton",
        "cancelDownloadButton": r + "/DownloadRequired/CancelButton"}}], [
        m.node("Dim", [m.stretch(), m.image("white", [0, 0, 0, 0], raycast=True)[0]]),
        m.node("Root", [m.rect((0.5, 0.5), None, (0.5, 0.5), (1180, 660), (0, 0))], [
            m.node("Frame", [m.stretch(), *m.image("panel_frame", WHITE, raycast=True)]),
            m.node("Icon", [at(m, rtl, (0, 0.5), (0.5, 0.5), (300, 300), (250, 60)), picture(None)]),
            m.node("Title", [at(m, rtl, (0.5, 1), (0.5, 1), (640, 100), (210, -50)), m.text("", 56),
                             m.localized("", "Stories")]),
            m.node("Scripture", [at(m, rtl, (0.5, 1), (0.5, 1), (640, 50), (210, -150)), m.text("", 30, BROWN),
                                 m.localized("", "Stories")]),
            m.node("Description", [at(m, rtl, (0.5, 0.5), (0.5, 0.5), (640, 180), (210, 10)),
                                   m.text("", 34, INK, "MiddleCenter", True), m.localized("", "Stories")]),
            m.node("Downloaded", [m.stretch()], [
                m.pill("ReadButton", r + "/Downloaded/ReadButton",
                       [m.call(s, "ChallengeGUIStoryPanel", "HandleReadButtonPressed")], "app/title_page_read",
                       GREEN, (300, 100), (-40 if rtl else 40, -230)),
                m.pill("ActivityButton", r + "/Downloaded/ActivityButton",
                       [m.call(s, "ChallengeGUIStoryPanel", "HandleActivityButtonPressed")], "app/play",
                       ORANGE, (300, 100), (-380 if rtl else 380, -230)),
            ]),
            m.node("DownloadRequired", [m.stretch()], [
                m.node("DownloadButton", [at(m, rtl, (0.5, 0.5), (0.5, 0.5), (420, 100), (210, -230)),
                                          *m.image("pill_button", BLUE, raycast=True),
                                          m.button(r + "/DownloadRequired/DownloadButton", None, BLUE)],
                       [m.node("Label", [m.stretch(8), m.text("Download Now", 36, WHITE)])]),
                m.node("ProgressBar", [at(m, rtl, (0.5, 0.5), (0.5, 0.5), (520, 40), (210, -150)),
                                       *m.image("progress_background")], [
                    m.node("Fill", [m.stretch(4), *m.image("progress_fill", WHITE, type="Filled",
                                                           fillMethod="Horizontal", fillAmount=0)])]),
                m.node("CancelButton", [at(m, rtl, (0.5, 0.5), (0.5, 0.5), (260, 80), (210, -240)),
                                        *m.image("pill_button", RED, raycast=True),
                                        m.button(r + "/DownloadRequired/CancelButton", None, RED)],
                       [m.label("app/cancel_text", 30)], active=False),
            ], active=False),
            m.node("CloseButton", [at(m, rtl, (1, 1), (0.5, 0.5), (96, 96), (-20, -20)),
                                   *m.image("button_close", WHITE, raycast=True),
                                   m.button(r + "/CloseButton", [close])]),
        ]),
    ])


def challenges_panel(m, prefix, rtl):
    p = prefix + "/ChallengesPanel"
    return m.node("ChallengesPanel", [m.stretch(), *m.image("panel_frame", WHITE, raycast=True),
                                      {"type": "ChallengeGUIList", "fields": {
                                          "headerLocalizer": p + "/Title", "challengeGUIStoryPanel": p + "/StoryPopup",
                                          "challengeListParent": p + "/Strip/Content",
                                          "challengeGUIEntryTemplate": "ChallengeGUIEntry",
                                          "challengeGUIEntryTemplate_AllChallenges": "ChallengeGUIEntryAllChallenges",
                                          "imageAssociationList": badge_table(m),
                                          "storyAssociationList": story_table(),
                                          "allChallengesCompleteIconForeground": UI + "all_challenges",
                                          "allChallengesCompleteIconBackground": UI + "all_challenges_back"}}], [
        title(m, "app/challenges"),
        scroll_list(m, p, "Strip", m.rect((0.5, 0.5), None, (0.5, 0.5), ENTRY, (0, -50)), True,
                    {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": "MiddleLeft",
                                                                  "reverseArrangement": rtl}}),
        challenge_popup(m, p, rtl),
    ], active=False)


# ---- gem sets -------------------------------------------------------------------------------

def set_card(m, rtl, prefix, detail, place):
    """A set card's components and children; `prefix` is the card's path in its template ("" for
    the card template). A list card opens its set; the detail's card has the read-about control."""
    def path(name):
        return (prefix + "/" if prefix else "") + name
    parts = [place, picture(UI + "card", raycast=not detail)]
    if not detail:
        parts.append(m.button(prefix, [m.call(prefix, "SetGUIEntry", "ViewSetButtonPressed")]))
    parts.append({"type": "SetGUIEntry", "fields": {
        "setImage": path("Picture"), "nameLocalizer": path("Name"), "verseLocalizer": path("Verse/Text"),
        "progressBar": path("Bar/Fill"), "progressBarUnfinished": UI + "bar_unfinished",
        "progressBarFinished": UI + "bar_finished"}})
    children = [
        m.node("Picture", [m.rect((0.5, 1), None, (0.5, 1), (200, 200), (0, -40)), picture(None)]),
        m.node("Name", [m.rect((0.5, 1), None, (0.5, 1), (330, 70), (0, -260)), m.text("", 40), m.localized("")]),
        m.node("Verse", [m.rect((0.5, 1), None, (0.5, 1), (330, 110), (0, -340)), picture(None, CLEAR, raycast=True),
                         plain_button(path("Verse"), [m.call(prefix, "SetGUIEntry", "ClickVerse")])], [
            m.node("Text", [m.stretch(), m.text("", 28, BROWN, "MiddleCenter", True), m.localized("")])]),
        bar(m, rtl, "Bar", (0.5, 0), (0.5, 0), (300, 28), (0, 50)),
    ]
    if detail:
        children.append(m.node("ReadAbout", [at(m, rtl, (1, 1), (0.5, 0.5), (80, 80), (-30, -30)),
                                             picture(UI + "info", raycast=True),
                                             m.button(path("ReadAbout"),
                                                      [m.call(prefix, "SetGUIEntry", "ReadAboutButtonPressed")])]))
    return parts, children


def set_entry(m, rtl):
    parts, children = set_card(m, rtl, "", False, m.rect((0.5, 0.5), None, (0.5, 0.5), CARD, (0, 0)))
    return m.node("SetGUIEntry", parts, children)


def item_entry(m, rtl):
    return m.node("SetGUIItemEntry", [
        m.rect((0.5, 0.5), None, (0.5, 0.5), ITEM, (0, 0)), picture(UI + "row"),
        {"type": "SetGUIItemEntry", "fields": {"setImage": "Picture", "nameLocalizer": "Name",
                                               "collectedText": "Collected"}}], [
        m.node("Picture", [at(m, rtl, (0, 0.5), (0.5, 0.5), (90, 90), (70, 0)), picture(None)]),
        m.node("Name", [at(m, rtl, (0, 0.5), (0, 0.5), (440, 80), (140, 0)), m.text("", 38, INK, start_align(rtl)),
                        m.localized("")]),
        m.node("Collected", [at(m, rtl, (1, 0.5), (1, 0.5), (400, 80), (-40, 0)),
                             m.text("", 34, BROWN, "MiddleLeft" if rtl else "MiddleRight")]),
    ])


def gems_panel(m, prefix, rtl):
    p = prefix + "/GemsPanel"
    d = p + "/SetDetail"
    card_parts, card_children = set_card(m, rtl, d + "/Card", True,
                                         at(m, rtl, (0, 0.5), (0.5, 0.5), CARD, (300, -30)))
    return m.node("GemsPanel", [m.stretch(), *m.image("panel_frame", WHITE, raycast=True)], [
        title(m, "app/dazid_gems_view_title"),
        m.node("SetList", [m.stretch(), {"type": "SetGUIList", "fields": {
            "headerLocalizer": p + "/Title", "setDetailPanel": d, "listParent": p + "/SetList/Cards",
            "setGUIEntryTemplate": "SetGUIEntry"}}], [
            m.node("Cards", [m.rect((0.5, 0.5), None, (0.5, 0.5), (1600, 560), (0, -50)),
                             {"type": "HorizontalLayoutGroup", "fields": {"spacing": 30, "childAlignment": "MiddleCenter",
                                                                           "reverseArrangement": rtl}}]),
        ]),
        m.node("SetDetail", [m.stretch(), {"type": "SetDetailPanel", "fields": {
            "setGUIList": p + "/SetList", "setDetailCard": d + "/Card", "listParent": d + "/Items",
            "itemEntryTemplate": "SetGUIItemEntry"}}], [
            m.node("BackButton", [at(m, rtl, (0, 1), (0.5, 0.5), (100, 100), (80, -70)),
                                  picture("ui/back_rtl" if rtl else "ui/back", raycast=True),
                                  m.button(d + "/BackButton", [m.call(d, "SetDetailPanel", "BackButtonPressed")])]),
            m.node("Card", card_parts, card_children),
            m.node("Items", [at(m, rtl, (1, 0.5), (1, 0.5), (1000, 620), (-90, -40)),
                             {"type": "VerticalLayoutGroup", "fields": {"spacing": 14, "childAlignment": "MiddleCenter"}}]),
        ], active=False),
    ], active=False)


# ---- the menu's counters --------------------------------------------------------------------

def counter(m):
    return m.node("Count", [m.rect((1, 1), None, (0.5, 0.5), (60, 60), (-12, -12)), picture(UI + "challenge_done")], [
        m.node("Label", [m.stretch(6), m.text("0", 30, INK)])])


def add_counters(m, menu):
    """Puts a count on the challenges, awards and gems buttons and the counters on the menu."""
    names = {"ChallengesButton": "challengesNumLabel", "AwardsButton": "awardsNumLabel", "GemsButton": "gemsNumLabel"}
    fields = {}
    for child in menu["children"]:
        if child["name"] in names:
            child.setdefault("children", []).append(counter(m))
            fields[names[child["name"]]] = "Menu/%s/Count/Label" % child["name"]
    menu["components"].append({"type": "CollectiblesButtons", "fields": fields})


def write_all(m):
    for rtl, suffix in ((False, ""), (True, "Rtl")):
        m.write("AwardGUIEntry" + suffix, award_entry(m, rtl))
        m.write("ChallengeGUIEntry" + suffix, challenge_entry(m, rtl, False))
        m.write("ChallengeGUIEntryAllChallenges" + suffix, challenge_entry(m, rtl, True))
        m.write("SetGUIEntry" + suffix, set_entry(m, rtl))
        m.write("SetGUIItemEntry" + suffix, item_entry(m, rtl))
    m.write("AwardGUISpace", award_space(m))
    m.write("ChallengeGUIStoryButton", story_button(m))
