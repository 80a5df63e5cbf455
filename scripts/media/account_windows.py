"""The templates of the parent's account windows (sign-in, sign-up, confirmation, password,
loading) and of the kid windows (chooser, its rows, blocks and create tile, editor, badge and
colour pickers, avatar button). E-mail and password fields keep their left-to-right text in the
mirrored forms; name fields follow the layout."""
from media.templates import (button, canvas_root, dim_layer, icon_button, image, label, localizer, node, rect,
                             stretch, text)

TITLE = (0.33, 0.22, 0.58, 1)
BODY = (0.18, 0.14, 0.26, 1)
INK = (0.18, 0.14, 0.26, 1)
HINT = (0.55, 0.52, 0.6, 1)


def ltr(obj):
    """Marks a node whose texts stay left to right in the mirrored form."""
    obj["_ltr"] = True
    return obj


def panel(size, children):
    return node("Panel", rect(size), image("ui/panel"), children=children)


def title(entry, width, y=-24):
    return label("Title", entry, 32, "MiddleLeft", TITLE, box=(width, 50), pos=(0, y), anchor=(0.5, 1))


def close_button():
    return icon_button("Close", "ui/close", size=(60, 60), pos=(-14, -14), anchor=(1, 1))


def back_button():
    return icon_button("Back", "ui/back", size=(60, 60), pos=(14, -14), anchor=(0, 1))


def input_field(name, placeholder, pos, width=520, password=False, keep_ltr=False, limit=0, parent="Panel"):
    path = parent + "/" + name
    fields = {"textComponent": path + "/Text", "placeholder": path + "/Placeholder", "transition": "ColorTint"}
    if password:
        fields["contentType"] = "Password"
    if limit:
        fields["characterLimit"] = limit
    field = node(name, rect((width, 54), pos, (0.5, 1)), image("ui/field"), {"type": "InputField", "fields": fields},
                 children=[
                     node("Placeholder", rect((-28, 0), anchor=(0, 0), anchor_max=(1, 1)),
                          text(22, "MiddleLeft", HINT, wrap=False), localizer(placeholder)),
                     node("Text", rect((-28, 0), anchor=(0, 0), anchor_max=(1, 1)),
                          {"type": "Text", "fields": {"text": "", "fontSize": 22, "alignment": "MiddleLeft",
                                                      "color": list(INK), "wrap": False, "overflow": "Truncate",
                                                      "raycastTarget": False}}),
                 ])
    return ltr(field) if keep_ltr else field


def navigate(template, path, **neighbours):
    """Sets the Tab neighbours of the selectable at `path` (names under the root)."""
    obj = template["root"]
    for part in path.split("/"):
        obj = next(child for child in obj["children"] if child["name"] == part)
    selectable = next(c for c in obj["components"] if c["type"] in ("InputField", "Button"))
    for direction, target in neighbours.items():
        selectable["fields"]["selectOn" + direction.capitalize()] = target


def text_button(name, entry, pos, size=(300, 60), sprite="ui/button", pressed="ui/button_pressed", font=24):
    return button(name, entry, size=size, pos=pos, anchor=(0.5, 1), sprite=sprite, pressed=pressed, font=font)


def link_button(name, entry, pos, width=420):
    """A button that reads as a link: violet text, no face."""
    return node(name, rect((width, 40), pos, (0.5, 0)), image(color=(1, 1, 1, 0)),
                {"type": "Button", "fields": {"transition": "ColorTint"}},
                children=[label("Label", entry, 22, "MiddleCenter", TITLE)])


def method_buttons(email_entry, switch_name, switch_entry):
    return [
        text_button("Email", email_entry, (0, -110), size=(420, 64)),
        text_button("Facebook", "app/continue_facebook", (0, -186), size=(420, 64), sprite="ui/button_facebook",
                    pressed="ui/button_facebook_pressed"),
        text_button("Apple", "app/continue_apple", (0, -262), size=(420, 64), sprite="ui/button_apple",
                    pressed="ui/button_apple_pressed"),
        link_button(switch_name, switch_entry, (0, 22)),
    ]


def sign_up_window():
    win = panel((720, 400), [title("app/signup_title", 560)] + method_buttons(
        "app/signup_email", "SignIn", "app/signin_instead") + [close_button()])
    return canvas_root("SignUpWindow", {"type": "SignUpWindow", "fields": {
        "_closeButton": "Panel/Close", "_signUpWithEmailButton": "Panel/Email",
        "_signUpWithFacebookButton": "Panel/Facebook", "_signUpWithAppleId": "Panel/Apple",
        "_requestSignInButton": "Panel/SignIn"}}, sorting=620, children=[dim_layer(), win])


def sign_in_window():
    win = panel((720, 400), [title("app/signin_title", 480)] + method_buttons(
        "app/signin_email", "SignUp", "app/signup_instead") + [back_button(), close_button()])
    return canvas_root("SignInWindow", {"type": "SignInWindow", "fields": {
        "_closeButton": "Panel/Close", "_goBackButton": "Panel/Back", "_signInWithEmailButton": "Panel/Email",
        "_signInWithFacebookButton": "Panel/Facebook", "_signInWithAppleId": "Panel/Apple",
        "_requestSignUpButton": "Panel/SignUp"}}, sorting=620, children=[dim_layer(), win])


def sign_in_with_email_window():
    win = panel((720, 430), [
        title("app/signin_email_title", 480),
        input_field("Email", "app/email_placeholder", (0, -96), keep_ltr=True),
        input_field("Password", "app/password_placeholder", (0, -166), password=True, keep_ltr=True),
        text_button("SignIn", "app/signin_button", (0, -244)),
        link_button("ForgotPassword", "app/forgot_password", (0, 26)),
        back_button(), close_button()])
    template = canvas_root("SignInWithEmailWindow", {"type": "SignInWithEmailWindow", "fields": {
        "_closeButton": "Panel/Close", "_goBackButton": "Panel/Back", "_signInButton": "Panel/SignIn",
        "_forgotPasswordButton": "Panel/ForgotPassword", "_emailNameInput": "Panel/Email",
        "_passwordInput": "Panel/Password"}}, sorting=620, children=[dim_layer(), win])
    navigate(template, "Panel/Email", down="Panel/Password")
    navigate(template, "Panel/Password", up="Panel/Email", down="Panel/SignIn")
    navigate(template, "Panel/SignIn", up="Panel/Password", down="Panel/ForgotPassword")
    navigate(template, "Panel/ForgotPassword", up="Panel/SignIn")
    return template


def sign_up_with_email_window():
    win = panel((760, 500), [
        title("app/signup_email_title", 560),
        input_field("FirstName", "app/first_name_placeholder", (-136, -92), width=248),
        input_field("LastName", "app/last_name_placeholder", (136, -92), width=248),
        input_field("Email", "app/email_placeholder", (0, -162), keep_ltr=True),
        input_field("Password", "app/password_placeholder", (0, -232), password=True, keep_ltr=True),
        label("Hint", "app/password_hint", 19, "MiddleLeft", HINT, box=(520, 30), pos=(0, -292), anchor=(0.5, 1)),
        text_button("SignUp", "app/signup_button", (0, -340)),
        back_button(), close_button()])
    template = canvas_root("SignUpWithEmailWindow", {"type": "SignUpWithEmailWindow", "fields": {
        "_closeButton": "Panel/Close", "_goBackButton": "Panel/Back", "_signUpButton": "Panel/SignUp",
        "_firstNameInput": "Panel/FirstName", "_lastNameInput": "Panel/LastName", "_emailNameInput": "Panel/Email",
        "_passwordInput": "Panel/Password"}}, sorting=620, children=[dim_layer(), win])
    navigate(template, "Panel/FirstName", right="Panel/LastName")
    navigate(template, "Panel/LastName", left="Panel/FirstName", down="Panel/Email")
    navigate(template, "Panel/Email", up="Panel/LastName", down="Panel/Password")
    navigate(template, "Panel/Password", up="Panel/Email", down="Panel/SignUp")
    navigate(template, "Panel/SignUp", up="Panel/Password")
    return template


def email_confirmation_window():
    description = label("Description", "app/confirm_description", 24, "MiddleLeft", BODY, box=(600, 120),
                        pos=(0, -84), anchor=(0.5, 1))
    win = panel((720, 400), [
        title("app/confirm_title", 560), description,
        text_button("Check", "app/confirm_check", (0, -222), size=(380, 64)),
        link_button("DidntWork", "app/confirm_didnt_work", (0, 24)),
        close_button()])
    return canvas_root("EmailConfirmationWindow", {"type": "EmailConfirmationWindow", "fields": {
        "_closeButton": "Panel/Close", "_checkForConfirmationButton": "Panel/Check",
        "_didntWorkButton": "Panel/DidntWork", "_emailAddressDescription": "Panel/Description"}},
        sorting=620, children=[dim_layer(), win])


def email_confirmation_didnt_work_window():
    win = panel((640, 380), [
        title("app/confirm_didnt_work_title", 540),
        label("Description", "app/confirm_didnt_work_description", 22, "MiddleLeft", BODY, box=(560, 80),
              pos=(0, -78), anchor=(0.5, 1)),
        text_button("SendAgain", "app/confirm_send_again", (0, -170), size=(380, 60)),
        text_button("StartOver", "app/confirm_start_over", (0, -240), size=(380, 60), sprite="ui/button_secondary",
                    pressed="ui/button_secondary_pressed"),
        link_button("Cancel", "app/cancel_text", (0, 18)),
    ])
    return canvas_root("EmailConfirmationDidntWorkWindow", {"type": "EmailConfirmationDidntWorkWindow", "fields": {
        "_windowTransform": "Panel", "_darkBackground": "DarkBackground", "_sendEmailAgainButton": "Panel/SendAgain",
        "_startOverButton": "Panel/StartOver", "_cancelButton": "Panel/Cancel"}}, sorting=640,
        children=[dim_layer(), win])


def forgot_password_window():
    win = panel((720, 380), [
        title("app/forgot_title", 480),
        label("Description", "app/forgot_description", 22, "MiddleLeft", BODY, box=(560, 60), pos=(0, -76),
              anchor=(0.5, 1)),
        input_field("Email", "app/email_placeholder", (0, -150), keep_ltr=True),
        text_button("Send", "app/forgot_send", (0, -236)),
        back_button(), close_button()])
    return canvas_root("ForgotPasswordWindow", {"type": "ForgotPasswordWindow", "fields": {
        "_closeButton": "Panel/Close", "_goBackButton": "Panel/Back", "_signUpButton": "Panel/Send",
        "_emailNameInput": "Panel/Email"}}, sorting=620, children=[dim_layer(), win])


def load_profiles_window():
    ring = node("Ring", rect((120, 120), (0, 30)), image("ui/loading_ring", raycast=False),
                {"type": "TweenRotate", "fields": {"rotateSpeed": 1.2, "rotateCounterclockwise": False}})
    primary = button("Primary", None, size=(10, 10), pos=(0, 0))
    primary["active"] = False
    win = node("Panel", rect((420, 300)), image("ui/panel"), children=[
        ring, label("Label", "app/loading", 26, "MiddleCenter", TITLE, box=(360, 44), pos=(0, 34), anchor=(0.5, 0)),
        back_button(), primary])
    return canvas_root("LoadProfilesWindow", {"type": "LoadProfilesWindow", "fields": {
        "goBackButton": "Panel/Back", "primaryButton": "Panel/Primary", "itemsPerRow": 3}},
        sorting=700, children=[dim_layer(), win])


# Kids -------------------------------------------------------------------------------------

def avatar(name, size, anchor=(0.5, 0.5), pos=(0, 0), path=""):
    """A ProfileAvatarButton: the background picture with the badge over it. `path` is the
    avatar's own path from the root of its template ("" when it is the root)."""
    prefix = path + "/" if path else ""
    return node(name, rect(size, pos, anchor), image("avatars/placeholder"),
                {"type": "Button", "fields": {"transition": "ColorTint"}},
                {"type": "ProfileAvatarButton", "fields": {
                    "profileImage": prefix + "Badge", "profileBackgroundImage": path,
                    "button": path}},
                children=[node("Badge", rect((size[0] * 0.72, size[1] * 0.72)), image("avatars/placeholder",
                                                                                       raycast=False))])


def profile_avatar():
    root = avatar("ProfileAvatar", (128, 128))
    return {"name": "ProfileAvatar", "root": root}


def choose_profile_window():
    primary = button("Primary", "app/profile_manage_title", size=(280, 62), pos=(0, 24), anchor=(0.5, 0))
    container = node("Profiles", rect((1000, 380), (0, -84), (0.5, 1)),
                     {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childAlignment": "UpperCenter",
                                                                "childControlWidth": False,
                                                                "childControlHeight": False,
                                                                "childForceExpandWidth": False,
                                                                "childForceExpandHeight": False}})
    win = node("Panel", rect((-60, -40), anchor=(0, 0), anchor_max=(1, 1)), image("ui/panel"), children=[
        title("app/profile_choose_title", 700, y=-20), container, primary, back_button()])
    return canvas_root("ChooseProfileWindow", {"type": "ChooseProfileWindow", "fields": {
        "goBackButton": "Panel/Back", "primaryButton": "Panel/Primary", "primaryButtonLocalizer": "Panel/Primary/Label",
        "profilesContainer": "Panel/Profiles", "itemsPerRow": 3}}, sorting=600, children=[dim_layer(), win])


def profile_selection_row():
    return {"name": "ProfileSelectionRow", "root": node(
        "ProfileSelectionRow", rect((900, 180)),
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 40, "childAlignment": "MiddleLeft",
                                                     "childControlWidth": False, "childControlHeight": False,
                                                     "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}},
        {"type": "ProfileSelectionRow"})}


def profile_selection_block():
    name = node("Name", rect((240, 36), (0, 0), (0.5, 0)),
                {"type": "Text", "fields": {"text": "", "fontSize": 24, "alignment": "MiddleCenter",
                                            "color": list(INK), "wrap": False, "overflow": "Truncate",
                                            "raycastTarget": False}})
    marker = node("EditMarker", rect((48, 48), (-40, -4), (1, 1)), image("ui/edit_marker", raycast=False))
    root = node("ProfileSelectionBlock", rect((260, 180)), {"type": "ProfileSelectionBlock", "fields": {
        "profileAvatarButton": "Avatar", "profileName": "Name", "editBlock": "EditMarker"}},
        children=[avatar("Avatar", (132, 132), anchor=(0.5, 1), pos=(0, -4), path="Avatar"), name, marker])
    return {"name": "ProfileSelectionBlock", "root": root}


def create_new_profile_button():
    root = node("CreateNewProfileButton", rect((260, 180)), {"type": "CreateNewProfileButton", "fields": {
        "button": "Tile"}}, children=[
        node("Tile", rect((132, 132), (0, -4), (0.5, 1)), image("ui/create_tile"),
             {"type": "Button", "fields": {"transition": "ColorTint"}}),
        label("Label", "app/profile_create_title", 22, "MiddleCenter", TITLE, box=(240, 36), pos=(0, 0),
              anchor=(0.5, 0))])
    return {"name": "CreateNewProfileButton", "root": root}


def create_profile_window():
    done = button("Done", "app/done", size=(240, 62), pos=(120, 26), anchor=(0.5, 0))
    delete = button("Delete", "app/profile_delete", size=(200, 62), pos=(-140, 26), anchor=(0.5, 0),
                    sprite="ui/button_secondary", pressed="ui/button_secondary_pressed")
    win = node("Panel", rect((760, 440)), image("ui/panel"), children=[
        title("app/profile_create_title", 560),
        avatar("Avatar", (150, 150), anchor=(0.5, 1), pos=(0, -86), path="Panel/Avatar"),
        input_field("Name", "app/profile_name_placeholder", (0, -254), width=460),
        done, delete, back_button()])
    return canvas_root("CreateProfileWindow", {"type": "CreateProfileWindow", "fields": {
        "goBackButton": "Panel/Back", "deleteButton": "Panel/Delete", "doneButton": "Panel/Done",
        "headerText": "Panel/Title", "nameInput": "Panel/Name", "profileAvatarButton": "Panel/Avatar"}},
        sorting=600, children=[dim_layer(), win])


def picker_grid():
    return node("Grid", rect((860, 300), (0, -84), (0.5, 1)),
                {"type": "GridLayoutGroup", "fields": {"cellSize": [112, 112], "spacing": [22, 22],
                                                       "childAlignment": "UpperLeft",
                                                       "constraint": "FixedColumnCount", "constraintCount": 6}})


def choose_profile_badge_window():
    win = node("Panel", rect((960, 460)), image("ui/panel"), children=[
        title("app/profile_badge_title", 760), picker_grid(), back_button()])
    return canvas_root("ChooseProfileBadgeWindow", {"type": "ChooseProfileBadgeWindow", "fields": {
        "goBackButton": "Panel/Back", "badgeButtonTemplate": "ProfileAvatar", "badgeButtonListParent": "Panel/Grid"}},
        sorting=600, children=[dim_layer(), win])


def choose_profile_color_window():
    grid = picker_grid()
    grid["components"][0]["fields"]["sizeDelta"] = [600, 250]
    grid["components"][0]["fields"]["anchoredPosition"] = [110, -90]
    grid["components"][1]["fields"]["constraintCount"] = 4
    win = node("Panel", rect((960, 460)), image("ui/panel"), children=[
        title("app/profile_color_title", 760),
        avatar("Preview", (180, 180), anchor=(0, 1), pos=(60, -110), path="Panel/Preview"),
        grid,
        button("Done", "app/done", size=(240, 62), pos=(0, 26), anchor=(0.5, 0)),
        back_button()])
    return canvas_root("ChooseProfileColorWindow", {"type": "ChooseProfileColorWindow", "fields": {
        "goBackButton": "Panel/Back", "doneButton": "Panel/Done", "colorButtonTemplate": "ProfileAvatar",
        "colorButtonListParent": "Panel/Grid", "profileButton": "Panel/Preview"}},
        sorting=600, children=[dim_layer(), win])


# (maker, with a right-to-left form)
WINDOWS = [
    (sign_up_window, True),
    (sign_in_window, True),
    (sign_in_with_email_window, True),
    (sign_up_with_email_window, True),
    (email_confirmation_window, True),
    (email_confirmation_didnt_work_window, True),
    (forgot_password_window, True),
    (load_profiles_window, False),
    (profile_avatar, False),
    (choose_profile_window, True),
    (profile_selection_row, True),
    (profile_selection_block, False),
    (create_new_profile_button, False),
    (create_profile_window, True),
    (choose_profile_badge_window, True),
    (choose_profile_color_window, True),
]
