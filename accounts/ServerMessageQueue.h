#pragma once

#include "accounts/api/APIResponseBase.h"
#include "accounts/queue/QueueData.h"
#include "accounts/records/Kid.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marivel {

// The persistent queue of server writes about kids. Every enqueue appends a message and rewrites
// "ApiPostQueue.json" whole (atomically), so writes made offline survive restarts. Each message
// belongs to the account it was made under (or to no account when made signed out), and a send
// pass delivers only the signed-in account's messages; the others wait in the list, unsent,
// until their account signs in again. Signing out keeps every message. Messages made signed out
// become the next account's at the end of its sign-in (after the restore).
//
// Every check (5 s, backing off to 5 min while the server gives no reply) while messages are
// queued, the network is reachable and a fresh token is held, a pass delivers them in order: a
// message of a kid without a server id waits, a sent one leaves the queue (and the file) at
// once, a refused one moves to the fail list, and a passing trouble (no reply, 5xx, 429) is
// tried at most three times, then ends the pass with the message still first. The file is loaded
// on first use (the start-up step or an earlier enqueue), so nothing queued before the start-up
// step overwrites what an earlier run left. Main thread only.
class ServerMessageQueue : public IScheduledStartup {
public:
    // The first interval between send checks; after a pass that got no reply it doubles, up to
    // maxSendDelay, and any reply brings it back.
    static constexpr double sendPostDelay = 5.0;
    static constexpr double maxSendDelay = 300.0;
    // Tries of one message in one pass after passing troubles, the second 1 s and the third 2 s
    // after the one before.
    static constexpr int triesPerPass = 3;
    static constexpr std::string_view FileName = "ApiPostQueue.json";
    // Where an unreadable queue file is kept instead of being overwritten.
    static constexpr std::string_view UnreadableFileName = "ApiPostQueue.unreadable.json";

    static ServerMessageQueue& Instance();
    // Drops the instance (tests, and after the data folder changes).
    static void ResetForTests();
    // Joins the start-up list under "ServerMessageQueue" and hooks Update into the frame loop.
    // Call after the app manager exists.
    static void Install();
    // Only the frame hooks (added once): each frame's unscaled duration goes to Update, and the
    // changes of a frame are written once, at its end. The whole queue is
    // serialised only then, so this is separate from the gathered user-file writes.
    static void InstallFrameHook();
    // Writes changes not written yet (the frame hook does; also at the end of a run).
    void Flush();
    // Flush of the instance, when there is one (the end of a run).
    static void FlushPending();
    // Reachability for tests; unset, the platform's (PlatformServices::Reachability) is asked.
    static inline std::function<bool()> networkReachable;

    // Enqueue operations (the message is stamped now).
    static void AddKid(const Kid& kid);
    static void UpdateKid(const Kid& kid);
    // Drops the kid's queued messages; the removal itself is queued only for a Received kid.
    static void RemoveKid(const Kid& kid);
    static void EarnAchievement(int kidId, const std::string& achievementId, int levelsComplete);
    static void UpdateChallenge(int kidId, const std::string& challengeId, const std::string& storyId);
    static void UpdateQuestion(int kidId, const std::string& questionId);
    static void UpdateStory(int kidId, const std::string& storyId);
    static void CollectCollectible(int kidId, const std::string& setId, const std::string& itemId,
                                   const std::string& storyId);
    static void RemoveMessagesForKid(int kidId);
    // Re-points the queued messages of a device kid to its new server id.
    static void UpdateKidId(int oldId, int newId);
    // Forgets every message (to send and refused) and deletes the file; a running pass stops.
    // Used by erase-all.
    static void Clear();

    // The signed-in account's user id is known: its messages made before that take it.
    static void AccountIdKnown(const std::string& userId);
    // The end of a sign-in: the messages made signed out become the signed-in account's.
    static void ClaimSignedOutMessages();
    // The account signed out. Its messages stay; those whose account id never arrived can no
    // longer be told apart from another account's and are kept unsent for good (logged).
    static void AccountSignedOut();
    // A kid's creation was answered, after the local kid took its server id (or did not). When
    // no local kid holds the device id any more (the kid went with a sign-out or a restore, or
    // the account signed out while the reply was awaited), the account's queued messages of
    // that id follow the server id, so they still go out under it.
    static void FollowCreatedKid(const std::optional<std::string>& account, int oldId,
                                 const APIResponseBase& reply, bool sameSession);
    // The smallest kid id that a queued message uses (0 when none is negative).
    int SmallestQueuedKidId();

    // Start-up step: loads the queue.
    float Weight() const override { return 0.5f; }
    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    // The per-frame send check; `dt` is the frame's duration in seconds.
    void Update(double dt);

    // The queue, loaded first when needed.
    const QueueData& Queue();
    bool IsLoaded() const { return queue.has_value(); }
    bool IsSendingMessages() const { return isSendingMessages && pass_.IsRunning(); }
    // "UpdateStory(5, story3)" for each message to send, in order.
    std::vector<std::string> Summaries();

    // How a send ended: the message leaves the queue (delivered), moves to the fail list
    // (refused: a 4xx other than 401 and 429), waits for a new token (401), waits for the next
    // check (a 5xx, a 429, an unusable reply) or is sent again at once (no reply at all).
    enum class Outcome { Delivered, Refused, Unauthorized, Transient, ConnectionLost };
    static Outcome Classify(const APIResponseBase& record);

    // The interval the next send check waits for.
    double CheckInterval() const { return checkInterval_; }

    bool internetConnection = true;
    bool previousInternetConnection = true;

private:
    void EnsureLoaded();
    void Enqueue(std::shared_ptr<ServerMessage> message);
    // Saves now outside a frame; inside one, marks the queue for the frame hook's one write.
    void Save();
    void Write();
    // Moves an unreadable queue file aside; when that fails, blocks every save of this run.
    void SetAside(const std::string& reason);
    bool Reachable() const;
    // Whether a message of the signed-in account (or, signed out, of no account) can go now.
    bool AnySendable() const;
    // Re-points the messages that `mine` accepts from one kid id to another; their count.
    int ReplaceKidId(const std::function<bool(const ServerMessage&)>& mine, int oldId, int newId);
    engine::Routine<> SendPass();

    std::optional<QueueData> queue;
    double elapsedtime = 0;
    double checkInterval_ = sendPostDelay;
    bool isSendingMessages = false;
    bool blocked_ = false;
    bool dirty_ = false;
    engine::RoutineHandle pass_;
};

} // namespace marivel
