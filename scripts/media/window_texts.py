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
        # The account and kid windows.
        "signup_title": "Create a parent account",
        "signup_email": "Sign up with e-mail",
        "continue_facebook": "Continue with Facebook",
        "continue_apple": "Continue with Apple",
        "signin_instead": "I already have an account",
        "signin_title": "Sign in",
        "signin_email": "Sign in with e-mail",
        "signup_instead": "I need a new account",
        "signin_email_title": "Sign in with e-mail",
        "email_placeholder": "E-mail address",
        "password_placeholder": "Password",
        "signin_button": "Sign in",
        "forgot_password": "I forgot my password",
        "signup_email_title": "Sign up with e-mail",
        "first_name_placeholder": "First name",
        "last_name_placeholder": "Last name",
        "password_hint": "At least 6 characters.",
        "signup_button": "Create account",
        "confirm_title": "Confirm your e-mail",
        "confirm_description": "We sent a message to %s. Open its link, then come back here.",
        "confirm_check": "I have confirmed it",
        "confirm_didnt_work": "It didn't work",
        "confirm_didnt_work_title": "No message yet?",
        "confirm_didnt_work_description": "Look in the spam folder, or ask for the message again.",
        "confirm_send_again": "Send it again",
        "confirm_start_over": "Start over",
        "cancel_text": "Cancel",
        "forgot_title": "Forgot your password?",
        "forgot_description": "Type your e-mail address and we will send you a link to set a new one.",
        "forgot_send": "Send the link",
        "loading": "Loading...",
        "profile_choose_title": "Who is reading?",
        "profile_create_title": "Create a profile",
        "profile_manage_title": "Profiles",
        "profile_delete": "Delete",
        "profile_name_placeholder": "Child's name",
        "profile_badge_title": "Choose a badge",
        "profile_color_title": "Choose a colour",
        "done": "Done",
        "ok": "OK",
        "mrv": "Marivel",
        "api_invalid_username_password": "The e-mail address or password is not correct.",
        "api_account_exists": "An account with this e-mail address already exists.",
        "api_generic_error_message": "Something went wrong. Please try again.",
        "api_invalid_email": "Please enter a valid e-mail address.",
        "api_account_not_found": "No account uses this e-mail address.",
        "api_password_incorrect": "The password is not correct.",
        "reading_app_open": "Open Versewell",
        "reference_list_title": "Read more in the Dazid",
        "facebook_signin_unavailable": "Facebook sign-in is not available on this computer.",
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
        # The account and kid windows.
        "signup_title": "أنشئ حساب أحد الوالدين",
        "signup_email": "التسجيل بالبريد الإلكتروني",
        "continue_facebook": "المتابعة مع فيسبوك",
        "continue_apple": "المتابعة مع آبل",
        "signin_instead": "لدي حساب بالفعل",
        "signin_title": "تسجيل الدخول",
        "signin_email": "الدخول بالبريد الإلكتروني",
        "signup_instead": "أحتاج إلى حساب جديد",
        "signin_email_title": "الدخول بالبريد الإلكتروني",
        "email_placeholder": "البريد الإلكتروني",
        "password_placeholder": "كلمة المرور",
        "signin_button": "دخول",
        "forgot_password": "نسيت كلمة المرور",
        "signup_email_title": "التسجيل بالبريد الإلكتروني",
        "first_name_placeholder": "الاسم الأول",
        "last_name_placeholder": "اسم العائلة",
        "password_hint": "٦ أحرف على الأقل.",
        "signup_button": "إنشاء الحساب",
        "confirm_title": "أكّد بريدك الإلكتروني",
        "confirm_description": "أرسلنا رسالة إلى %s. افتح الرابط فيها ثم عد إلى هنا.",
        "confirm_check": "لقد أكّدته",
        "confirm_didnt_work": "لم ينجح ذلك",
        "confirm_didnt_work_title": "لم تصل الرسالة بعد؟",
        "confirm_didnt_work_description": "ابحث في مجلد الرسائل غير المرغوب فيها، أو اطلب الرسالة مرة أخرى.",
        "confirm_send_again": "أرسلها مرة أخرى",
        "confirm_start_over": "ابدأ من جديد",
        "cancel_text": "إلغاء",
        "forgot_title": "هل نسيت كلمة المرور؟",
        "forgot_description": "اكتب بريدك الإلكتروني وسنرسل إليك رابطًا لتعيين كلمة جديدة.",
        "forgot_send": "أرسل الرابط",
        "loading": "جارٍ التحميل...",
        "profile_choose_title": "من يقرأ الآن؟",
        "profile_create_title": "أنشئ ملفًا شخصيًا",
        "profile_manage_title": "الملفات الشخصية",
        "profile_delete": "حذف",
        "profile_name_placeholder": "اسم الطفل",
        "profile_badge_title": "اختر شارة",
        "profile_color_title": "اختر لونًا",
        "done": "تم",
        "ok": "حسنًا",
        "mrv": "ماريفل",
        "api_generic_error_message": "حدث خطأ ما. حاول مرة أخرى.",
        "reading_app_open": "افتح فيرسويل",
        "reference_list_title": "اقرأ المزيد في الدازيد",
        "facebook_signin_unavailable": "تسجيل الدخول عبر فيسبوك غير متاح على هذا الحاسوب.",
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
