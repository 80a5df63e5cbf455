// The profile window flow over the real templates and the fake app server: the roads a parent
// takes by tapping, the kid routines, and the loading window.
#include "accounts/windows/ChooseProfileBadgeWindow.h"
#include "accounts/windows/ChooseProfileColorWindow.h"
#include "accounts/windows/ChooseProfileWindow.h"
#include "accounts/windows/CreateProfileWindow.h"
#include "accounts/windows/EmailConfirmationDidntWorkWindow.h"
#include "accounts/windows/EmailConfirmationWindow.h"
#include "accounts/windows/ForgotPasswordWindow.h"
#include "accounts/windows/ParentConsentFormDeniedWindow.h"
#include "accounts/windows/ParentConsentFormWindow.h"
#include "accounts/windows/ProfileOnboardingWindow.h"
#include "accounts/windows/SignInWindow.h"
#include "accounts/windows/SignInWithEmailWindow.h"
#include "accounts/windows/SignUpWindow.h"
#include "accounts/windows/SignUpWithEmailWindow.h"
#include "core/registry/NotBuilt.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/EventSystem.h"
#include "tests/accounts/windows/AccountWindowFixture.h"
#include "tests/support/LogCapture.h"

using namespace marivel;
using Fault = testing_support::FakeRestServer::Fault;

namespace {

// Steps shared by the flow tests. They act through the windows' own fields and buttons, so a test
// takes the same road as a tap.
class ProfileWindowFlowTest : public window_testing::AccountWindowFixture {
protected:
    void SetUp() override {
        AccountWindowFixture::SetUp();
        StartIn(Languages::_en);
    }
    // Opens the flow and waits for its first frame.
    void OpenFlow() {
        // The start-up flow is a routine: calling it just builds it, and it needs the global host
        // and some frames to run.
        GlobalCoroutine::StartNew(ProfileWindowManager::OpenProfileStartup());
        RunFrames(2);
    }
    // Passes the parental gate with a year 30 years back.
    void PassGate() {
        auto* gate = Find<ParentConsentFormWindow>();
        ASSERT_NE(gate, nullptr);
        // The wait before the input lets the gate finish opening. The wait after the press lets it
        // finish closing, so that the step behind the gate has run when this returns.
        RunSeconds(0.6);
        gate->_yearDropdown->setValue(30);
        gate->_continueButton->Press();
        RunSeconds(0.6);
    }
    // Sets the text and then raises the end-of-edit event by hand, so the window's handlers run as
    // they do when a field is left.
    static void Type(engine::Ref<engine::InputField>& field, const std::string& text) {
        field->setText(text);
        field->onEndEdit.Invoke(text);
    }
    // Needs the sign-up window to be open already, unlike SignIn, which opens its own. Returns
    // right after the press, so the caller has to wait for the server's answer.
    void SignUp(const std::string& email, const std::string& password) {
        auto* window = Find<SignUpWithEmailWindow>();
        ASSERT_NE(window, nullptr);
        Type(window->_firstNameInput, "Ann");
        Type(window->_lastNameInput, "Lee");
        Type(window->_emailNameInput, email);
        Type(window->_passwordInput, password);
        // With all four fields filled the button must be on; otherwise the press would test
        // nothing.
        ASSERT_TRUE(window->_signUpButton->interactable());
        window->_signUpButton->Press();
    }
    void SignIn(const std::string& email, const std::string& password) {
        ProfileWindowManager::CreateSignInWithEmailWindow();
        auto* window = Find<SignInWithEmailWindow>();
        ASSERT_NE(window, nullptr);
        Type(window->_emailNameInput, email);
        Type(window->_passwordInput, password);
        // The request is under way when this returns; wait for its outcome with RunUntil.
        window->_signInButton->Press();
    }
    // Without an account the start-up made one offline kid; the kid tests start from none.
    static void ClearKids() {
        // The list must exist, as it does after start-up. The current kid is cleared too, or it
        // would still point to a kid that is no longer in the list.
        Data().kids->clear();
        Data().currentKid.reset();
    }
};

// The longest road in one go: onboarding, gate, choice of method, e-mail form, then name, badge
// and colour of the first kid. Each window is looked up right after the tap that should open it,
// so a missing step fails where it happens.
TEST_F(ProfileWindowFlowTest, NoAccountSignsUpByEmailAndMakesItsFirstKid) {
    OpenFlow();
    ASSERT_NE(Find<ProfileOnboardingWindow>(), nullptr);
    RunSeconds(0.6);
    Find<ProfileOnboardingWindow>()->_continueButton->Press();
    PassGate();
    auto* method = Find<SignUpWindow>();
    ASSERT_NE(method, nullptr);
    EXPECT_FALSE(method->_signUpWithAppleId->gameObject()->activeSelf());
    method->_signUpWithEmailButton->Press();
    // Both texts carry outer spaces on purpose; the account on the fake server shows what was
    // really sent.
    SignUp("  new@example.test ", " secret9 ");
    // A new account has no kids on the server, so the flow ends in the new-kid editor and not in
    // the chooser.
    ASSERT_TRUE(RunUntil([] { return Find<CreateProfileWindow>() != nullptr; }));
    auto account = rest.Account("new@example.test");
    ASSERT_TRUE(account) << "sent without the outer spaces";
    EXPECT_EQ(account->password, "secret9");
    ASSERT_TRUE(UserDataManager::HasAccount());

    auto* editor = Find<CreateProfileWindow>();
    editor->nameInput->setText("Bea");
    editor->profileAvatarButton->button->Press();
    auto* badges = Find<ChooseProfileBadgeWindow>();
    ASSERT_NE(badges, nullptr);
    // Badge 4 is locked in the fixture, so the fifth button carries id 5. Using the position on
    // screen as the id would pick the wrong badge from there on.
    std::vector<int> ids;
    for (auto& button : badges->badgeButtons) {
        ids.push_back(button->GetID());
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 5})) << "only unlocked badges, each its list index";
    // Position 3 lies before the locked badge, so position and id are both 3 here, the avatar_id
    // expected below.
    badges->badgeButtons[3]->button->Press();
    auto* colours = Find<ChooseProfileColorWindow>();
    ASSERT_NE(colours, nullptr);
    colours->colorButtons[4]->button->Press();
    colours->doneButton->Press();
    ASSERT_NE(Find<marivel::ChooseProfileWindow>(), nullptr) << "the chooser opens in the same frame";
    // The chooser is there at once, but the save and the queued message come from a routine that
    // needs these frames.
    RunFrames(2);

    ASSERT_NE(Data().currentKid, nullptr);
    const Kid& kid = *Data().currentKid;
    EXPECT_EQ(kid.name, "Bea");
    EXPECT_EQ(kid.avatar_id, 3);
    EXPECT_EQ(kid.color_id, 4);
    // Sent means that the message has been queued: the AddKid entry is still waiting in the queue
    // below.
    EXPECT_EQ(kid.serverState, ServerState::Sent);
    const std::string kids = ReadFile(DataDir() / "kids.json");
    EXPECT_NE(kids.find("\"Bea\""), std::string::npos) << kids;
    ASSERT_EQ(Queued().size(), 1u);
    // Finding the text at position 0 tests the start of the summary, whatever details follow the
    // kind.
    EXPECT_EQ(Queued().front().rfind("AddKid", 0), 0u) << Queued().front();
}

TEST_F(ProfileWindowFlowTest, OfflineAtOnboardingShowsOnlyTheOfflineNotice) {
    // Has to be in place before OpenFlow, because the onboarding window asks for the network state
    // as it is made.
    PlatformServices::UseReachability([] { return NetworkReachability::NotReachable; });
    OpenFlow();
    PlatformServices::Reset(); // read once, when the window was made
    RunSeconds(0.6);
    Find<ProfileOnboardingWindow>()->_continueButton->Press();
    RunSeconds(0.6);
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/offline_error"});
    // Offline, Continue must stop before the gate; a parent should not answer it for a sign-in
    // that cannot follow.
    EXPECT_EQ(Count<ParentConsentFormWindow>(), 0);
}

TEST_F(ProfileWindowFlowTest, SigningInWithTwoServerKidsShowsBothInTheChooser) {
    // Both kids are on the server before the sign-in, so what the chooser shows has come with the
    // server's answer.
    rest.AddKid(kEmail, {{"name", "Bea"}, {"avatar_id", 1}, {"color_id", 0}});
    rest.AddKid(kEmail, {{"name", "Cy"}, {"avatar_id", 2}, {"color_id", 3}});
    SignIn(kEmail, kPassword);
    ASSERT_TRUE(RunUntil([] { return Find<marivel::ChooseProfileWindow>() != nullptr; }));
    auto* chooser = Find<marivel::ChooseProfileWindow>();
    ASSERT_EQ(chooser->profileBlocks.size(), 2u);
    EXPECT_EQ(chooser->profileBlocks[0]->profileName->text, "Bea");
    EXPECT_EQ(chooser->profileBlocks[1]->profileName->text, "Cy");
    // With kids to choose from, the chooser opens for selecting; ChooserLayoutTest shows that an
    // empty one opens for editing.
    EXPECT_FALSE(chooser->isInEditMode);
    // By the time the chooser is there, the sign-in form and the loading window must both be gone.
    EXPECT_EQ(Count<SignInWithEmailWindow>(), 0);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
}

struct SignInFailure {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    // True cuts the connection at the token request; false lets the server judge the wrong
    // password.
    bool dropConnection;
    const char* notice;
};

class SignInFailureTest : public ProfileWindowFlowTest, public testing::WithParamInterface<SignInFailure> {};

// The same wrong password is sent in both cases. With the connection dropped it is never judged,
// so the notice has to speak of the network and not of the password.
TEST_P(SignInFailureTest, ShowsOneNoticeAndKeepsTheInputs) {
    if (GetParam().dropConnection) {
        rest.SetFault("/oauth/token", Fault::Drop);
    }
    SignIn(kEmail, "wrong-password");
    ASSERT_TRUE(RunUntil([] { return !Notices().empty(); }));
    EXPECT_EQ(Notices(), std::vector<std::string>{GetParam().notice});
    auto* window = Find<SignInWithEmailWindow>();
    ASSERT_NE(window, nullptr);
    // The form stays open with its address, so the parent can correct the password alone.
    EXPECT_EQ(window->_emailNameInput->text(), kEmail);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    EXPECT_FALSE(UserDataManager::HasAccount());
}

INSTANTIATE_TEST_SUITE_P(Replies, SignInFailureTest,
                         testing::Values(SignInFailure{"ConnectionError", true, "app/offline_error"},
                                         SignInFailure{"Refused", false,
                                                       "app/api_invalid_username_password"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Return key does not go by the filled state of the fields: empty ones are sent too, and the
// answer is the usual one for a wrong name or password.
TEST_F(ProfileWindowFlowTest, ReturnSendsEvenWithEmptyFields) {
    ProfileWindowManager::CreateSignInWithEmailWindow();
    engine::Keyboard::PushKey(engine::Key::Return, true);
    // One frame between key down and key up, so the window sees the key pressed before it is
    // released.
    RunFrames(1);
    engine::Keyboard::PushKey(engine::Key::Return, false);
    ASSERT_TRUE(RunUntil([] { return !Notices().empty(); }));
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/api_invalid_username_password"});
}

TEST_F(ProfileWindowFlowTest, TabMovesThroughTheFieldsOfTheEmailSignIn) {
    ProfileWindowManager::CreateSignInWithEmailWindow();
    auto* window = Find<SignInWithEmailWindow>();
    auto& events = engine::EventSystem::current();
    // The walk needs a known start; the first Tab then has to land on the password.
    window->_emailNameInput->Select();
    // Shift goes down before Tab, so both are held in the same frame. The second frame handles the
    // releases; without it the next Tab would not count as a new press.
    auto press = [&](bool shift) {
        if (shift) {
            engine::Keyboard::PushKey(engine::Key::LeftShift, true);
        }
        engine::Keyboard::PushKey(engine::Key::Tab, true);
        RunFrames(1);
        engine::Keyboard::PushKey(engine::Key::Tab, false);
        engine::Keyboard::PushKey(engine::Key::LeftShift, false);
        RunFrames(1);
        return events.currentSelectedGameObject();
    };
    // Forward the order is address, password, sign-in, forgotten password. The three steps with
    // Shift go the same way back to the address.
    EXPECT_EQ(press(false), window->_passwordInput->gameObject());
    EXPECT_EQ(press(false), window->_signInButton->gameObject());
    EXPECT_EQ(press(false), window->_forgotPasswordButton->gameObject());
    EXPECT_EQ(press(true), window->_signInButton->gameObject());
    EXPECT_EQ(press(true), window->_passwordInput->gameObject());
    EXPECT_EQ(press(true), window->_emailNameInput->gameObject());
}

// The server refuses with two keys at once. Each is turned into its own notice, in the order
// received, and the form stays open for another try.
TEST_F(ProfileWindowFlowTest, ARefusedSignUpShowsEachKeyAsANotice) {
    rest.RefuseCreation({"users.email.not_available", "users.password.less_than_minimum_value_6"});
    ProfileWindowManager::CreateSignUpWithEmailWindow();
    SignUp("cy@example.test", "secret9");
    ASSERT_TRUE(RunUntil([] { return Notices().size() == 2; }));
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"app/api_account_exists", "app/api_password_insufficient"}));
    EXPECT_NE(Find<SignUpWithEmailWindow>(), nullptr);
    EXPECT_FALSE(UserDataManager::HasAccount());
}

// "cy@example" has no dot after the @, so the check in the app stops it. Two frames are enough to
// wait, because no server answer is involved, and the request count of 0 proves that nothing left.
TEST_F(ProfileWindowFlowTest, AnAddressOfTheWrongFormIsRefusedBeforeAnythingIsSent) {
    ProfileWindowManager::CreateSignUpWithEmailWindow();
    SignUp("cy@example", "secret9");
    RunFrames(2);
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/api_invalid_email"});
    EXPECT_EQ(rest.Http().RequestCount(), 0u);
}

TEST_F(ProfileWindowFlowTest, AFailedSignInAfterSignUpLeavesNoAccountButTheEditor) {
    // Just the token request fails. Creating the account works, so the sign-in that follows it is
    // the step that breaks.
    rest.SetFault("/oauth/token", Fault::Status400);
    ProfileWindowManager::CreateSignUpWithEmailWindow();
    SignUp("cy@example.test", "secret9");
    ASSERT_TRUE(RunUntil([] { return Find<CreateProfileWindow>() != nullptr; }));
    EXPECT_EQ(Notices().size(), 1u) << "the sign-in reply's key";
    EXPECT_FALSE(UserDataManager::HasAccount()) << "no tokenless account that counts as signed in";
    // The file has to be gone as well as the account in memory, or the next start would read it
    // back.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "localAccountData.json"));
    EXPECT_FALSE(Kids().empty()) << "the kids stay";
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
}

// Follows a parent who has signed up but not confirmed the address: the confirmation window, each
// way out of its help dialog, and then the check itself.
TEST_F(ProfileWindowFlowTest, AnUnverifiedAccountShowsTheConfirmationWithItsAddress) {
    rest.AddAccount("new@example.test", "secret3", /*verified=*/false);
    UserDataManager::SetAndSaveAccountInfo("new@example.test", "Ann", "Lee");
    // Changed after the save and just in memory, which is where OpenFlow looks for it.
    Data().account->isEmailVerified = false; // as a stored account without a token says
    OpenFlow();
    auto* confirmation = Find<EmailConfirmationWindow>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->_emailAddressDescription->variable, "new@example.test");
    // The component's variable alone proves little; the drawn text must hold the address where the
    // translated line had its %s.
    const std::string& shown = confirmation->_emailAddressDescription->GetComponent<engine::Text>()->text;
    EXPECT_NE(shown.find("new@example.test"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("%s"), std::string::npos);

    confirmation->_didntWorkButton->Press();
    // Each round starts with the dialog open and ends with it closed. The dialog is opened again
    // after the first two rounds, but not after the last, so the confirmation window is free for
    // the check below.
    for (const char* which : {"send", "start", "cancel"}) {
        auto* dialog = Find<EmailConfirmationDidntWorkWindow>();
        ASSERT_NE(dialog, nullptr) << which;
        RunSeconds(0.6);
        // Taken by reference from the dialog of this round; the dialog is gone after the wait, so
        // the button must not be used past the press.
        auto& button = std::string(which) == "send"    ? dialog->_sendEmailAgainButton
                       : std::string(which) == "start" ? dialog->_startOverButton
                                                       : dialog->_cancelButton;
        button->Press();
        RunSeconds(0.7);
        EXPECT_EQ(Count<EmailConfirmationDidntWorkWindow>(), 0) << which;
        // All three buttons lead back to the confirmation window, the one for starting over
        // included.
        EXPECT_NE(Find<EmailConfirmationWindow>(), nullptr) << which;
        if (std::string(which) != "cancel") {
            Find<EmailConfirmationWindow>()->_didntWorkButton->Press();
        }
    }

    // No sign-in has taken place in this test, so the check cannot succeed and ends in the general
    // error notice.
    Find<EmailConfirmationWindow>()->_checkForConfirmationButton->Press();
    ASSERT_TRUE(RunUntil([] { return !Notices().empty(); }));
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/api_generic_error_message"});
}

TEST_F(ProfileWindowFlowTest, TheForgotPasswordWindowRequestsAndReturnsToTheSignIn) {
    ProfileWindowManager::CreateSignInWithEmailWindow();
    Find<SignInWithEmailWindow>()->_forgotPasswordButton->Press();
    auto* forgot = Find<ForgotPasswordWindow>();
    ASSERT_NE(forgot, nullptr);
    // The forgotten-password window takes the place of the sign-in form instead of lying over it.
    EXPECT_EQ(Count<SignInWithEmailWindow>(), 0);
    Type(forgot->_emailNameInput, "   ");
    EXPECT_FALSE(forgot->_signUpButton->interactable()) << "spaces only";
    // An address the server does not know gives a notice and leaves the window open, which is why
    // the same window can be used for the second try.
    Type(forgot->_emailNameInput, "nobody@example.test");
    forgot->_signUpButton->Press();
    ASSERT_TRUE(RunUntil([] { return !Notices().empty(); }));
    EXPECT_EQ(Notices(), std::vector<std::string>{"app/api_account_not_found"});
    // The leading space has to be removed before sending: with it the server would not know the
    // address, and the window would not go back to the sign-in.
    Type(forgot->_emailNameInput, std::string(" ") + kEmail);
    forgot->_signUpButton->Press();
    ASSERT_TRUE(RunUntil([] { return Find<SignInWithEmailWindow>() != nullptr; }));
    EXPECT_EQ(Count<ForgotPasswordWindow>(), 0);
    EXPECT_EQ(Find<SignInWithEmailWindow>()->_emailNameInput->text(), "") << "opens again, empty";
}

// The manager holds one loading window at a time. Opening a second without closing the first must
// dispose the first, or it would stay on screen with nothing left to close it.
TEST_F(ProfileWindowFlowTest, AnOlderLoadingWindowNeverBlocksTheScreen) {
    ProfileWindowManager::DisplayLoadingSpinner();
    engine::Ref<LoadProfilesWindow> first(ProfileWindowManager::LoadingSpinner());
    ProfileWindowManager::DisplayLoadingSpinner();
    EXPECT_FALSE(first) << "disposed before the next one opens";
    EXPECT_EQ(Count<LoadProfilesWindow>(), 1);
    ProfileWindowManager::CloseSpinner();
    EXPECT_EQ(Count<LoadProfilesWindow>(), 0);
    ProfileWindowManager::CloseSpinner(); // a second close does nothing
}

TEST_F(ProfileWindowFlowTest, TheMethodWindowsCloseWhenTheLoadingWindowOpens) {
    // Both method windows are opened so that one loading window can be shown to close the two of
    // them.
    ProfileWindowManager::CreateSignInWindow();
    ProfileWindowManager::CreateSignUpWindow();
    testing_support::LogCapture log;
    // Without a FacebookManager the press ends in a log line. The window has to stay, since
    // nothing has started that would lead on from it.
    Find<SignUpWindow>()->_signUpWithFacebookButton->Press();
    EXPECT_TRUE(log.Contains("no FacebookManager is running")) << "no manager in this scene";
    EXPECT_EQ(Count<SignUpWindow>(), 1) << "Facebook leaves the window open";
    ProfileWindowManager::DisplayLoadingSpinner();
    EXPECT_EQ(Count<SignInWindow>(), 0);
    EXPECT_EQ(Count<SignUpWindow>(), 0);
    EXPECT_EQ(Count<LoadProfilesWindow>(), 1);
}

// ---- Kids ------------------------------------------------------------------------------------

std::shared_ptr<Kid> AddKid(int id, const std::string& name, ServerState state) {
    // Puts the kid straight into the user data: nothing is saved and no message is queued. A test
    // can therefore take a later file or queue entry as the work of the code it runs.
    auto kid = std::make_shared<Kid>();
    kid->id = id;
    kid->name = name;
    kid->serverState = state;
    auto& data = *UserDataManager::Data();
    // The list is optional and may be missing; it is made here so that the push below is valid.
    if (!data.kids) {
        data.kids.emplace();
    }
    data.kids->push_back(kid);
    return kid;
}

// Expected layout of the chooser for a number of kids.
struct ChooserCase {
    int kids;
    std::vector<int> blocksPerRow; // the tile not counted
    // Index of the row that holds the tile for a new kid.
    int tileRow;
    bool editMode;
};

class ChooserLayoutTest : public ProfileWindowFlowTest, public testing::WithParamInterface<ChooserCase> {};

// Compares the built rows with the case, then checks that title, tile and edit marks agree on one
// mode.
TEST_P(ChooserLayoutTest, RowsTileAndModeFollowTheKidCount) {
    ClearKids();
    for (int i = 0; i < GetParam().kids; ++i) {
        AddKid(10 + i, "Kid" + std::to_string(i), ServerState::Received);
    }
    auto* chooser = marivel::ChooseProfileWindow::Create();
    ASSERT_NE(chooser, nullptr);
    auto rows = chooser->profilesContainer->children();
    ASSERT_EQ(rows.size(), GetParam().blocksPerRow.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int blocks = 0;
        for (auto* child : rows[r]->children()) {
            // The tile is a child of its row as well, so just children with a block component are
            // counted.
            blocks += child->GetComponent<ProfileSelectionBlock>() ? 1 : 0;
        }
        EXPECT_EQ(blocks, GetParam().blocksPerRow[r]) << "row " << r;
    }
    auto* tileRow = rows[GetParam().tileRow];
    // The tile is put in its row even when hidden, so its place is right as soon as edit mode
    // shows it.
    EXPECT_EQ(tileRow->children().back(), chooser->createNewProfileButton->gameObject()) << "last in its row";
    // An empty chooser has nothing to select, so it opens in edit mode with the tile showing.
    EXPECT_EQ(chooser->isInEditMode, GetParam().editMode);
    EXPECT_EQ(chooser->createNewProfileButton->gameObject()->activeSelf(), GetParam().editMode);
    EXPECT_EQ(chooser->primaryButtonLocalizer->entryPath,
              GetParam().editMode ? "app/done" : "app/profile_manage_title");
    for (auto& block : chooser->profileBlocks) {
        EXPECT_EQ(block->editBlock->activeSelf(), GetParam().editMode);
    }
}

// A row holds three blocks and the tile takes the next free place. Three kids fill the first row,
// so the tile starts a second row that has no blocks; a fourth kid goes into that row before the
// tile.
INSTANTIATE_TEST_SUITE_P(Kids, ChooserLayoutTest,
                         testing::Values(ChooserCase{0, {0}, 0, true}, ChooserCase{2, {2}, 0, false},
                                         ChooserCase{3, {3, 0}, 1, false}, ChooserCase{4, {3, 1}, 1, false}));

// The same tap on a block has two meanings. In select mode it makes the kid current and closes the
// chooser; in edit mode it opens that kid's editor.
TEST_F(ProfileWindowFlowTest, ChooserBlocksSelectInSelectModeAndEditInEditMode) {
    ClearKids();
    auto bea = AddKid(10, "Bea", ServerState::Received);
    // A very long name checks that the block's text is not cut; fitting it is left to the drawing.
    auto cy = AddKid(11, std::string(200, 'C'), ServerState::Received);
    ProfileWindowManager::ChooseProfileWindow();
    auto* chooser = Find<marivel::ChooseProfileWindow>();
    EXPECT_EQ(chooser->profileBlocks[1]->profileName->text, std::string(200, 'C')) << "kept whole";
    chooser->profileBlocks[1]->profileAvatarButton->button->Press();
    EXPECT_EQ(Data().currentKid, cy);
    EXPECT_EQ(Count<marivel::ChooseProfileWindow>(), 0);

    ProfileWindowManager::ChooseProfileWindow();
    // The earlier chooser closed with the selection, so the old pointer must not be used again.
    chooser = Find<marivel::ChooseProfileWindow>();
    // In select mode the primary button switches to editing; the taps after it open the editor.
    chooser->primaryButton->Press();
    chooser->profileBlocks[0]->profileAvatarButton->button->Press();
    auto* editor = Find<CreateProfileWindow>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kid, bea);
    editor->goBackButton->Press();
    EXPECT_NE(Find<marivel::ChooseProfileWindow>(), nullptr) << "back from an existing kid's editor";

    // Opening Bea's editor did not change the current kid, so going back still finds Cy.
    Find<marivel::ChooseProfileWindow>()->goBackButton->Press();
    EXPECT_EQ(Data().currentKid, cy) << "back selects the current kid again";
}

struct EditorCase {
    // The state alone decides the form; the kid's id and empty name are the same in each case.
    ServerState state;
    const char* title;
    bool deleteShown;
};

class EditorStateTest : public ProfileWindowFlowTest, public testing::WithParamInterface<EditorCase> {};

// Covers the editor's title, its delete button and the rule for Done in each of the four states.
TEST_P(EditorStateTest, TitleAndDeleteFollowTheKidsState) {
    auto kid = AddKid(-1, "", GetParam().state);
    auto* editor = CreateProfileWindow::Create(kid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->headerText->entryPath, GetParam().title);
    EXPECT_EQ(editor->deleteButton->gameObject()->activeSelf(), GetParam().deleteShown);
    EXPECT_FALSE(editor->doneButton->interactable()) << "an empty name keeps Done off";
    // Names are not trimmed, unlike the e-mail fields: three spaces switch Done on and are stored
    // as they are.
    editor->nameInput->setText("   ");
    EXPECT_TRUE(editor->doneButton->interactable()) << "a name of spaces is a name";
    editor->doneButton->Press();
    EXPECT_EQ(kid->name, "   ");
    // Done takes a new kid out of CreationProcess; from then on its editor is the manage form.
    EXPECT_NE(kid->serverState, ServerState::CreationProcess);
}

// Just a kid still being created gets the create title and no delete button. The other three
// states look alike in the editor.
INSTANTIATE_TEST_SUITE_P(
    States, EditorStateTest,
    testing::Values(EditorCase{ServerState::CreationProcess, "app/profile_create_title", false},
                    EditorCase{ServerState::Unsent, "app/profile_manage_title", true},
                    EditorCase{ServerState::Sent, "app/profile_manage_title", true},
                    EditorCase{ServerState::Received, "app/profile_manage_title", true}));

// State before the save, state after it, and the message that the save must queue.
struct SaveCase {
    ServerState before;
    ServerState after;
    const char* message; // the queued message's kind, or "" for none
};

class SaveRoutineTest : public ProfileWindowFlowTest, public testing::WithParamInterface<SaveCase> {};

// Runs the save routine directly, without the editor, so that state and queue are tested apart
// from the windows.
TEST_P(SaveRoutineTest, SavesTheKidAndQueuesWhatItsStateNeeds) {
    ClearKids();
    // A received kid has an id from the server, here 20; the other states still carry -1.
    auto kid = AddKid(GetParam().before == ServerState::Received ? 20 : -1, "Bea", GetParam().before);
    GlobalCoroutine::StartNew(ProfileWindowManager::OnUpdateKidPayloadInternal(kid, true));
    RunFrames(2);
    EXPECT_EQ(kid->serverState, GetParam().after);
    // The file is read in each case: a kid that needs no message must still be saved.
    const std::string kids = ReadFile(DataDir() / "kids.json");
    EXPECT_NE(kids.find("\"Bea\""), std::string::npos);
    if (std::string(GetParam().message).empty()) {
        EXPECT_TRUE(Queued().empty());
    } else {
        ASSERT_EQ(Queued().size(), 1u);
        EXPECT_EQ(Queued().front().rfind(GetParam().message, 0), 0u) << Queued().front();
    }
    EXPECT_NE(Find<marivel::ChooseProfileWindow>(), nullptr);
}

// An unsent kid is announced with AddKid and becomes Sent. A kid already Sent queues nothing, or
// it would be added twice. A received kid exists on the server, so its change goes out as
// UpdateKid.
INSTANTIATE_TEST_SUITE_P(States, SaveRoutineTest,
                         testing::Values(SaveCase{ServerState::Unsent, ServerState::Sent, "AddKid"},
                                         SaveCase{ServerState::Sent, ServerState::Sent, ""},
                                         SaveCase{ServerState::Received, ServerState::Received,
                                                  "UpdateKid"}));

TEST_F(ProfileWindowFlowTest, DeletingANeverSentKidAsksTheGateAndQueuesNothing) {
    ClearKids();
    // Sent, but with id -1: the server has given it no id yet, so there is nothing a delete
    // message could name.
    auto kid = AddKid(-1, "Bea", ServerState::Sent);
    ProfileWindowManager::CreateEditProfileWindow(kid);
    // The press just opens the gate; the kid must still be in the list until the gate is passed.
    Find<CreateProfileWindow>()->deleteButton->Press();
    EXPECT_FALSE(Kids().empty()) << "not before the gate";
    PassGate();
    RunFrames(2);
    // Deleting the last kid leads to the new-kid editor, which adds a kid of its own. The list
    // therefore has size 1 again, and the pointer and state show that it is a different kid.
    ASSERT_EQ(Kids().size(), 1u) << "only the new kid of the editor that follows";
    EXPECT_NE(Kids().front(), kid);
    EXPECT_EQ(Kids().front()->serverState, ServerState::CreationProcess);
    EXPECT_TRUE(Queued().empty());
    EXPECT_NE(Find<CreateProfileWindow>(), nullptr) << "no kid left: the new-kid editor";
}

// Opening the editor adds the new kid to the list at once, and going back does not take it out.
// Code that walks the kids has to expect one without a name, still in CreationProcess.
TEST_F(ProfileWindowFlowTest, BackFromANewKidsEditorLeavesTheNamelessKid) {
    ClearKids();
    ProfileWindowManager::DisplayProfileWindow();
    auto* editor = Find<CreateProfileWindow>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(Kids().size(), 1u);
    editor->goBackButton->Press();
    EXPECT_EQ(Count<CreateProfileWindow>(), 0);
    ASSERT_EQ(Kids().size(), 1u);
    EXPECT_EQ(Kids().front()->serverState, ServerState::CreationProcess);
    // Covers a missing name as well as an empty one.
    EXPECT_FALSE(Kids().front()->name.value_or("").size());
}

// Opening the badge picker stores the typed name first. The editor opened on the way back shows
// the manage title and the delete button, so the kid no longer counts as being created.
TEST_F(ProfileWindowFlowTest, BackFromTheBadgesOfANewKidOpensItsManageForm) {
    ClearKids();
    ProfileWindowManager::CreateNewProfileWindow();
    auto* editor = Find<CreateProfileWindow>();
    editor->nameInput->setText("Bea");
    editor->profileAvatarButton->button->Press();
    EXPECT_EQ(Kids().front()->name, "Bea") << "stored before the picker opens";
    Find<ChooseProfileBadgeWindow>()->goBackButton->Press();
    // Looked up again, because the picker took the place of the first editor.
    editor = Find<CreateProfileWindow>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->deleteButton->gameObject()->activeSelf());
    EXPECT_EQ(editor->headerText->entryPath, "app/profile_manage_title");
}

TEST_F(ProfileWindowFlowTest, TheColourPreviewFollowsTapsAndOnlyDoneChangesTheKid) {
    auto kid = AddKid(-1, "Bea", ServerState::Sent);
    auto* picker = ChooseProfileColorWindow::Create(kid);
    // The tap changes the picker's own colour and the preview. The kid keeps its default colour,
    // and no file appears until Done.
    picker->colorButtons[3]->button->Press();
    EXPECT_EQ(picker->colorId, 3);
    EXPECT_EQ(picker->profileButton->profileBackgroundImage->sprite->name(), "colour3");
    EXPECT_EQ(kid->color_id, Kid::DefaultColorId);
    // Start-up writes no kids.json in this fixture, so the file's absence shows that the tap saved
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "kids.json"));
    picker->doneButton->Press();
    EXPECT_EQ(kid->color_id, 3);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "kids.json"));
}

// The fixture has six badges and five colours, so 99 lies past the end and -4 before the start.
// Neither may be used as an index; the avatar falls back to the placeholder picture.
TEST_F(ProfileWindowFlowTest, AnAvatarOutsideItsListShowsThePlaceholderLoggedOnce) {
    ClearKids();
    testing_support::LogCapture log;
    auto kid = AddKid(30, "Bea", ServerState::Received);
    kid->avatar_id = 99;
    kid->color_id = -4;
    // Opened twice on purpose: the same bad avatar is met again, yet the log must hold a single
    // line for it.
    ProfileWindowManager::ChooseProfileWindow();
    ProfileWindowManager::ChooseProfileWindow();
    auto* block = Find<marivel::ChooseProfileWindow>()->profileBlocks[0].Get();
    ASSERT_NE(block->profileAvatarButton->profileImage->sprite, nullptr);
    EXPECT_EQ(block->profileAvatarButton->profileImage->sprite->name(), "avatars/placeholder");
    int lines = 0;
    for (const auto& line : log.Lines()) {
        lines += line.text.find("no avatar badge 99") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
