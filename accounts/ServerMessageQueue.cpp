#include "accounts/ServerMessageQueue.h"

#include "accounts/api/APIRequest.h"
#include "accounts/api/ApiManager.h"
#include "accounts/queue/AddKidMessage.h"
#include "accounts/queue/CollectCollectibleMessage.h"
#include "accounts/queue/EarnAchievementMessage.h"
#include "accounts/queue/RemoveKidMessage.h"
#include "accounts/queue/UpdateChallengeMessage.h"
#include "accounts/queue/UpdateKidMessage.h"
#include "accounts/queue/UpdateQuestionMessage.h"
#include "accounts/queue/UpdateStoryMessage.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <set>

namespace marivel {

namespace {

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
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, [] {
            if (Slot()) {
                Slot()->Update(engine::Time::unscaledDeltaTime());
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
        engine::Log::Error("The server queue could not be read: " + file.error);
        return;
    }
    auto read = engine::json::FromString<QueueData>(file.contents);
    if (!read.Ok()) {
        // Keep the unreadable file aside rather than overwrite it with the next save.
        std::string error;
        folder.Write(UnreadableFileName, file.contents, &error);
        engine::Log::Error("The server queue file is unreadable (" + read.error + "); it is kept as " +
                           std::string(UnreadableFileName) + " and the queue starts empty");
        return;
    }
    if (read.value) {
        queue = std::move(*read.value);
        // A null entry in a hand-edited file is not a message.
        std::erase(queue->list, nullptr);
        std::erase(queue->failList, nullptr);
    }
}

void ServerMessageQueue::Save() {
    if (!queue) {
        return;
    }
    std::string error;
    if (!engine::DataFolder::Current().Write(FileName, engine::json::ToString(*queue), &error)) {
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
    auto removed =
        std::erase_if(self.queue->list, [kidId](const auto& message) { return message->kidId == kidId; });
    if (removed > 0) {
        self.Save();
    }
    engine::Log::Info(Purple("Removed " + std::to_string(removed) + " server messages"));
}

void ServerMessageQueue::UpdateKidId(int oldId, int newId) {
    ServerMessageQueue& self = Instance();
    self.EnsureLoaded();
    int count = 0;
    for (const auto& message : self.queue->list) {
        if (message->UpdateKidId(oldId, newId)) {
            ++count;
        }
    }
    if (count > 0) {
        self.Save();
    }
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
    self.elapsedtime = 0;
    std::string error;
    if (!engine::DataFolder::Current().Remove(FileName, &error)) {
        engine::Log::Error("The server queue file could not be deleted: " + error);
    }
    engine::Log::Info(Purple("Cleared the server messages"));
}

// ---- Sending ---------------------------------------------------------------------------------

bool ServerMessageQueue::Reachable() const {
    return !networkReachable || networkReachable();
}

void ServerMessageQueue::Update(double dt) {
    elapsedtime += dt;
    if (elapsedtime < sendPostDelay) {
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
    if (!internetConnection || !TokenHeld() || IsSendingMessages()) {
        return;
    }
    if (ApiManager::CheckTokenExpiration()) {
        return;
    }
    isSendingMessages = true;
    pass_ = engine::Routines::StartGlobal(SendPass(), "ServerMessageQueue.SendPass");
}

engine::Routine<> ServerMessageQueue::SendPass() {
    // Messages are followed by identity, not by position: enqueues, removals and id changes
    // may happen while a reply is awaited. A message passed over stays passed over for this
    // pass, as it would behind a moving index.
    std::set<const ServerMessage*> passedOver;
    while (true) {
        std::shared_ptr<ServerMessage> message;
        for (const auto& candidate : queue->list) {
            if (!passedOver.contains(candidate.get())) {
                message = candidate;
                break;
            }
        }
        if (!message) {
            break;
        }
        if (!message->CanSend()) {
            passedOver.insert(message.get());
            continue;
        }
        auto record = message->Send();
        co_await record->WaitForCompletion();
        auto& list = queue->list;
        auto at = std::find(list.begin(), list.end(), message);
        if (record->IsSuccess()) {
            if (at != list.end()) {
                list.erase(at);
            }
        } else if (!record->connectionError) {
            if (at != list.end()) {
                list.erase(at);
                queue->failList.push_back(message);
            }
        } else if (!Reachable() || !TokenHeld()) {
            // Sent again at once only while it still can go out; else the next check retries.
            break;
        }
    }
    Save();
    isSendingMessages = false;
}

} // namespace marivel
