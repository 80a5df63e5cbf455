"""The texts of the settings pages and the story downloads window in English and Arabic, merged
into the app string tables (keys already there are replaced, every other key is kept): the
pages' own texts and, for every interface language, its name in English and in Arabic under
"lang_localized_name" + code ("_my_mm" for the Zawgyi form of Burmese)."""
import collections
import json
import os

# Code: (English name, Arabic name). "_myz" appears as "_my_mm".
LANGUAGE_NAMES = collections.OrderedDict([
    ("_af", ("Afrikaans", "الأفريكانية")), ("_am", ("Amharic", "الأمهرية")), ("_ar", ("Arabic", "العربية")),
    ("_be", ("Belarusian", "البيلاروسية")), ("_bg", ("Bulgarian", "البلغارية")), ("_bn", ("Bengali", "البنغالية")),
    ("_ckb", ("Central Kurdish", "الكردية الوسطى")), ("_cs", ("Czech", "التشيكية")), ("_da", ("Danish", "الدنماركية")),
    ("_de", ("German", "الألمانية")), ("_el", ("Greek", "اليونانية")), ("_en", ("English", "الإنجليزية")),
    ("_en_gb", ("English (United Kingdom)", "الإنجليزية (المملكة المتحدة)")), ("_es", ("Spanish", "الإسبانية")),
    ("_es_es", ("Spanish (Spain)", "الإسبانية (إسبانيا)")), ("_et", ("Estonian", "الإستونية")),
    ("_fa", ("Persian", "الفارسية")), ("_fi", ("Finnish", "الفنلندية")), ("_fr", ("French", "الفرنسية")),
    ("_gu", ("Gujarati", "الغوجاراتية")), ("_he", ("Hebrew", "العبرية")), ("_hi", ("Hindi", "الهندية")),
    ("_hr", ("Croatian", "الكرواتية")), ("_hu", ("Hungarian", "المجرية")), ("_hy", ("Armenian", "الأرمنية")),
    ("_id", ("Indonesian", "الإندونيسية")), ("_is", ("Icelandic", "الآيسلندية")), ("_it", ("Italian", "الإيطالية")),
    ("_ja", ("Japanese", "اليابانية")), ("_ka", ("Georgian", "الجورجية")), ("_km", ("Khmer", "الخميرية")),
    ("_kn", ("Kannada", "الكانادية")), ("_ko", ("Korean", "الكورية")), ("_lt", ("Lithuanian", "الليتوانية")),
    ("_mk", ("Macedonian", "المقدونية")), ("_ml", ("Malayalam", "المالايالامية")), ("_mn", ("Mongolian", "المنغولية")),
    ("_mr", ("Marathi", "الماراثية")), ("_ms", ("Malay", "الملايوية")), ("_my", ("Burmese", "البورمية")),
    ("_my_mm", ("Burmese (Zawgyi)", "البورمية (زوجي)")), ("_ne", ("Nepali", "النيبالية")),
    ("_nl", ("Dutch", "الهولندية")), ("_no", ("Norwegian", "النرويجية")), ("_pa", ("Punjabi", "البنجابية")),
    ("_pl", ("Polish", "البولندية")), ("_pt", ("Portuguese", "البرتغالية")),
    ("_pt_pt", ("Portuguese (Portugal)", "البرتغالية (البرتغال)")), ("_ro", ("Romanian", "الرومانية")),
    ("_ru", ("Russian", "الروسية")), ("_si", ("Sinhala", "السنهالية")), ("_sk", ("Slovak", "السلوفاكية")),
    ("_sq", ("Albanian", "الألبانية")), ("_sr", ("Serbian", "الصربية")), ("_sv", ("Swedish", "السويدية")),
    ("_sw", ("Swahili", "السواحلية")), ("_ta", ("Tamil", "التاميلية")), ("_te", ("Telugu", "التيلوغوية")),
    ("_tg", ("Tajik", "الطاجيكية")), ("_th", ("Thai", "التايلاندية")), ("_tl", ("Tagalog", "التاغالوغية")),
    ("_tr", ("Turkish", "التركية")), ("_uk", ("Ukrainian", "الأوكرانية")), ("_ur", ("Urdu", "الأردية")),
    ("_uz", ("Uzbek", "الأوزبكية")), ("_vi", ("Vietnamese", "الفيتنامية")),
    ("_zh_hans", ("Chinese (Simplified)", "الصينية (المبسطة)")),
    ("_zh_hant", ("Chinese (Traditional)", "الصينية (التقليدية)")),
    ("_zh_hk", ("Chinese (Hong Kong)", "الصينية (هونغ كونغ)")), ("_zu", ("Zulu", "الزولوية")),
])

PAGES = {
    "en": {
        "settings_title": "Settings",
        "sign_in_or_sign_up": "Sign in or sign up",
        "narration": "Narration",
        "background_music": "Music",
        "manage_stories": "Manage stories",
        "language_text": "Language",
        "language_title": "Choose a language",
        "update_language_confirm": "Show the app in this language?",
        "language_update_text": "Change",
        "cancel_text": "Cancel",
        "delete_story": "Remove this story from the device? You can download it again at any time.",
        "space_available": "Storage used on this device",
        "no_space_available": "This device is almost full. Remove a story to make room.",
        "about_title": "About Marivel",
        "about_text": "Marivel brings the stories of the Dazid to children with pictures, voices and music, "
                      "and a little game after every story. Made with care by the Halvern team.",
        "credits": "Credits",
        "credits_text": "Stories retold and narrated by the Halvern storytellers. Pictures, music and sounds "
                        "drawn and played for this app. Thank you to every family who tried it first.",
        "credits_link_halvern": "Halvern",
        "credits_link_corvane": "Corvane",
        "credits_link_privacy": "Privacy",
        "delete_account": "Delete account",
        "delete_account_description": "Delete this account and everything stored with it?",
        "info_text": "Marivel keeps each child's progress on this device. With a parent account it is kept safe "
                     "on our server too.",
        "story_downloads_title": "Stories to download",
    },
    "ar": {
        "settings_title": "الإعدادات",
        "sign_in_or_sign_up": "سجّل الدخول أو أنشئ حسابًا",
        "narration": "السرد",
        "background_music": "الموسيقى",
        "manage_stories": "إدارة القصص",
        "language_text": "اللغة",
        "language_title": "اختر لغة",
        "update_language_confirm": "هل تريد عرض التطبيق بهذه اللغة؟",
        "language_update_text": "تغيير",
        "cancel_text": "إلغاء",
        "delete_story": "هل تريد إزالة هذه القصة من الجهاز؟ يمكنك تنزيلها مرة أخرى في أي وقت.",
        "space_available": "المساحة المستخدمة على هذا الجهاز",
        "no_space_available": "هذا الجهاز ممتلئ تقريبًا. أزل قصة لتوفير مساحة.",
        "about_title": "عن ماريفل",
        "about_text": "يقدّم ماريفل قصص الدازيد للأطفال بالصور والأصوات والموسيقى، ومعها لعبة صغيرة بعد كل قصة. "
                      "صنعه فريق هالفيرن بعناية.",
        "credits": "شكر وتقدير",
        "credits_text": "أعاد رواة هالفيرن سرد القصص وقراءتها. رُسمت الصور وعُزفت الموسيقى والأصوات لهذا التطبيق. "
                        "شكرًا لكل عائلة جرّبته أولًا.",
        "credits_link_halvern": "هالفيرن",
        "credits_link_corvane": "كورفين",
        "credits_link_privacy": "الخصوصية",
        "delete_account": "حذف الحساب",
        "delete_account_description": "هل تريد حذف هذا الحساب وكل ما حُفظ معه؟",
        "info_text": "يحفظ ماريفل تقدّم كل طفل على هذا الجهاز. ومع حساب أحد الوالدين يُحفظ بأمان على خادمنا أيضًا.",
        "story_downloads_title": "قصص للتنزيل",
    },
}

TABLES = {"en": "app_en/localizedStrings_app_en.json", "ar": "strings_ar/localizedStrings_app_ar.json"}


def entries(lang):
    out = collections.OrderedDict(PAGES[lang])
    index = 0 if lang == "en" else 1
    for code, names in LANGUAGE_NAMES.items():
        out["lang_localized_name" + code] = names[index]
    return out


def write_all(builtin):
    for lang, table_path in TABLES.items():
        path = os.path.join(builtin, table_path)
        with open(path, encoding="utf-8") as f:
            table = json.load(f, object_pairs_hook=collections.OrderedDict)
        table.setdefault("app", collections.OrderedDict()).update(entries(lang))
        with open(path, "w", encoding="utf-8") as out:
            json.dump(table, out, ensure_ascii=False, indent=2)
            out.write("\n")
