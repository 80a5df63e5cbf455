/*
 * Signs the account in, keeps its token fresh and turns each kid or progress call into a server
 * request. A public call returns its record at once, while a global routine sends the request,
 * waits and completes that record. The token itself is a static in APIRequest that new requests
 * read; its expiry and the running refresh are kept here. EndSession raises a session number, and
 * the token routines compare it after their wait, so a token for an account that has since gone is
 * dropped. A token is stored before the user-details step runs, because that step's requests need
 * it.
 */
#include "accounts/api/ApiManager.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/IApiUserSteps.h"
#include "accounts/api/ICustomerMessaging.h"
#include "core/AppHttp.h"
#include "core/Constants.h"
#include "core/config/EnvironmentConfig.h"
#include "core/registry/NotBuilt.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/json/DateTime.h"
#include "engine/net/UrlEncoding.h"

#include <cstdio>
#include <exception>

namespace marivel {

namespace {

using engine::json::Json;
namespace Colors = Constants::Colors;

// Everything that ResetForTests clears with one assignment. The expiry is measured on the clock of
// Now(), so it has no meaning in another run of the app.
struct TokenState {
    std::optional<APIConfig> config;
    double tokenExpirationTime = 0;
    bool isRefreshing = false;
    engine::RoutineHandle refresh;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// files' static objects are initialised.
TokenState& S() {
    static TokenState state;
    return state;
}

// Not part of the token state: it only ever grows, also across the tests' resets.
int sessionNumber = 0;

void LogDroppedToken(const char* what) {
    engine::Log::Warning(std::string("The ") + what +
                         " reply came after the account signed out; its token is dropped");
}

// Seconds since the app started, not the time of day, so setting the device's clock does not move
// a token's expiry.
double Now() {
    return engine::Time::realtimeSinceStartup();
}

// Replaces the numbered placeholders "{0}".."{n}" of a URL template; other text stays.
std::string FormatTemplate(const std::string& pattern, const std::vector<std::string>& args) {
    // With the arguments "a" and "b", "{1}-{0}" gives "b-a", while "{}", "{x}" and "{7}" stay as
    // they are. Inserted text is never scanned again, so a password that contains "{0}" comes
    // through unchanged.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            auto close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string number = pattern.substr(i + 1, close - i - 1);
                if (number.find_first_not_of("0123456789") == std::string::npos) {
                    std::size_t index = std::stoul(number);
                    if (index < args.size()) {
                        out += args[index];
                        // Continues at the closing brace; the loop's own increment then steps past
                        // it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// A parser message without the text it was reading: record errors give their place in the
// document, syntax errors their line and column (their "last read" part could quote a token).
std::string SafeParserMessage(const std::string& error) {
    // Cuts at the first ": ", so "a: b" gives "a". A message without one comes back whole, since
    // npos as a length takes everything.
    return error.substr(0, error.find(": "));
}

// A text that does not parse and one that parses to no record both come back as none.
std::optional<HalvernTokenResponse> ParseToken(const std::string& text) {
    auto read = engine::json::FromString<HalvernTokenResponse>(text);
    if (!read.Ok() || !read.value) {
        return std::nullopt;
    }
    return read.value;
}

// Raises a notification; a throwing subscriber is logged and never stops the calling routine,
// which must still complete its record.
template <class F> void RaiseSafely(const char* what, F&& raise) {
    // The second, catch-all handler is needed because a subscriber can throw something that is not
    // a std::exception.
    try {
        raise();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(what) + " subscriber failed: " + error.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + " subscriber failed");
    }
}

// An exception of the step is logged here because both callers have work left after it: the
// sign-in must complete its record and the refresh must clear its flag.
engine::Routine<> RunUserDetailsStep() {
    try {
        co_await Link<IApiUserSteps>::Get().UserDetailsStep();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The user-details step failed: ") + error.what());
    }
}

std::string LogFailure(const engine::HttpResponse& response) {
    return "Error: " + response.error + "\nDetail: " + engine::Log::Excerpt(response.body);
}

// The kinds share one exchange. The kind picks the URL template and the body field in
// StartExchange, and the id given to messaging in TokenExchange.
enum class Exchange { Email, Facebook, Apple };

// The arguments are taken by value because the routine goes on after StartExchange has returned
// and its locals are gone.
engine::Routine<> TokenExchange(ApiManager::Record<bool> record, Exchange kind, std::string url,
                                std::string body, std::string emailUser) {
    // Read before the send, so a sign-out at any moment of the wait shows up as a different number
    // afterwards.
    const int session = ApiManager::SessionNumber();
    engine::HttpRequest request(engine::HttpMethod::Post, std::move(url));
    APIRequest::ApplyServerLimits(request);
    request.headers.Set("Content-Type", "application/json");
    request.SetRawBody(std::move(body), "application/json");
    auto operation = AppHttp::Client().Send(std::move(request));
    co_await operation;
    // A reference into the operation, which the local pointer keeps alive until the routine ends.
    const engine::HttpResponse& response = operation->Response();
    if (!response.IsSuccess()) {
        engine::Log::Info(LogFailure(response));
        record->SetFromRequest(response, false);
        co_return;
    }
    if (ApiManager::SessionNumber() != session) {
        // Stored now, the token would sign the parent in again behind the sign-out.
        LogDroppedToken("sign-in");
        record->FailWithoutRequest();
        co_return;
    }
    // A successful reply that holds no token is turned into a failure without a request: the
    // record's status code stays 0 and its only error key is the no-reply one.
    std::optional<HalvernTokenResponse> token = ParseToken(response.body);
    if (!token) {
        record->FailWithoutRequest();
        co_return;
    }
    // Token and expiry are both set before anyone is told, since a subscriber or the details step
    // may build a request or check the expiry straight away.
    APIRequest::tokenResponse = *token;
    // A token with expires_in 3600 that arrives at second 100 runs out at second 3700.
    S().tokenExpirationTime = Now() + token->expires_in;
    RaiseSafely("EventTokenUpdated", [&] { ApiManager::EventTokenUpdated.Invoke(*token); });
    co_await RunUserDetailsStep();
    if (kind == Exchange::Email) {
        // The address typed in is known without the server, so this registration does not depend
        // on the details step having worked.
        ApiManager::RegisterMessagingUser(emailUser);
        engine::Log::Info("New Token received");
    } else if (UserData* data = UserDataManager::Data(); data && data->account && data->account->userId) {
        // The platform sign-ins name the user by the account's server id once the details are in.
        ApiManager::RegisterMessagingUser(*data->account->userId);
    }
    // The token reply stays out of the record: nothing reads it there, and a logged record
    // must not show the token.
    engine::HttpResponse withoutToken = response;
    // Only the copy loses its body. Its result kind and status remain, so the record still counts
    // as a success, just without a document.
    withoutToken.body.clear();
    // The data is false even on success, here as in the writes below; the outcome has to be read
    // from IsSuccess().
    record->SetFromRequest(withoutToken, false);
}

ApiManager::Record<bool> StartExchange(Exchange kind, const std::string& secretArgument,
                                       const std::string& userName) {
    auto record = std::make_shared<APIResponse<bool>>();
    const APIConfig& config = ApiManager::Config();
    // An empty AuthUrl refuses every kind of sign-in, the platform ones too, before anything is
    // sent. The caller still gets a completed record and not a wait without end.
    if (config.AuthUrl.empty()) {
        engine::Log::Info("Auth Url is not set");
        record->FailWithoutRequest();
        return record;
    }
    const std::string& clientId = config.ClientId();
    const std::string& clientSecret = config.ClientSecret();
    Json body = Json::object();
    body["grant_type"] = "password";
    body["client_id"] = clientId;
    body["client_secret"] = clientSecret;
    std::string url;
    switch (kind) {
    case Exchange::Email:
        // In the template {0} is the client id, {1} the client secret, {2} the user name and {3}
        // the password; for the platform sign-ins {2} is the platform's token. Name and password
        // are form-encoded for the URL only, as the JSON writer escapes them in the body.
        url = FormatTemplate(config.AuthUrl, {clientId, clientSecret, engine::FormUrlEncode(userName),
                                              engine::FormUrlEncode(secretArgument)});
        body["username"] = userName;
        body["password"] = secretArgument;
        break;
    case Exchange::Facebook:
        url = FormatTemplate(config.FacebookAuthUrl, {clientId, clientSecret, secretArgument});
        body["facebook"] = secretArgument;
        break;
    case Exchange::Apple:
        url = FormatTemplate(config.AppleAuthUrl, {clientId, clientSecret, secretArgument});
        body["apple"] = secretArgument;
        break;
    }
    engine::Routines::StartGlobal(
        TokenExchange(record, kind, std::move(url), engine::json::Dump(body), userName),
        "ApiManager.TokenExchange");
    return record;
}

// Started by CheckTokenExpiration, which has already set isRefreshing, so each way out of this
// routine calls finish() to clear it.
engine::Routine<> RefreshToken() {
    auto finish = [] { S().isRefreshing = false; };
    const int session = ApiManager::SessionNumber();
    // A reference to the shared token, not a copy. It must not be used after the wait, when a
    // sign-out may have emptied the token, which is why the refresh token is copied out before the
    // send.
    const auto& held = APIRequest::tokenResponse;
    if (!held || held->refresh_token.empty()) {
        engine::Log::Error("No refresh token available");
        // Nothing has been sent at this point; subscribers are told and the user-details step is
        // skipped.
        RaiseSafely("OnTokenRefreshFailed", [] { ApiManager::OnTokenRefreshFailed.Invoke(); });
        finish();
        co_return;
    }
    const APIConfig& config = ApiManager::Config();
    engine::HttpRequest request(engine::HttpMethod::Post, config.RefreshTokenUrl);
    APIRequest::ApplyServerLimits(request);
    request.SetFormBody({{"client_id", config.ClientId()},
                         {"client_secret", config.ClientSecret()},
                         {"grant_type", "refresh_token"},
                         {"refresh_token", held->refresh_token}});
    request.headers.Set("Content-Type", "application/x-www-form-urlencoded");
    // A reply may leave out the refresh token; the one sent stays good then.
    const std::string previousRefreshToken = held->refresh_token;
    auto operation = AppHttp::Client().Send(std::move(request));
    co_await operation;
    const engine::HttpResponse& response = operation->Response();
    // Tested before the reply's success, so a failed refresh for an account already signed out
    // raises no failure event.
    if (ApiManager::SessionNumber() != session) {
        // Whatever came back, the account it was for is gone: nothing is held or stored.
        LogDroppedToken("token refresh");
        finish();
        co_return;
    }
    if (!response.IsSuccess()) {
        engine::Log::Error("Token refresh failed: " + response.error +
                           "\nResponse: " + engine::Log::Excerpt(response.body));
        // Raised while the old token is still held; it is cleared only after the subscribers have
        // run.
        RaiseSafely("OnTokenRefreshFailed", [] { ApiManager::OnTokenRefreshFailed.Invoke(); });
        // The account keeps its stored token, so the next start tries again.
        APIRequest::tokenResponse.reset();
        finish();
        co_return;
    }
    bool newToken = false;
    auto read = engine::json::FromString<HalvernTokenResponse>(response.body);
    if (!read.Ok() || !read.value) {
        engine::Log::Error("Failed to parse token refresh response: " +
                           (read.Ok() ? std::string("it holds no record") : SafeParserMessage(read.error)));
        RaiseSafely("OnTokenRefreshFailed", [] { ApiManager::OnTokenRefreshFailed.Invoke(); });
    } else if (read.value->access_token.empty()) {
        // A reply without an access token is a failed refresh: holding it would send an empty
        // bearer token and lose the refresh token, so the held token is dropped as after any
        // failed refresh (the stored account keeps its token for the next start).
        engine::Log::Error("Token refresh response missing access_token");
        RaiseSafely("OnTokenRefreshFailed", [] { ApiManager::OnTokenRefreshFailed.Invoke(); });
        APIRequest::tokenResponse.reset();
    } else {
        HalvernTokenResponse token = *read.value;
        if (token.refresh_token.empty()) {
            token.refresh_token = previousRefreshToken;
        }
        // Stored with the carried-over refresh token already filled in, so the next refresh has
        // one to send and subscribers receive the same complete token.
        APIRequest::tokenResponse = token;
        S().tokenExpirationTime = Now() + token.expires_in;
        RaiseSafely("EventTokenUpdated", [&] { ApiManager::EventTokenUpdated.Invoke(token); });
        newToken = true;
    }
    // The flag is still set during this step, so an expiry check made meanwhile answers true and
    // starts no second refresh.
    co_await RunUserDetailsStep();
    if (newToken) {
        engine::Log::Info(Constants::Tag(Colors::ServerReceive, "Token refreshed success"));
    }
    finish();
}

// ---- Writes ----------------------------------------------------------------------------------

std::string JsonText(const std::optional<std::string>& text) {
    // Dump adds the quotes and escapes what is inside, so a name containing a quote cannot break
    // the hand-built bodies. A missing text becomes a bare null, not the string "null".
    return text ? engine::json::Dump(Json(*text)) : std::string("null");
}

// The check flag only adds a log of the outcome; the record is filled in the same way with or
// without it.
engine::Routine<> SendWrite(APIRequest request, ApiManager::Record<bool> record, bool check) {
    auto operation = request.SendWebRequest();
    co_await operation;
    if (check) {
        ApiManager::RequestSuccess(operation->Response());
    }
    record->SetFromRequest(operation->Response(), false);
}

// The routine owns the record together with the caller, so a caller may ignore the returned record
// and the write still runs to its end.
ApiManager::Record<bool> StartWrite(APIRequest request, bool check) {
    auto record = std::make_shared<APIResponse<bool>>();
    engine::Routines::StartGlobal(SendWrite(std::move(request), record, check), "ApiManager.Write");
    return record;
}

// The record is completed before the handler runs, because a handler such as KidCallback reads the
// document from it. A failed request or an empty handler skips the call, but the record is
// complete either way.
engine::Routine<> SendAddKid(APIRequest request, ApiManager::Record<bool> record,
                             std::function<void(APIResponse<bool>&)> handler) {
    auto operation = request.SendWebRequest();
    co_await operation;
    record->SetFromRequest(operation->Response(), false);
    if (ApiManager::RequestSuccess(operation->Response()) && handler) {
        handler(*record);
    }
}

// The optional keeps two results apart: an empty list means the server has no entries, while none
// means that the request failed or its reply could not be read.
template <class T> ApiManager::ListRecord<T> StartList(std::string endpoint) {
    auto record = std::make_shared<APIResponse<std::optional<std::vector<T>>>>();
    engine::Routines::StartGlobal(ApiManager::ListItemsInternal<T>("mrv", std::move(endpoint), "GET", record),
                                  "ApiManager.List");
    return record;
}

// Kid 12 with "/stories" gives "/4.0/kids/12/stories".
std::string KidEndpoint(int kidId, const char* rest) {
    return "/4.0/kids/" + std::to_string(kidId) + rest;
}

} // namespace

// ---- Configuration ---------------------------------------------------------------------------

const APIConfig& ApiManager::Config() {
    // Chosen on first use and then kept, so a later change of environment is not noticed until the
    // state is reset. The returned reference points into that state. An environment without a
    // configuration gets a default-built one.
    auto& state = S();
    if (!state.config) {
        const APIConfig* config = EnvironmentConfig::GetApiConfig();
        state.config = config ? *config : APIConfig{};
        auto name = engine::json::NameOfEnum(EnvironmentConfig::GetEnvironmentType());
        engine::Log::Info("Environment set to " + std::string(name ? *name : "Staging"));
    }
    return *state.config;
}

void ApiManager::ResetForTests() {
    auto& state = S();
    // The refresh is stopped before the state is replaced; left running, it could write its expiry
    // into the new state. The token held in APIRequest is not touched.
    state.refresh.Stop();
    state = TokenState{};
}

// ---- Tokens ----------------------------------------------------------------------------------

ApiManager::Record<bool> ApiManager::SignInWithEmailBasedAccount(const std::string& email,
                                                                 const std::string& password) {
    engine::Log::Info("Email: " + email);
    // StartExchange takes the secret first and the user name second, the reverse of this method's
    // parameters.
    return StartExchange(Exchange::Email, password, email);
}

ApiManager::Record<bool> ApiManager::SignInWithPlatforms(const std::string& facebookToken) {
    return StartExchange(Exchange::Facebook, facebookToken, {});
}

ApiManager::Record<bool> ApiManager::SignInWithApple(const std::string& appleToken) {
    return StartExchange(Exchange::Apple, appleToken, {});
}

bool ApiManager::IsRefreshing() {
    // A refresh whose routine was stopped (its host went away) no longer counts.
    auto& state = S();
    return state.isRefreshing && state.refresh.IsRunning();
}

double ApiManager::TokenExpirationTime() {
    return S().tokenExpirationTime;
}

// True means a refresh is under way, whether found running or started just now. False means the
// token is not yet due or there is none to refresh.
bool ApiManager::CheckTokenExpiration() {
    auto& state = S();
    if (IsRefreshing()) {
        return true;
    }
    if (!APIRequest::tokenResponse) {
        return false;
    }
    // A token running out at second 3700 is due once the clock passes 3700 less the buffer, so it
    // is replaced while the server still accepts it.
    if (Now() > state.tokenExpirationTime - TOKEN_REFRESH_BUFFER) {
        // Set before the start: if the routine ended at once, setting the flag afterwards would
        // undo its finish().
        state.isRefreshing = true;
        state.refresh = engine::Routines::StartGlobal(RefreshToken(), "ApiManager.RefreshToken");
        return true;
    }
    return false;
}

void ApiManager::ExpireToken() {
    // Counts as expired from now on, so the next check starts a refresh.
    S().tokenExpirationTime = 0;
    // Does nothing when no token is held, and leaves a refresh that is already running alone.
    CheckTokenExpiration();
}

int ApiManager::SessionNumber() {
    return sessionNumber;
}

void ApiManager::EndSession() {
    // Comparing numbers, and not asking whether somebody is signed in, also catches a sign-out
    // followed by a new sign-in during one wait. The token itself is not cleared here.
    ++sessionNumber;
}

void ApiManager::RegisterMessagingUser(const std::string& id) {
    Link<ICustomerMessaging>::Get().SetCurrentUser(id);
    engine::Log::Info("Registered messaging user " + id);
}

// ---- Shared request pieces -------------------------------------------------------------------

bool ApiManager::RequestSuccess(const engine::HttpResponse& response) {
    // Besides giving the answer this logs it, with a failed reply's body cut to an excerpt.
    if (!response.IsSuccess()) {
        engine::Log::Info(LogFailure(response));
        return false;
    }
    engine::Log::Info("All OK");
    engine::Log::Info("Status Code: " + std::to_string(response.statusCode));
    return true;
}

APIRequest ApiManager::NewRequest(const std::string& service, const std::string& endpoint,
                                  const std::string& method) {
    // The token is read at this moment, so each page of a list, being a new request, picks up a
    // token refreshed since the page before.
    return APIRequest(Config(), service, endpoint, method);
}

// Asks for the first page without a page parameter, then for page=2, page=3 and so on while the
// reply announces another. The result is all or nothing: if a later page fails, the items already
// collected are dropped and the data is none, so no caller takes part of a list for the whole.
template <class T>
engine::Routine<> ApiManager::ListItemsInternal(std::string service, std::string endpoint, std::string method,
                                                ListRecord<T> record) {
    const std::string color(Colors::ServerReceive);
    auto readPage = [](const std::string& text) -> std::optional<ApiList<T>> {
        auto read = engine::json::FromString<ApiList<T>>(text);
        if (!read.Ok() || !read.value) {
            return std::nullopt;
        }
        return std::move(read.value);
    };

    int page = 1;
    auto operation = NewRequest(service, endpoint, method).SendWebRequest();
    co_await operation;
    if (!RequestSuccess(operation->Response())) {
        record->SetFromRequest(operation->Response(), std::nullopt);
        co_return;
    }
    engine::Log::Info(Constants::Tag(color, endpoint + " ") + " " +
                      engine::Log::Excerpt(operation->Response().body));
    std::optional<ApiList<T>> current = readPage(operation->Response().body);
    if (!current) {
        // The request itself succeeded, so IsSuccess() is true although the data is none. Callers
        // tell this case by the data, not by the flag.
        record->SetFromRequest(operation->Response(), std::nullopt);
        co_return;
    }
    // Only the items are moved out; next_page stays readable for the loop below.
    std::vector<T> items = std::move(current->data);
    if (current->next_page) {
        engine::Log::Info(Constants::Tag(color, endpoint + " multiple pages!"));
    }
    while (current->next_page) {
        // page counts the pages already fetched. With a limit of 3, pages 1 to 3 are read, and a
        // third page that announces a fourth ends the call with none.
        if (page >= MaxListPages) {
            // A server that never stops paging must not keep the caller waiting for ever.
            engine::Log::Error(endpoint + " still has more pages after " + std::to_string(page) +
                               "; stopped");
            record->SetFromRequest(operation->Response(), std::nullopt);
            co_return;
        }
        ++page;
        engine::Log::Info(Constants::Tag(color, endpoint + " Calling for page " + std::to_string(page)));
        // Each page needs its own request: AddQParam refuses a key that is taken, so a reused one
        // would keep asking for page 2.
        APIRequest request = NewRequest(service, endpoint, method);
        request.AddQParam("page", std::to_string(page));
        operation = request.SendWebRequest();
        co_await operation;
        if (!RequestSuccess(operation->Response())) {
            record->SetFromRequest(operation->Response(), std::nullopt);
            co_return;
        }
        // Replaces the page that the loop condition reads; without this the loop would go by the
        // first page's next_page for ever.
        current = readPage(operation->Response().body);
        if (!current) {
            record->SetFromRequest(operation->Response(), std::nullopt);
            co_return;
        }
        for (T& item : current->data) {
            items.push_back(std::move(item));
        }
        // Later pages are logged only for endpoints containing one of these words, and the break
        // keeps a double match from logging twice.
        for (const char* noisy : {"collectible", "stories", "achievement"}) {
            if (endpoint.find(noisy) != std::string::npos) {
                engine::Log::Info(Constants::Tag(color, endpoint + " ") + " " +
                                  engine::Log::Excerpt(operation->Response().body));
                break;
            }
        }
    }
    // Flags, status and document come from the last page's reply alone, while the items come from
    // all pages.
    record->SetFromRequest(operation->Response(), std::move(items));
}

// ---- Kid and progress writes -----------------------------------------------------------------

std::string ApiManager::KidCreationTime() {
    engine::LocalDateTime now = engine::WallClock::Now();
    auto local = engine::json::DateTime::FromSystemTime(now.utc, static_cast<int>(now.offset.count()));
    char text[40];
    // The fraction is counted in ticks of 100 nanoseconds, 10'000 to the millisecond: 1'234'567
    // ticks give 123, the rest being cut off. The text takes 24 characters, so the buffer has room
    // to spare.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", local.Year(), local.Month(),
                  local.Day(), local.Hour(), local.Minute(), local.Second(),
                  static_cast<int>(local.FractionTicks() / 10'000));
    return text;
}

ApiManager::Record<bool> ApiManager::AddKid(Kid& kid, std::function<void(APIResponse<bool>&)> handler) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "POST");
    // Changes the caller's kid, and does so before the body is made from it, so the new time is
    // there when AddServerJSON reads the kid.
    kid.created_dt = KidCreationTime();
    request.SetJsonBody(kid.AddServerJSON());
    auto record = std::make_shared<APIResponse<bool>>();
    engine::Routines::StartGlobal(SendAddKid(std::move(request), record, std::move(handler)),
                                  "ApiManager.AddKid");
    return record;
}

void ApiManager::KidCallback(APIResponse<bool>& record) {
    // An empty reply or one that is not an object carries no kid, so the local kid keeps the id it
    // has.
    if (!record.Document()) {
        return;
    }
    auto read = engine::json::FromJson<Kid>(*record.Document());
    if (!read.Ok() || !read.value) {
        engine::Log::Warning("The created kid's reply is not a kid: " + read.error);
        return;
    }
    // Hands the created kid to the user data through the link, which is how the local kid comes by
    // its server id.
    Link<IApiUserSteps>::Get().KidCreatedOnServer(*read.value);
}

ApiManager::Record<bool> ApiManager::RemoveKid(int kidId) {
    APIRequest request = NewRequest("mrv", "/4.0/kids/" + std::to_string(kidId), "DELETE");
    engine::Log::Info(Constants::Tag(Colors::ServerSend, "Removing Kid " + request.Url()));
    return StartWrite(std::move(request), false);
}

ApiManager::Record<bool> ApiManager::UpdateKid(const Kid& kid) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "PUT");
    request.AddPathParam(0, std::to_string(kid.id));
    // Sends just these three fields, for example {"avatar_id":3,"color_id":1,"name":"Ann"}; a kid
    // without a name sends null for it.
    std::string body = "{\"avatar_id\":" + std::to_string(kid.avatar_id) +
                       ",\"color_id\":" + std::to_string(kid.color_id) + ",\"name\":" + JsonText(kid.name) +
                       "}";
    engine::Log::Info("put command pre: " + kid.UpdateServerJSON());
    engine::Log::Info("put command post: " + body);
    request.SetJsonBody(std::move(body));
    return StartWrite(std::move(request), false);
}

ApiManager::Record<bool> ApiManager::EarnAchievement(const std::string& kidId,
                                                     const std::string& achievementId, int levelscomplete) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "POST");
    // AddPathParam inserts text as it is, so ids that arrive as text are encoded here: "a/b"
    // becomes "a%2Fb" and stays one segment. The positions must run from 0 without a gap to reach
    // the URL.
    request.AddPathParam(0, engine::PercentEncode(kidId));
    request.AddPathParam(1, "achievements");
    request.AddPathParam(2, engine::PercentEncode(achievementId));
    std::string body = "{\"levels_complete\":" + std::to_string(levelscomplete) + "}";
    engine::Log::Info(Constants::Tag(Colors::ServerSend, "Sending Achievement to Server: Kid id " + kidId +
                                                             " achivement " + achievementId +
                                                             " levelscomplete " +
                                                             std::to_string(levelscomplete) + " ") +
                      body);
    request.SetJsonBody(std::move(body));
    return StartWrite(std::move(request), true);
}

ApiManager::Record<bool> ApiManager::UpdateChallenge(int kidId, const std::string& challengeId,
                                                     const std::string& storyId) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "POST");
    // Kid 12 and challenge "c1" give "/4.0/kids/12/challenges/c1". The numeric id needs no
    // encoding.
    request.AddPathParam(0, std::to_string(kidId));
    request.AddPathParam(1, "challenges");
    request.AddPathParam(2, engine::PercentEncode(challengeId));
    std::string body = "{\"story_id\":" + JsonText(storyId) + "}";
    engine::Log::Info(Constants::Tag(Colors::ServerSend, "Sending Challenge " + request.Url()) + " " + body);
    request.SetJsonBody(std::move(body));
    return StartWrite(std::move(request), false);
}

ApiManager::Record<bool> ApiManager::UpdateQuestion(int kidId, const std::string& questionId) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "POST");
    request.AddPathParam(0, std::to_string(kidId));
    request.AddPathParam(1, "questions");
    request.AddPathParam(2, engine::PercentEncode(questionId));
    // No body is set: the path already names both the kid and the question.
    return StartWrite(std::move(request), false);
}

ApiManager::Record<bool> ApiManager::UpdateStory(int kidId, const std::string& storyId) {
    APIRequest request = NewRequest("mrv", "/4.0/kids", "POST");
    request.AddPathParam(0, std::to_string(kidId));
    request.AddPathParam(1, "stories");
    request.AddPathParam(2, engine::PercentEncode(storyId));
    // The story id goes out twice, each time in the form its place needs: percent-encoded in the
    // path, JSON-escaped in the body.
    std::string body = "{\"id\":" + JsonText(storyId) + ",\"action\":\"read\"}";
    engine::Log::Info(Constants::Tag(Colors::ServerSend, "Sending UpdateStory " + request.Url()) + " " +
                      body);
    request.SetJsonBody(std::move(body));
    return StartWrite(std::move(request), true);
}

ApiManager::Record<bool> ApiManager::CollectCollectible(int kidId, const std::string& setId,
                                                        const std::string& itemId,
                                                        const std::string& story_id) {
    // The path is written straight into the endpoint instead of through AddPathParam, so the set
    // id has to be encoded by hand before it is joined in.
    APIRequest request = NewRequest("mrv",
                                    "/4.0/kids/" + std::to_string(kidId) + "/collectible-set/" +
                                        engine::PercentEncode(setId) + "/collectibles",
                                    "POST");
    std::string body = "{\"id\":" + JsonText(itemId) + ",\"story_id\":" + JsonText(story_id) + "}";
    engine::Log::Info(
        Constants::Tag(Colors::ServerSend, "Sending CollectCollectibleInternal " + request.Url()) + " " +
        body);
    request.SetJsonBody(std::move(body));
    return StartWrite(std::move(request), true);
}

// ---- Kid and progress reads ------------------------------------------------------------------

ApiManager::ListRecord<Kid> ApiManager::ListKids() {
    // The kids' own ids come from this list, and the progress reads below take such an id, so a
    // restore has to wait for this record first.
    return StartList<Kid>("/4.0/kids");
}

ApiManager::ListRecord<AchievementProgress> ApiManager::GetAchievements(int kidId) {
    return StartList<AchievementProgress>(KidEndpoint(kidId, "/achievements"));
}

ApiManager::ListRecord<CollectibleSetProgress> ApiManager::GetKidsCollectibles(int kidId) {
    // Reads whole sets under the same path to which CollectCollectible posts single items.
    return StartList<CollectibleSetProgress>(KidEndpoint(kidId, "/collectible-set"));
}

ApiManager::ListRecord<ChallengeProgress> ApiManager::GetChallenges(int kidId) {
    return StartList<ChallengeProgress>(KidEndpoint(kidId, "/challenges"));
}

ApiManager::ListRecord<QuestionProgress> ApiManager::GetAllKidsQuestions(int kidId) {
    return StartList<QuestionProgress>(KidEndpoint(kidId, "/questions"));
}

ApiManager::ListRecord<StoryProgress> ApiManager::GetAllKidsStories(int kidId) {
    engine::Log::Info(
        Constants::Tag(Colors::ServerSend, "GetAllKidsStories " + KidEndpoint(kidId, "/stories") + " "));
    // As with the other reads, the record completes only when the last page is in, so a kid with
    // many stories takes several requests.
    return StartList<StoryProgress>(KidEndpoint(kidId, "/stories"));
}

} // namespace marivel
