// The REST client's account calls: creation, password reset, deletion, user details and the
// confirmation test.
#include "accounts/UserDataManager.h"
#include "accounts/api/AccountHash.h"
#include "accounts/api/ApiManager.h"
#include "core/Constants.h"
#include "engine/core/Log.h"

namespace marivel {

namespace {

using engine::json::Json;
namespace Colors = Constants::Colors;

// The reply as indented JSON when it is JSON, else nothing.
std::optional<std::string> IndentedJson(const std::string& text) {
    // Two checks guard the log: text that fails the JSON test is never parsed, and text that
    // passes it but still fails to parse also gives nothing. Callers therefore have to handle an
    // empty result even for a successful reply.
    if (!APIResponseBase::IsJson(text)) {
        return std::nullopt;
    }
    auto parsed = engine::json::Parse(text);
    return parsed ? std::optional<std::string>(engine::json::Dump(*parsed, 2)) : std::nullopt;
}

// Request and record are taken by value because the routine outlives the call that started it;
// references would dangle after the first suspension. The record is shared with the caller, so
// filling it here is how the caller learns the outcome.
engine::Routine<> Create(APIRequest request, ApiManager::Record<std::optional<std::string>> record) {
    auto operation = request.SendWebRequest();
    co_await operation;
    const engine::HttpResponse& response = operation->Response();
    if (!response.IsSuccess()) {
        engine::Log::Info("Error: " + response.error);
        // Only the reply is logged, and here only as an excerpt. The request body stays out of the
        // log because it holds the password.
        engine::Log::Info("Detail: " + engine::Log::Excerpt(response.body));
    } else {
        engine::Log::Info("All OK");
        engine::Log::Info("Status Code: " + std::to_string(response.statusCode));
        if (auto indented = IndentedJson(response.body)) {
            engine::Log::Info("Response: " + *indented);
        }
    }
    // The data is none on success too, so the outcome has to be read from the record's flags. This
    // comes last, after the reply has been logged.
    record->SetFromRequest(response, std::nullopt);
}

engine::Routine<> Forgot(APIRequest request, ApiManager::Record<std::optional<std::string>> record) {
    auto operation = request.SendWebRequest();
    co_await operation;
    const engine::HttpResponse& response = operation->Response();
    if (response.IsSuccess()) {
        // A reply that isn't JSON still logs its status code, followed by an empty text.
        engine::Log::Info(Constants::Tag(Colors::ServerReceive, "ForgotPasswordServer: Status Code: " +
                                                                    std::to_string(response.statusCode)) +
                          " " + IndentedJson(response.body).value_or(""));
    }
    record->SetFromRequest(response, std::nullopt);
}

engine::Routine<> Delete(APIRequest request, ApiManager::Record<bool> record) {
    auto operation = request.SendWebRequest();
    co_await operation;
    // The data stays false even when the deletion succeeds; only the flags taken from the response
    // tell the two outcomes apart.
    record->SetFromRequest(operation->Response(), false);
    if (operation->Response().IsSuccess()) {
        engine::Log::Info(Constants::Tag(Colors::ServerSend, "Account Delete Success"));
    }
}

// Serves both user calls on the same endpoint. With readDetails false the check below stops at
// once, so the body is not parsed and RequestSuccess logs nothing.
engine::Routine<> Details(APIRequest request, ApiManager::Record<std::optional<HalvernUserData>> record,
                          bool readDetails) {
    auto operation = request.SendWebRequest();
    co_await operation;
    std::optional<HalvernUserData> details;
    if (readDetails && ApiManager::RequestSuccess(operation->Response())) {
        auto read = engine::json::FromString<HalvernUserData>(operation->Response().body);
        // A body that cannot be read leaves the details empty while the record is still filled
        // from the response. Callers should test the data as well as the success flag.
        if (read.Ok() && read.value) {
            details = std::move(read.value);
        }
    }
    record->SetFromRequest(operation->Response(), std::move(details));
}

// The listed kids are ignored and the data is always false, so a caller asking about confirmation
// must read the success flag.
engine::Routine<> Verify(APIRequest request, ApiManager::Record<bool> record) {
    auto operation = request.SendWebRequest();
    co_await operation;
    record->SetFromRequest(operation->Response(), false);
}

} // namespace

std::string ApiManager::CreationBody(const std::string& email, const std::string& password,
                                     const std::string& firstName, const std::string& lastName) {
    Json body = Json::object();
    body["email"] = email;
    body["password"] = password;
    // An empty first name falls back to the part of the email before the '@', so "sam@host" gives
    // "sam". Without an '@', find returns npos and substr takes the whole text.
    body["first_name"] = firstName.empty() ? email.substr(0, email.find('@')) : firstName;
    body["last_name"] = lastName;
    // The parts are joined without separators in this order: email "e", salt "S" and password "p"
    // hash "eSp". Another order gives a different token.
    body["token"] = AccountHash::MD5Hash(email + Config().AccountSalt() + password);
    // The yes/no members are sent as strings, so the body holds "true" in quotes, not a JSON
    // boolean.
    body["agree"] = "true";
    body["language_tag"] = "en";
    body["country"] = "US";
    body["timezone"] = "America/Chicago";
    body["verified"] = "true";
    body["referer"] = Config().Referer;
    body["email_opt_in"] = "false";
    return engine::json::Dump(body);
}

ApiManager::Record<std::optional<std::string>>
ApiManager::CreateEmailBasedAccount(const std::string& email, const std::string& password,
                                    const std::string& firstName, const std::string& lastName) {
    APIRequest request = NewRequest("users", "/3.1/create.json", "POST");
    request.SetJsonBody(CreationBody(email, password, firstName, lastName));
    auto record = std::make_shared<APIResponse<std::optional<std::string>>>();
    engine::Routines::StartGlobal(Create(std::move(request), record), "ApiManager.CreateEmailBasedAccount");
    return record;
}

ApiManager::Record<std::optional<std::string>> ApiManager::ForgotPassword(const std::string& email) {
    APIRequest request = NewRequest("users", "/3.1/forgot_password.json", "POST");
    Json body = Json::object();
    body["email"] = email;
    std::string text = engine::json::Dump(body);
    // Logging comes before the move below, after which the text's content can't be relied on.
    engine::Log::Info(Constants::Tag(Colors::ServerSend, request.Url()) + "\n" + text);
    request.SetJsonBody(std::move(text));
    auto record = std::make_shared<APIResponse<std::optional<std::string>>>();
    engine::Routines::StartGlobal(Forgot(std::move(request), record), "ApiManager.ForgotPassword");
    return record;
}

ApiManager::Record<bool> ApiManager::DeleteAccount() {
    auto record = std::make_shared<APIResponse<bool>>();
    UserData* data = UserDataManager::Data();
    // The tests run from the outside in, so each pointer or optional is known to be set before the
    // next one is read through it.
    if (!data || !data->account || !data->account->userId) {
        engine::Log::Warning("DeleteAccount needs a signed-in account with a user id");
        // No routine is started on this path, so the record is already failed when the caller
        // receives it.
        record->FailWithoutRequest();
        return record;
    }
    APIRequest request = NewRequest("users", "/3.1/delete.json", "POST");
    Json body = Json::object();
    // Here the salt comes first, unlike in the creation token: salt "S" and user id "42" hash
    // "S42". The id is read before the routine starts, so a sign-out during the request does not
    // alter the body.
    body["token"] = AccountHash::MD5Hash(Config().AccountSalt() + *data->account->userId);
    request.SetJsonBody(engine::json::Dump(body));
    engine::Routines::StartGlobal(Delete(std::move(request), record), "ApiManager.DeleteAccount");
    return record;
}

ApiManager::Record<std::optional<HalvernUserData>> ApiManager::GetCurrentUserDetails() {
    auto record = std::make_shared<APIResponse<std::optional<HalvernUserData>>>();
    engine::Routines::StartGlobal(Details(NewRequest("users", "/4.0/me", "GET"), record, true),
                                  "ApiManager.GetCurrentUserDetails");
    return record;
}

ApiManager::Record<std::optional<HalvernUserData>> ApiManager::GetUserInfo() {
    auto record = std::make_shared<APIResponse<std::optional<HalvernUserData>>>();
    engine::Routines::StartGlobal(Details(NewRequest("users", "/4.0/me", "GET"), record, false),
                                  "ApiManager.GetUserInfo");
    return record;
}

ApiManager::Record<bool> ApiManager::IsAccountVerified() {
    auto record = std::make_shared<APIResponse<bool>>();
    // A single request with no paging is enough, since only its success matters and not which kids
    // it returns.
    engine::Routines::StartGlobal(Verify(NewRequest("mrv", "/4.0/kids", "GET"), record),
                                  "ApiManager.IsAccountVerified");
    return record;
}

} // namespace marivel
