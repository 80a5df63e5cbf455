"""The texts of the app's windows in English and Arabic, merged into the app string tables
(keys already there are replaced, every other key is kept), and the birth years of the
parental gate, merged into the numbers tables (Arabic with Arabic-Indic digits)."""
import collections
import json
import os

FIRST_YEAR, LAST_YEAR = 1905, 2100
ARABIC_DIGITS = "٠١٢٣٤٥٦٧٨٩"

APP = {
    "en": {
        "yes": "Yes",
        "no": "No",
        "offline_error": "You seem to be offline. Connect to the internet and try again.",
        "api_password_insufficient": "The password needs at least 6 characters.",
        "parent_gate_title": "Grown-ups only",
        "parent_gate_description": "Please choose the year you were born.",
        "parent_gate_continue": "Continue",
        "parent_gate_denied_title": "Ask a grown-up",
        "parent_gate_denied_description": "This part of the app is for grown-ups. Please ask a parent to help you.",
        "onboarding_title": "Keep every story safe",
        "onboarding_description": "With a parent account, each child's stories, awards and gems are saved "
                                  "and come along to a new device.",
        "onboarding_continue": "Create an account",
        "reading_app_offer": "You have read every story! Keep reading the Dazid every day with the Versewell app.",
        "reading_app_open": "Open Versewell",
        "reference_list_title": "Read more in the Dazid",
    },
    "ar": {
        "yes": "نعم",
        "no": "لا",
        "offline_error": "يبدو أنك غير متصل. اتصل بالإنترنت وحاول مرة أخرى.",
        "api_account_exists": "يوجد حساب بهذا البريد الإلكتروني بالفعل.",
        "api_account_not_found": "لا يستخدم أي حساب هذا البريد الإلكتروني.",
        "api_invalid_email": "من فضلك أدخل بريدًا إلكترونيًا صحيحًا.",
        "api_invalid_username_password": "البريد الإلكتروني أو كلمة المرور غير صحيحة.",
        "api_password_incorrect": "كلمة المرور غير صحيحة.",
        "api_password_insufficient": "يجب أن تتكون كلمة المرور من ٦ أحرف على الأقل.",
        "parent_gate_title": "للكبار فقط",
        "parent_gate_description": "من فضلك اختر سنة ميلادك.",
        "parent_gate_continue": "متابعة",
        "parent_gate_denied_title": "اطلب من شخص كبير",
        "parent_gate_denied_description": "هذا الجزء من التطبيق للكبار. من فضلك اطلب من أحد والديك أن يساعدك.",
        "onboarding_title": "احفظ كل القصص",
        "onboarding_description": "مع حساب أحد الوالدين تُحفظ قصص كل طفل وجوائزه وجواهره وتنتقل معه إلى جهاز جديد.",
        "onboarding_continue": "أنشئ حسابًا",
        "reading_app_offer": "لقد قرأت كل القصص! واصل قراءة الدازيد كل يوم مع تطبيق فيرسويل.",
        "reading_app_open": "افتح فيرسويل",
        "reference_list_title": "اقرأ المزيد في الدازيد",
        # Texts of other screens that the tour of the windows shows.
        "delete_account_description": "هل تريد حذف هذا الحساب وكل ما حُفظ معه؟",
        "gem_set_sea_name": "جواهر البحر",
        "gem_set_sea_description": "كنوز حملتها الأمواج إلى شاطئ هادئ.",
    },
}

TABLES = {
    "en": ("app_en/localizedStrings_app_en.json", "app_en/localizedStrings_numbers_en.json"),
    "ar": ("strings_ar/localizedStrings_app_ar.json", "strings_ar/localizedStrings_numbers_ar.json"),
}


def year_text(lang, year):
    digits = str(year)
    return "".join(ARABIC_DIGITS[int(d)] for d in digits) if lang == "ar" else digits


def merge(path, section, entries):
    with open(path, encoding="utf-8") as f:
        table = json.load(f, object_pairs_hook=collections.OrderedDict)
    table.setdefault(section, collections.OrderedDict()).update(entries)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(table, out, ensure_ascii=False, indent=2)
        out.write("\n")


def write_all(builtin):
    for lang, (app, numbers) in TABLES.items():
        merge(os.path.join(builtin, app), "app", APP[lang])
        years = collections.OrderedDict((str(y), year_text(lang, y)) for y in range(FIRST_YEAR, LAST_YEAR + 1))
        merge(os.path.join(builtin, numbers), "numbers", years)
