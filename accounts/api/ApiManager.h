#pragma once

#include "accounts/api/APIRequest.h"
#include "accounts/api/APIResponse.h"
#include "accounts/api/ApiList.h"
#include "accounts/progress/AchievementProgress.h"
#include "accounts/progress/ChallengeProgress.h"
#include "accounts/progress/CollectibleSetProgress.h"
#include "accounts/progress/QuestionProgress.h"
#include "accounts/progress/StoryProgress.h"
#include "accounts/records/HalvernTokenResponse.h"
#include "accounts/records/HalvernUserData.h"
#include "accounts/records/Kid.h"
#include "core/config/APIConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The REST client. Every call returns its completion record at once and completes it later on
// the main thread from a routine on the global routine host; a call never throws to its caller
// and never shows anything itself. Passwords, client secrets, platform tokens, tokens and
// request bodies that hold them are never logged.
class ApiManager {
public:
    template <class T> using Record = std::shared_ptr<APIResponse<T>>;
    template <class T> using ListRecord = Record<std::optional<std::vector<T>>>;

    // Refresh margin before the access token expires, in seconds.
    static constexpr double TOKEN_REFRESH_BUFFER = 60.0;
    // A list that still says "next page" after this many pages is cut off as broken.
    static constexpr int MaxListPages = 1000;

    // The configuration taken from EnvironmentConfig at first use (logged once).
    static const APIConfig& Config();
    // Forgets the configuration and the token timing (tests and a fresh run).
    static void ResetForTests();

    // ---- Tokens and sign-in ----------------------------------------------------------------
    static Record<bool> SignInWithEmailBasedAccount(const std::string& email, const std::string& password);
    static Record<bool> SignInWithPlatforms(const std::string& facebookToken);
    static Record<bool> SignInWithApple(const std::string& appleToken);
    // True while a refresh runs or when this call starts one (the token expires within 60 s, or
    // its expiry is unknown since this start); false without a token or with time to spare.
    static bool CheckTokenExpiration();
    static bool IsRefreshing();
    // The server refused the held token (401): it counts as expired and a refresh starts.
    static void ExpireToken();
    // The frame-clock second at which the held token expires (0 until a token arrives).
    static double TokenExpirationTime();
    static void RegisterMessagingUser(const std::string& id);
    // Counts the sign-outs of this run. A reply to a request begun under an earlier count
    // belongs to an account that is gone: a token in it is dropped, a created kid changes no
    // local kid.
    static int SessionNumber();
    // The account signed out (called by the user data's sign-out).
    static void EndSession();

    // Raised after every new token (exchange or refresh).
    static inline engine::Event<HalvernTokenResponse> EventTokenUpdated;
    // Raised on every refresh failure.
    static inline engine::Event<> OnTokenRefreshFailed;

    // ---- Shared request pieces -------------------------------------------------------------
    // True when the request got a reply taken in whole; logs "All OK" and the status, else the
    // error and the reply.
    static bool RequestSuccess(const engine::HttpResponse& response);
    static APIRequest NewRequest(const std::string& service, const std::string& endpoint,
                                 const std::string& method);
    // Reads every page of a list endpoint into the record (see the .cpp).
    template <class T>
    static engine::Routine<> ListItemsInternal(std::string service, std::string endpoint, std::string method,
                                               ListRecord<T> record);

    // ---- Account calls -----------------------------------------------------------------------
    // "users" POST /3.1/create.json; the body (never logged) holds the password and the
    // creation token MD5(email + salt + password). Data none.
    static Record<std::optional<std::string>> CreateEmailBasedAccount(const std::string& email,
                                                                      const std::string& password,
                                                                      const std::string& firstName,
                                                                      const std::string& lastName);
    // "users" POST /3.1/forgot_password.json with {"email"}. Data none.
    static Record<std::optional<std::string>> ForgotPassword(const std::string& email);
    // "users" POST /3.1/delete.json with the deletion token MD5(salt + user id) of the signed-in
    // account; without an account's user id it fails at once. Changes nothing on the device.
    static Record<bool> DeleteAccount();
    // GET /4.0/me: the details when the request check passes, else none.
    static Record<std::optional<HalvernUserData>> GetCurrentUserDetails();
    // GET /4.0/me without data; the caller reads the document.
    static Record<std::optional<HalvernUserData>> GetUserInfo();
    // One GET /4.0/kids on "mrv"; success counts as a confirmed address.
    static Record<bool> IsAccountVerified();
    // The creation body's members, in the service's order (tests compare it).
    static std::string CreationBody(const std::string& email, const std::string& password,
                                    const std::string& firstName, const std::string& lastName);

    // ---- Kid and progress calls -------------------------------------------------------------
    // Writes: data is always false; callers read the success and connection-error flags.
    // AddKid stamps the kid's created_dt anew on every call.
    static Record<bool> AddKid(Kid& kid, std::function<void(APIResponse<bool>&)> handler);
    static Record<bool> RemoveKid(int kidId);
    static Record<bool> UpdateKid(const Kid& kid);
    static Record<bool> EarnAchievement(const std::string& kidId, const std::string& achievementId,
                                        int levelscomplete);
    static Record<bool> UpdateChallenge(int kidId, const std::string& challengeId,
                                        const std::string& storyId);
    static Record<bool> UpdateQuestion(int kidId, const std::string& questionId);
    static Record<bool> UpdateStory(int kidId, const std::string& storyId);
    static Record<bool> CollectCollectible(int kidId, const std::string& setId, const std::string& itemId,
                                           const std::string& story_id);
    // The create reply's kid goes to kidCreatedOnServer.
    static void KidCallback(APIResponse<bool>& record);

    // Reads: every item of every page, or none.
    static ListRecord<Kid> ListKids();
    static ListRecord<AchievementProgress> GetAchievements(int kidId);
    static ListRecord<CollectibleSetProgress> GetKidsCollectibles(int kidId);
    static ListRecord<ChallengeProgress> GetChallenges(int kidId);
    static ListRecord<QuestionProgress> GetAllKidsQuestions(int kidId);
    static ListRecord<StoryProgress> GetAllKidsStories(int kidId);

    // "yyyy-MM-ddTHH:mm:ss.fffZ" of the device's local time (the "Z" although it is local).
    static std::string KidCreationTime();
};

} // namespace marivel
