#pragma once

#include "accounts/ServerMessageQueue.h"
#include "accounts/api/ApiManager.h"
#include "core/AppHttp.h"
#include "core/config/EnvironmentConfig.h"
#include "engine/core/WallClock.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/support/FakeRestServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

// The accounts fixture with the fake app server: the environment document points every REST
// service and token URL at it ("http://users.localhost:PORT", "http://127.0.0.1:PORT/oauth/..."),
// and the app's HTTP client is polled by the frame loop. `rest` holds accounts and kids like the
// real service; `server` is its HTTP side, where a test may replace single endpoints. Every request the
// client sends is also recorded here with its URL as sent (the fake server only sees decoded paths).
class ApiServerFixture : public AccountsFixture {
protected:
    static constexpr const char* kClientSecret = "client-secret-5521";

    void SetUp() override {
        AccountsFixture::SetUp();
        marivel::AppHttp::Install();
        WriteEnvironment(authTemplate);
        observer_ = marivel::AppHttp::Client().AddRequestObserver(
            [this](engine::HttpRequest& request, engine::HttpOperation& operation) {
                sent.push_back(request);
                if (abortNext > 0) {
                    --abortNext;
                    operation.Abort(); // completes as a connection error
                }
            });
    }
    void TearDown() override {
        marivel::AppHttp::Client().RemoveRequestObserver(observer_);
        marivel::EnvironmentConfig::UseResourcesFolder(MARIVEL_DEFAULT_RESOURCES_DIR);
        AccountsFixture::TearDown();
    }

    // Writes the environment document with this e-mail sign-in template (may be empty).
    void WriteEnvironment(const std::string& authUrl) {
        auto folder = DataDir() / "resources";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "APIEnvironmentHolder.json")
            << rest.EnvironmentDocument(kClientSecret, authUrl);
        marivel::EnvironmentConfig::UseResourcesFolder(folder);
        marivel::ApiManager::ResetForTests();
    }

    // Runs frames of 1/64 s until the condition holds; the network needs real time, so each
    // frame also sleeps a little. Fails the test after 10 s of real time.
    bool RunUntil(const std::function<bool()>& done, double step = 1.0 / 64) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "timed out";
                return false;
            }
            engine::Engine::Frame(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    template <class R> bool Await(const std::shared_ptr<R>& record) {
        return RunUntil([&] { return record->IsComplete(); });
    }

    FakeRestServer rest;
    FakeHttpServer& server = rest.Http();
    std::string authTemplate = server.Url("/oauth/token?client={0}&user={2}");
    std::vector<engine::HttpRequest> sent;
    int abortNext = 0;

private:
    int observer_ = 0;
};

} // namespace testing_support
