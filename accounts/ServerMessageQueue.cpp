#include "accounts/ServerMessageQueue.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
#include "accounts/api/ApiManager.h"
#include "accounts/queue/AddKidMessage.h"
#include "accounts/queue/CollectCollectibleMessage.h"
#include "accounts/queue/EarnAchievementMessage.h"
#include "accounts/queue/ParkedMessage.h"
#include "accounts/queue/RemoveKidMessage.h"
#include "accounts/queue/UpdateChallengeMessage.h"
#include "accounts/queue/UpdateKidMessage.h"
#include "accounts/queue/UpdateQuestionMessage.h"
#include "accounts/queue/UpdateStoryMessage.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileAside.h"

#include <algorithm>
#include <set>

namespace marivel {

namespace {

bool frameHooked = false;

std::unique_ptr<ServerMessageQueue>& Slot() {
    static std::unique_ptr<ServerMessageQueue> slot;
    return slot;
}

template <class M, class... Args> std::shared_ptr<M> Stamped(const Args&... args) {
    auto message = std::make_shared<M>(args...);
    message->StampCreated();
    return message;
}

bool TokenHeld() {
    return APIRequest::tokenResponse && !APIRequest::tokenResponse->access_token.empty();
}

std::string Purple(const std::string& text) {
    return Constants::Tag(Constants::Colors::ServerReceive, text);
}

// Who is signed in, as the queue sees it: no one, or an account with its user id once known.
struct Session {
    bool signedIn = false;
    std::optional<std::string> userId;
};

Session CurrentSession() {
    UserData* data = UserDataManager::Data();
    if (!data || !data->account) {
        return {};
    }
    return {true, data->account->userId};
}

// Whether the message is the given session's own: signed out, the messages of no account;
// signed in, those of the account's id and those made under it before the id was known.
bool Belongs(const ServerMessage& message, const Session& session) {
    if (!session.signedIn) {
        return !message.account && !message.accountPending;
    }
    if (message.accountPending) {
        return true;
    }
    return message.account && session.userId && *message.account == *session.userId;
}

// Gives a message the account of the session: its id, or the promise of it.
void TagWith(ServerMessage& message, const Session& session) {
    message.account.reset();
    message.accountPending = false;
    if (session.signedIn) {
        if (session.userId) {
            message.account = session.userId;
        } else {
            message.accountPending = true;
        }
    }
}

} // namespace

ServerMessageQueue& ServerMessageQueue::Instance() {
    auto& slot = Slot();
    if (!slot) {
        ServerMessage::RegisterKinds();
        slot = std::make_unique<ServerMessageQueue>();
    }
    return *slot;
}

void ServerMessageQueue::ResetForTests() {
    if (auto& slot = Slot()) {
        slot->pass_.Stop();
        slot.reset();
    }
}

void ServerMessageQueue::Install() {
    InstallFrameHook();
    GameManager::RegisterStartup("ServerMessageQueue", &Instance());
}

void ServerMessageQueue::InstallFrameHook() {
    if (!frameHooked) {
        frameHooked = true;
        engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [] {
            if (Slot()) {
                // A change made after the last frame's end (outside any frame) is written first.
                Slot()->Flush();
                Slot()->Update(engine::Time::unscaledDeltaTime());
            }
        });
        engine::Engine::AddPhaseHook(engine::Engine::Phase::FrameEnd, [] {
            if (Slot()) {
                Slot()->Flush();
            }
        });
    }
}

// ---- Loading and saving ----------------------------------------------------------------------

void ServerMessageQueue::ExecuteInit(void*) {
    EnsureLoaded();
}

void ServerMessageQueue::EnsureLoaded() {
    if (queue) {
        return;
    }
    queue.emplace();
    engine::DataFolder folder = engine::DataFolder::Current();
    engine::FileReadResult file = folder.Read(FileName);
    if (file.status == engine::FileReadResult::Status::Missing) {
        return;
    }
    if (!file.Ok()) {
        SetAside("it could not be read: " + file.error);
        return;
    }
    std::string error;
    std::optional<engine::json::Json> root = engine::json::Parse(file.contents, &error);
    if (root && !root->is_object() && !root->is_null()) {
        error = "expected an object, got " + engine::json::DescribeValue(*root);
        root.reset();
    }
    if (!root) {
        SetAside(error);
        return;
    }
    if (root->is_null()) {
        return;
    }
    for (const char* name : {"list", "failList"}) {
        auto member = root->find(name);
        if (member != root->end() && !member->is_array() && !member->is_null()) {
            SetAside(std::string("\"") + name + "\" is " + engine::json::DescribeValue(*member));
            queue.emplace();
            return;
        }
    }
    const Session reading = CurrentSession();
    auto readList = [&](const char* name, std::vector<std::shared_ptr<ServerMessage>>& into) {
        auto member = root->find(name);
        if (member == root->end() || member->is_null()) {
            return;
        }
        for (const engine::json::Json& item : *member) {
            if (item.is_null()) {
                continue; // a null entry in a hand-edited file is not a message
            }
            auto read = engine::json::FromJson<std::shared_ptr<ServerMessage>>(item);
            if (read.Ok() && read.value && *read.value) {
                if (!item.contains("account")) {
                    // Written by an earlier version, or before its account's id was known: it
                    // belongs to the account signed in now.
                    TagWith(**read.value, reading);
                }
                into.push_back(std::move(*read.value));
                continue;
            }
            // One message this version cannot read waits in its place; the others still go.
            auto parked = std::make_shared<ParkedMessage>();
            parked->raw = item;
            parked->reason = read.error;
            if (auto kid = item.is_object() ? item.find("kidId") : item.end();
                kid != item.end() && kid->is_number_integer()) {
                parked->kidId = kid->get<int>();
            }
            engine::Log::Error("A server message of " + std::string(FileName) + " is unreadable (" +
                               read.error + "); it is kept in the file and not sent");
            into.push_back(std::move(parked));
        }
    };
    readList("list", queue->list);
    readList("failList", queue->failList);
}

void ServerMessageQueue::SetAside(const std::string& reason) {
    auto path = engine::DataFolder::Current().PathOf(FileName);
    std::string error = "outside the data folder";
    std::optional<std::filesystem::path> aside;
    if (path) {
        aside = engine::FileAside::Move(*path, path->parent_path() / UnreadableFileName, &error);
    }
    if (!aside) {
        // The file stays where it is and nothing is written over it in this run.
        blocked_ = true;
        engine::Log::Error("The server queue file is unreadable (" + reason +
                           ") and could not be moved aside (" + error +
                           "); the queue starts empty and is not saved over it");
        return;
    }
    engine::Log::Error("The server queue file is unreadable (" + reason + "); it is kept as " +
                       aside->filename().string() + " and the queue starts empty");
}

void ServerMessageQueue::Save() {
    if (!queue) {
        return;
    }
    // The file is written whole; within a frame every change only marks it, and the frame hook
    // writes it once, so a burst of messages costs one write.
    if (frameHooked && engine::Engine::InFrame()) {
        dirty_ = true;
        return;
    }
    Write();
}

void ServerMessageQueue::FlushPending() {
    if (Slot()) {
        Slot()->Flush();
    }
}

void ServerMessageQueue::Flush() {
    if (dirty_) {
        Write();
    }
}

void ServerMessageQueue::Write() {
    dirty_ = false;
    if (!queue) {
        return;
    }
    if (blocked_) {
        engine::Log::Error("The server queue is not saved: the unreadable " + std::string(FileName) +
                           " there is kept as it is");
        return;
    }
    auto array = [](const std::vector<std::shared_ptr<ServerMessage>>& messages) {
        engine::json::Json out = engine::json::Json::array();
        for (const auto& message : messages) {
            if (auto* parked = dynamic_cast<const ParkedMessage*>(message.get())) {
                out.push_back(parked->raw);
                continue;
            }
            engine::json::Json item = engine::json::ToJson(message);
            if (message->accountPending && item.is_object()) {
                item.erase("account"); // read back as the account signed in then
            }
            out.push_back(std::move(item));
        }
        return out;
    };
    engine::json::Json root = engine::json::Json::object();
    root["list"] = array(queue->list);
    root["failList"] = array(queue->failList);
    std::string error;
    if (!engine::DataFolder::Current().Write(FileName, engine::json::Dump(root), &error)) {
        engine::Log::Error("The server queue could not be saved: " + error);
    }
}

const QueueData& ServerMessageQueue::Queue() {
    EnsureLoaded();
    return *queue;
}

std::vector<std::string> ServerMessageQueue::Summaries() {
    std::vector<std::string> out;
    for (const auto& message : Queue().list) {
        out.push_back(message->Summary());
    }
    return out;
}

// ---- Enqueueing ------------------------------------------------------------------------------

void ServerMessageQueue::Enqueue(std::shared_ptr<ServerMessage> message) {
    EnsureLoaded();
    TagWith(*message, CurrentSession());
    queue->list.push_back(std::move(message));
    Save();
}

void ServerMessageQueue::AddKid(const Kid& kid) {
    auto message = Stamped<AddKidMessage>(kid);
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::UpdateKid(const Kid& kid) {
    auto message = Stamped<UpdateKidMessage>(kid);
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::RemoveKid(const Kid& kid) {
    RemoveMessagesForKid(kid.id);
    if (kid.serverState != ServerState::Received) {
        engine::Log::Info("Kid unsent to server, so not sending remove command to server");
        return;
    }
    auto message = Stamped<RemoveKidMessage>();
    message->kidId = kid.id;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::EarnAchievement(int kidId, const std::string& achievementId, int levelsComplete) {
    auto message = Stamped<EarnAchievementMessage>();
    message->kidId = kidId;
    message->_achievementId = achievementId;
    message->_levelscomplete = levelsComplete;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::UpdateChallenge(int kidId, const std::string& challengeId,
                                         const std::string& storyId) {
    auto message = Stamped<UpdateChallengeMessage>();
    message->kidId = kidId;
    message->_challengeId = challengeId;
    message->_storyId = storyId;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::UpdateQuestion(int kidId, const std::string& questionId) {
    auto message = Stamped<UpdateQuestionMessage>();
    message->kidId = kidId;
    message->_questionId = questionId;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::UpdateStory(int kidId, const std::string& storyId) {
    auto message = Stamped<UpdateStoryMessage>();
    message->kidId = kidId;
    message->_storyId = storyId;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::CollectCollectible(int kidId, const std::string& setId, const std::string& itemId,
                                            const std::string& storyId) {
    auto message = Stamped<CollectCollectibleMessage>();
    message->kidId = kidId;
    message->_setId = setId;
    message->_itemId = itemId;
    message->_storyId = storyId;
    Instance().Enqueue(std::move(message));
}

void ServerMessageQueue::RemoveMessagesForKid(int kidId) {
    ServerMessageQueue& self = Instance();
    self.EnsureLoaded();
    // Only the session's own: another account's kid may carry the same id.
    const Session session = CurrentSession();
    auto removed = std::erase_if(self.queue->list, [&](const auto& message) {
        return message->kidId == kidId && Belongs(*message, session);
    });
    if (removed > 0) {
        self.Save();
    }
    engine::Log::Info(Purple("Removed " + std::to_string(removed) + " server messages"));
}

int ServerMessageQueue::ReplaceKidId(const std::function<bool(const ServerMessage&)>& mine, int oldId,
                                     int newId) {
    EnsureLoaded();
    int count = 0;
    for (const auto& message : queue->list) {
        if (mine(*message) && message->UpdateKidId(oldId, newId)) {
            ++count;
        }
    }
    if (count > 0) {
        Save();
    }
    return count;
}

void ServerMessageQueue::UpdateKidId(int oldId, int newId) {
    // Only the signed-in session's messages follow: another account's device kid may have had
    // the same id.
    const Session session = CurrentSession();
    const int count = Instance().ReplaceKidId(
        [&](const ServerMessage& message) { return Belongs(message, session); }, oldId, newId);
    engine::Log::Info(Purple("Updated " + std::to_string(count) + " server messages from " +
                             std::to_string(oldId) + " to " + std::to_string(newId)));
}

void ServerMessageQueue::Clear() {
    ServerMessageQueue& self = Instance();
    // A pass waiting for a reply must not resume over the emptied queue and save it again with
    // the message it sent.
    self.pass_.Stop();
    self.isSendingMessages = false;
    // Loaded and empty: the old file is not read back later.
    self.queue.emplace();
    self.dirty_ = false;
    self.elapsedtime = 0;
    self.checkInterval_ = sendPostDelay;
    std::string error;
    if (!engine::DataFolder::Current().Remove(FileName, &error)) {
        engine::Log::Error("The server queue file could not be deleted: " + error);
    }
    engine::Log::Info(Purple("Cleared the server messages"));
}

void ServerMessageQueue::AccountIdKnown(const std::string& userId) {
    ServerMessageQueue& self = Instance();
    self.EnsureLoaded();
    bool changed = false;
    for (auto* list : {&self.queue->list, &self.queue->failList}) {
        for (const auto& message : *list) {
            if (message->accountPending) {
                message->accountPending = false;
                message->account = userId;
                changed = true;
            }
        }
    }
    if (changed) {
        self.Save();
    }
}

void ServerMessageQueue::ClaimSignedOutMessages() {
    const Session session = CurrentSession();
    if (!session.signedIn) {
        return;
    }
    ServerMessageQueue& self = Instance();
    self.EnsureLoaded();
    int count = 0;
    for (const auto& message : self.queue->list) {
        if (!message->account && !message->accountPending && !dynamic_cast<ParkedMessage*>(message.get())) {
            TagWith(*message, session);
            ++count;
        }
    }
    if (count > 0) {
        self.Save();
        engine::Log::Info(
            Purple("Took " + std::to_string(count) + " server messages made signed out into the account"));
    }
}

void ServerMessageQueue::AccountSignedOut() {
    ServerMessageQueue& self = Instance();
    self.EnsureLoaded();
    int count = 0;
    for (auto* list : {&self.queue->list, &self.queue->failList}) {
        for (const auto& message : *list) {
            if (message->accountPending) {
                // An empty id matches no account: kept in the file, never sent under another.
                message->accountPending = false;
                message->account = std::string();
                ++count;
            }
        }
    }
    if (count > 0) {
        self.Save();
        engine::Log::Warning(std::to_string(count) +
                             " server messages of the signed-out account never learnt its id; they are "
                             "kept and not sent");
    }
}

void ServerMessageQueue::FollowCreatedKid(const std::optional<std::string>& account, int oldId,
                                          const APIResponseBase& reply, bool sameSession) {
    if (sameSession && UserDataManager::GetKidById(oldId)) {
        return; // the local kid keeps the id (the reply named another kid): its messages stay too
    }
    if (!sameSession) {
        engine::Log::Warning("A kid's creation was answered after its account signed out; no local kid "
                             "changes");
    }
    if (!reply.Document()) {
        return;
    }
    auto read = engine::json::FromJson<Kid>(*reply.Document());
    if (!read.Ok() || !read.value) {
        engine::Log::Warning("The created kid's reply is not a kid: " + read.error);
        return;
    }
    const int newId = read.value->id;
    const int count = Instance().ReplaceKidId(
        [&](const ServerMessage& message) { return !message.accountPending && message.account == account; },
        oldId, newId);
    if (count == 0) {
        return;
    }
    engine::Log::Info(Purple("Updated " + std::to_string(count) + " server messages from " +
                             std::to_string(oldId) + " to " + std::to_string(newId)));
}

int ServerMessageQueue::SmallestQueuedKidId() {
    EnsureLoaded();
    int smallest = 0;
    for (const auto& message : queue->list) {
        smallest = std::min(smallest, message->kidId);
    }
    return smallest;
}

// ---- Sending ---------------------------------------------------------------------------------

ServerMessageQueue::Outcome ServerMessageQueue::Classify(const APIResponseBase& record) {
    if (record.IsSuccess()) {
        return Outcome::Delivered;
    }
    if (record.connectionError) {
        return Outcome::ConnectionLost;
    }
    const int status = record.StatusCode;
    if (status == 401) {
        return Outcome::Unauthorized;
    }
    // Only a refusal the server means drops the message: a 4xx other than 401 and 429. A 5xx,
    // a 429, a redirect that was not followed and a reply that could not be taken in are passing
    // troubles of the server or the way to it.
    if (status >= 400 && status < 500 && status != 429) {
        return Outcome::Refused;
    }
    return Outcome::Transient;
}

bool ServerMessageQueue::Reachable() const {
    if (networkReachable) {
        return networkReachable();
    }
    return PlatformServices::Reachability() != NetworkReachability::NotReachable;
}

bool ServerMessageQueue::AnySendable() const {
    // Signed out, nothing goes: what was queued then waits for the next account's sign-in.
    const Session session = CurrentSession();
    if (!session.signedIn) {
        return false;
    }
    for (const auto& message : queue->list) {
        if (Belongs(*message, session) && message->CanSend()) {
            return true;
        }
    }
    return false;
}

void ServerMessageQueue::Update(double dt) {
    elapsedtime += dt;
    if (elapsedtime < checkInterval_) {
        return;
    }
    elapsedtime = 0;
    if (!queue || queue->list.empty()) {
        return;
    }
    internetConnection = Reachable();
    if (internetConnection != previousInternetConnection) {
        engine::Log::Info(Constants::Tag(Constants::Colors::ServerSend,
                                         std::string("Internet connection changed: ") +
                                             (internetConnection ? "Connected" : "Disconnected")));
        previousInternetConnection = internetConnection;
    }
    if (!internetConnection || !TokenHeld() || IsSendingMessages() || !AnySendable()) {
        return;
    }
    if (ApiManager::CheckTokenExpiration()) {
        return;
    }
    isSendingMessages = true;
    pass_ = engine::Routines::StartGlobal(SendPass(), "ServerMessageQueue.SendPass");
}

engine::Routine<> ServerMessageQueue::SendPass() {
    // The pass belongs to the account signed in when it started: a sign-out ends it after the
    // message in flight, and it sends only that account's messages.
    const int session = ApiManager::SessionNumber();
    const Session owner = CurrentSession();
    auto signedOutMeanwhile = [session] { return ApiManager::SessionNumber() != session; };
    // Messages are followed by identity, not by position: enqueues, removals and id changes
    // may happen while a reply is awaited. A message passed over stays passed over for this
    // pass, as it would behind a moving index. `from` is where the scan goes on: every message
    // before it was passed over or has left.
    std::set<const ServerMessage*> passedOver;
    std::size_t from = 0;
    bool tried = false;
    bool replied = false;
    bool troubled = false;
    while (owner.signedIn && !signedOutMeanwhile()) {
        std::shared_ptr<ServerMessage> message;
        auto& candidates = queue->list;
        for (std::size_t i = from; i < candidates.size(); ++i) {
            const auto& candidate = candidates[i];
            if (passedOver.contains(candidate.get())) {
                continue;
            }
            if (!Belongs(*candidate, owner) || !candidate->CanSend()) {
                passedOver.insert(candidate.get());
                continue;
            }
            message = candidate;
            from = i;
            break;
        }
        if (!message) {
            break;
        }
        Outcome outcome = Outcome::Transient;
        bool sent = false;
        for (int attempt = 1; attempt <= triesPerPass; ++attempt) {
            // Every send goes out with a token that does not expire meanwhile: a refresh that
            // starts ends the pass, and the next check goes on with the new token.
            if (!TokenHeld() || ApiManager::CheckTokenExpiration()) {
                break;
            }
            tried = true;
            sent = true;
            auto record = message->Send();
            co_await record->WaitForCompletion();
            outcome = Classify(*record);
            if (outcome != Outcome::Transient && outcome != Outcome::ConnectionLost) {
                break;
            }
            if (attempt == triesPerPass || signedOutMeanwhile()) {
                break;
            }
            co_await engine::WaitForSecondsRealtime{attempt == 1 ? 1.0 : 2.0};
            if (signedOutMeanwhile() || !Reachable()) {
                break;
            }
        }
        if (!sent) {
            break;
        }
        auto& list = queue->list;
        auto at = std::find(list.begin(), list.end(), message);
        if (outcome == Outcome::Delivered || outcome == Outcome::Refused) {
            replied = true;
            if (at != list.end()) {
                from = static_cast<std::size_t>(at - list.begin());
                list.erase(at);
                if (outcome == Outcome::Refused) {
                    queue->failList.push_back(message);
                }
            } else {
                from = 0; // it left meanwhile: scan again past what was passed over
            }
            // At once, not at the end of the pass: a run killed later must not send it again.
            Save();
            continue;
        }
        if (outcome == Outcome::Unauthorized) {
            // The token was refused: a new one is fetched before the message goes out again.
            replied = true;
            if (!signedOutMeanwhile()) {
                ApiManager::ExpireToken();
            }
            break;
        }
        // No reply, or a passing trouble of the server, after every try: the message stays
        // first and the checks back off.
        troubled = true;
        break;
    }
    if (tried) {
        Save();
    }
    if (replied) {
        checkInterval_ = sendPostDelay;
    } else if (troubled) {
        checkInterval_ = std::min(checkInterval_ * 2, maxSendDelay);
    }
    isSendingMessages = false;
}

} // namespace marivel
