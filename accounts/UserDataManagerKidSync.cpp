// The user data manager's sync with the server: the account's details after every token, the
// restore of the kids and their progress after a sign-in, and the server id of a created kid.
#include "accounts/ServerMessageQueue.h"
#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "accounts/api/IApiUserSteps.h"
#include "core/Constants.h"
#include "core/ProgressNotifications.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <filesystem>

namespace marivel {

namespace {

namespace Colors = Constants::Colors;

void LogGold(const std::string& text) {
    engine::Log::Info(Constants::Tag(Colors::GameState, text));
}

// The restore belongs to the sign-in that started it: once that account is gone (signed out
// while a reply was awaited, whether or not another has signed in since) nothing more is
// written into the user data.
bool StillSignedIn(int session) {
    if (UserDataManager::HasAccount() && ApiManager::SessionNumber() == session) {
        return true;
    }
    engine::Log::Warning("The restore from the server stopped: the account was signed out meanwhile");
    return false;
}

// Waits for one progress list of a kid; none when the request failed or the reply held no list.
template <class T> engine::Routine<std::optional<std::vector<T>>> Await(ApiManager::ListRecord<T> record) {
    co_await record->WaitForCompletion();
    co_return record->GetData();
}

// The activities look for a kid's saved work under the kid's current id, so the profile folder
// follows the id change; a folder already under the new id is left alone.
void MoveProfileFolder(int oldId, int newId) {
    const engine::DataFolder folder = engine::DataFolder::Current();
    const std::string base = std::string(UserDataManager::ProfileDataFolder) + "/";
    auto from = folder.PathOf(base + std::to_string(oldId));
    auto to = folder.PathOf(base + std::to_string(newId));
    std::error_code ec;
    if (!from || !to || !std::filesystem::is_directory(*from, ec) || std::filesystem::exists(*to, ec)) {
        return;
    }
    std::filesystem::rename(*from, *to, ec);
    if (ec) {
        engine::Log::Error("The profile folder of kid " + std::to_string(oldId) +
                           " could not follow its new id " + std::to_string(newId) + ": " + ec.message());
    }
}

} // namespace

namespace {
struct UserDataApiSteps : IApiUserSteps {
    engine::Routine<> UserDetailsStep() override { return UserDataManager::SetCurrentUserServerResponse(); }
    void KidCreatedOnServer(const Kid& serverKid) override {
        UserDataManager::UpdateKidDataFromServer(serverKid);
    }
};
} // namespace

void UserDataManager::InstallServerSteps() {
    Link<IApiUserSteps>::Use(std::make_shared<UserDataApiSteps>());
}

// ---- Account details ---------------------------------------------------------------------------

engine::Routine<> UserDataManager::SetCurrentUserServerResponse() {
    auto record = ApiManager::GetCurrentUserDetails();
    co_await record->WaitForCompletion();
    if (record->IsSuccess() && record->GetData()) {
        UpdateAccountInfoAndSave(*record->GetData());
    }
}

engine::Routine<> UserDataManager::GetUserInfo() {
    auto record = ApiManager::GetUserInfo();
    co_await record->WaitForCompletion();
    if (!record->IsSuccess()) {
        // An error reply is not the user: reading it would set the user id and names to none.
        engine::Log::Warning("The user details could not be read; the account stays as it is");
        co_return;
    }
    const auto& document = record->Document();
    if (!document || !document->is_object()) {
        co_return;
    }
    auto read = engine::json::FromJson<HalvernUserData>(*document);
    if (!read.Ok() || !read.value) {
        engine::Log::Warning("The user details reply is not a user: " + read.error);
        co_return;
    }
    UpdateAccountInfoAndSave(*read.value);
}

void UserDataManager::UpdateAccountInfoAndSave(HalvernUserData details) {
    UserData* data = Data();
    if (!data || !data->account) {
        engine::Log::Warning("User details arrived without a signed-in account; nothing changed");
        return;
    }
    Account& account = *data->account;
    account.firstname = details.first_name;
    account.lastname = details.last_name;
    account.username = details.GetDisplayName();
    account.userId = details.id;
    data->SerializeAccount();
    if (account.userId) {
        ServerMessageQueue::AccountIdKnown(*account.userId);
    }
}

// ---- Restore after sign-in -----------------------------------------------------------------------

engine::Routine<> UserDataManager::FillKidDataFromServer() {
    engine::RoutineHandle restore =
        engine::Routines::StartGlobal(ParseKidsDataFromServer(), "UserDataManager.ParseKidsDataFromServer");
    co_await restore;
}

engine::Routine<> UserDataManager::ParseKidsDataFromServer() {
    const int session = ApiManager::SessionNumber();
    auto listRecord = ApiManager::ListKids();
    co_await listRecord->WaitForCompletion();
    // A copy: the record may be dropped by nobody, but the kids are taken apart below.
    std::optional<std::vector<Kid>> serverKids = listRecord->GetData();
    LogGold("Parsing " + (serverKids ? std::to_string(serverKids->size()) : std::string("null")) + " kids");
    if (!StillSignedIn(session)) {
        co_return;
    }

    KidList restored;
    if (!serverKids || serverKids->empty()) {
        // Nothing on the server: the device's kids stay, and so does the current kid.
        if (!Data()->kids) {
            Data()->kids = KidList{};
        }
    } else {
        // The server's kids replace the device's, with their progress.
        Data()->kids = KidList{};
        Data()->SerializeAccount();
        for (Kid& serverKid : *serverKids) {
            auto kid = std::make_shared<Kid>(std::move(serverKid));
            kid->serverState = ServerState::Received;
            Data()->kids->push_back(kid);
            restored.push_back(kid);
            LogGold("Processing Kid " + kid->ToString());
            kid->progress = PlayerProgress{};
            const int id = kid->id;

            LogGold("Calling for achievements for " + std::to_string(id));
            auto achievements = co_await Await(ApiManager::GetAchievements(id));
            if (!StillSignedIn(session)) {
                co_return;
            }
            if (achievements) {
                kid->progress.Achievements = std::move(*achievements);
                LogGold("Achievements nodes recieved: " + std::to_string(kid->progress.Achievements.size()));
            }

            LogGold("Calling for gems for " + std::to_string(id));
            auto gems = co_await Await(ApiManager::GetKidsCollectibles(id));
            if (!StillSignedIn(session)) {
                co_return;
            }
            if (gems) {
                kid->progress.collectibleProgress = std::move(*gems);
            }

            LogGold("Calling for challenges for " + std::to_string(id));
            auto challenges = co_await Await(ApiManager::GetChallenges(id));
            if (!StillSignedIn(session)) {
                co_return;
            }
            if (challenges) {
                kid->progress.Challenges = std::move(*challenges);
                auto completed =
                    std::count_if(kid->progress.Challenges.begin(), kid->progress.Challenges.end(),
                                  [](const ChallengeProgress& c) { return c.IsComplete(); });
                LogGold("Challenge nodes recieved: " + std::to_string(kid->progress.Challenges.size()) +
                        " - " + std::to_string(completed) + " completed ");
            }

            auto questions = co_await Await(ApiManager::GetAllKidsQuestions(id));
            if (!StillSignedIn(session)) {
                co_return;
            }
            if (questions && !questions->empty()) {
                kid->progress.Questions = std::move(*questions);
                LogGold("Questions: " + std::to_string(kid->progress.Questions.size()));
            }

            auto stories = co_await Await(ApiManager::GetAllKidsStories(id));
            if (!StillSignedIn(session)) {
                co_return;
            }
            if (stories) {
                kid->progress.Stories = std::move(*stories);
            }
            LogGold("Stories: " + std::to_string(kid->progress.Stories.size()));

            // The server keeps no derived counts: rebuild them from the restored records.
            kid->progress.HandleSpecialAchievements();
            kid->progress.HandleQuestionAchievements(false);
            kid->progress.HandleReadCountsForAchievements();
        }
    }

    SetCurrentKid(restored.empty() ? nullptr : restored.front());
    engine::Log::Info("End loading all account data from API");
    Serialize();
    // The sign-in is over: what was queued signed out (a kid made meanwhile) goes out under it.
    ServerMessageQueue::ClaimSignedOutMessages();
    ProgressNotifications::playerProgressUpdated.Invoke();
}

// ---- A created kid's server id ---------------------------------------------------------------------

void UserDataManager::UpdateKidDataFromServer(const Kid& serverKid) {
    UserData* data = Data();
    const std::string name = serverKid.name.value_or("");
    KidPtr kid = serverKid.name ? GetKidByName(*serverKid.name) : nullptr;
    if (!kid) {
        engine::Log::Info(Constants::Tag(Colors::Problem, "PROBLEM: Kid '" + serverKid.ToString() +
                                                              "' doesn't match any local kids"));
        if (data && data->account) {
            auto deleted = data->account->previouslyDeletedKids.find(name);
            if (deleted != data->account->previouslyDeletedKids.end()) {
                engine::Log::Info(Constants::Tag(Colors::Important,
                                                 "Found '" + serverKid.ToString() + "' in deleted cache"));
                ServerMessageQueue::UpdateKidId(deleted->second, serverKid.id);
            }
        }
        return;
    }
    const int oldId = kid->id;
    kid->serverState = ServerState::Received;
    kid->id = serverKid.id;
    if (data->account && data->account->lastUsedKidId == oldId) {
        data->account->lastUsedKidId = serverKid.id;
    }
    ServerMessageQueue::UpdateKidId(oldId, serverKid.id);
    MoveProfileFolder(oldId, serverKid.id);
    engine::Log::Info(
        Constants::Tag(Colors::Important, " UpdateKidDataFromServer-> Updated " + name + ", " +
                                              std::to_string(oldId) + " to " + std::to_string(serverKid.id) +
                                              " (Kids: " + std::to_string(data->kids->size()) + ")"));
    Serialize();
}

} // namespace marivel
