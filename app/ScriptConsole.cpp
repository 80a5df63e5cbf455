#include "app/ScriptConsole.h"

#include "accounts/UserDataManager.h"
#include "accounts/windows/ProfileOnboardingWindow.h"
#include "core/DeepLinkManager.h"

#include "core/GameManager.h"
#include "core/IStoryManager.h"
#include "core/WindowManager.h"
#include "core/console/DebugOptionsPanel.h"
#include "core/console/DeveloperConsole.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/links/ParentConsentGate.h"
#include "core/services/IProfileWindows.h"
#include "core/windows/FullScreenInfoWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/platform/ScriptPlayer.h"
#include "map/progression/MetaProgression.h"
#include "story/finished/StoryFinishedPanel.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

// A story read to its end, as the story player hands it to the app manager: its number, the
// state Complete and no final question. It is no component, so the exit has nothing to dispose.
class FinishedStory : public marivel::IStoryManager {
public:
    explicit FinishedStory(int storyId) : storyId_(storyId) {}
    engine::Event<marivel::IStoryManager&, bool>& EventClosed() override { return closed_; }
    engine::Event<>& StoryContentLoaded() override { return loaded_; }
    int storyId() const override { return storyId_; }
    marivel::StoryState storyState() const override { return marivel::StoryState::Complete; }
    std::string finalQuestionID() const override { return {}; }
    void Dispose() override {}

private:
    int storyId_;
    engine::Event<marivel::IStoryManager&, bool> closed_;
    engine::Event<> loaded_;
};

void AddHook(const std::string& name, marivel::DeveloperConsole::Handler handler) {
    if (!marivel::DeveloperConsole::HasCommand(name)) {
        marivel::DeveloperConsole::AddConsoleCommand(name, std::move(handler));
    }
}

// Hooks for the windows that no tap reaches yet (their callers are later screens), and the
// system's deep-link event, which the desktop does not have.
void AddWindowHooks() {
    using Args = std::vector<std::string>;
    AddHook("DeepLink", [](const Args& args) {
        marivel::DeepLinkManager::DeepLinkActivated().Invoke(args.at(0));
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("ShowErrorNotice", [](const Args& args) {
        marivel::WindowManager::CreateErrorWindows(args);
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("ShowInfoWindow", [](const Args& args) {
        marivel::FullScreenInfoWindow::Create(args.at(0), args.at(1));
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("ShowParentGate", [](const Args&) {
        marivel::ParentConsentGate::Open();
        return marivel::ConsoleResult("Ran successfully.");
    });
    // The profile flow as the map menu's profile button starts it.
    AddHook("OpenProfileWindow", [](const Args&) {
        marivel::WindowManager::CreateProfileWindow();
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("OpenSignInWindow", [](const Args&) {
        marivel::Link<marivel::IProfileWindows>::Get().CreateSignInWindow();
        return marivel::ConsoleResult("Ran successfully.");
    });
    // The parent's sign-out, as the log-out button does it.
    AddHook("LogOutOfAccount", [](const Args&) {
        if (!marivel::UserDataManager::HasAccount()) {
            return marivel::ConsoleResult("No account is signed in.");
        }
        marivel::UserDataManager::LogOutOfAccount();
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("ShowOnboarding", [](const Args&) {
        marivel::ProfileOnboardingWindow::Create();
        return marivel::ConsoleResult("Ran successfully.");
    });
    // The end-of-story panel of a story, over the current scene ("ShowStoryFinishedPanel 41"); its
    // buttons act on the current story, which this sets.
    AddHook("ShowStoryFinishedPanel", [](const Args& args) {
        int storyId = std::stoi(args.at(0));
        if (storyId < 1 || storyId > 41) {
            throw std::out_of_range("story numbers run from 1 to 41");
        }
        marivel::GameManager::SetStoryId(storyId);
        marivel::StoryFinishedPanel::Create(storyId, nullptr);
        return marivel::ConsoleResult("Ran successfully.");
    });
    // The current story, as a story pop-up sets it ("SetCurrentStory 41").
    AddHook("SetCurrentStory", [](const Args& args) {
        int storyId = std::stoi(args.at(0));
        if (storyId < 1 || storyId > 41) {
            throw std::out_of_range("story numbers run from 1 to 41");
        }
        marivel::GameManager::SetStoryId(storyId);
        return marivel::ConsoleResult("Ran successfully.");
    });
    // The challenge being played, as choosing a story in the challenges list sets it
    // ("SetCurrentChallenge ch_first_steps").
    AddHook("SetCurrentChallenge", [](const Args& args) {
        marivel::MetaProgression* model = marivel::MetaProgression::Instance();
        const marivel::Challenge* challenge = model ? model->GetChallenge(args.at(0)) : nullptr;
        if (!challenge) {
            throw std::invalid_argument("no challenge is called " + args.at(0));
        }
        model->SetCurrentChallenge(challenge, challenge->requiredStories.empty()
                                                  ? std::string("story1")
                                                  : challenge->requiredStories.front());
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("ShowReadingApp", [](const Args&) {
        marivel::WindowManager::CreateOpenVersewellWindow();
        return marivel::ConsoleResult("Ran successfully.");
    });
    // A tap on a story's scripture text while that story is current.
    AddHook("TapScripture", [](const Args& args) {
        marivel::GameManager::currentStoryInt = std::stoi(args.at(0));
        marivel::DeepLinkManager::AttemptToHVLink();
        return marivel::ConsoleResult("Ran successfully.");
    });
    // Fixes the wall clock at noon UTC of a day ("SetDate 2026-06-15"), so the parental gate's
    // years and the screenshots are the same on every run.
    AddHook("SetDate", [](const Args& args) {
        int year = 0, month = 0, day = 0;
        if (args.empty() || std::sscanf(args[0].c_str(), "%d-%d-%d", &year, &month, &day) != 3) {
            throw std::invalid_argument("expected a date as YYYY-MM-DD");
        }
        std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
        if (!date.ok()) {
            throw std::invalid_argument("\"" + args[0] + "\" is not a date");
        }
        auto moment = std::chrono::sys_days{date} + std::chrono::hours{12};
        engine::WallClock::SetSource([moment] { return moment; });
        engine::WallClock::SetTimeZoneOffset(std::chrono::minutes{0});
        return marivel::ConsoleResult("Ran successfully.");
    });
    AddHook("OpenDebugPanel", [](const Args&) {
        marivel::DebugOptionsPanel::Open();
        return marivel::ConsoleResult("Ran successfully.");
    });
}

// The story number of a hook's first argument (1 to 41).
int StoryNumber(const std::vector<std::string>& args) {
    int storyId = std::stoi(args.at(0));
    if (storyId < 1 || storyId > 41) {
        throw std::out_of_range("story numbers run from 1 to 41");
    }
    return storyId;
}

} // namespace

void InstallScriptConsole() {
    static auto console = std::make_shared<marivel::DeveloperConsole>();
    engine::platform::ScriptPlayer::SetConsole(
        [](const std::string& line) -> engine::platform::ScriptPlayer::ConsoleReply {
            std::string response = console->ProcessCommandRequest(line);
            return {std::move(response), console->LastCommandFailed()};
        });

    // Test hook: a story read to its end, as the story player reports it when
    // the reader passes the last page ("CompleteStory 3"): the whole story exit runs, back to
    // the map, without opening the story's pop-up.
    if (!marivel::DeveloperConsole::HasCommand("CompleteStory")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "CompleteStory", [](const std::vector<std::string>& args) {
                int storyId = std::stoi(args.at(0));
                if (storyId < 1 || storyId > 41) {
                    throw std::out_of_range("story numbers run from 1 to 41");
                }
                marivel::GameManager* manager = marivel::GameManager::Instance();
                if (!manager) {
                    return marivel::ConsoleResult("No app manager.");
                }
                // The exit keeps a pointer to the story until it ends; each stays for the run.
                static std::deque<FinishedStory> finished;
                manager->ExitStory(finished.emplace_back(storyId), false);
                return marivel::ConsoleResult("Ran successfully.");
            });
    }
    // Test hook: a gem drawn with story N current, as a tapped gem does ("CollectGem 2"), without
    // the gem pop-up. The current story is put back afterwards.
    if (!marivel::DeveloperConsole::HasCommand("CollectGem")) {
        marivel::DeveloperConsole::AddConsoleCommand("CollectGem", [](const std::vector<std::string>& args) {
            int storyId = std::stoi(args.at(0));
            if (storyId < 1 || storyId > 41) {
                throw std::out_of_range("story numbers run from 1 to 41");
            }
            marivel::MetaProgression* progression = marivel::MetaProgression::Instance();
            if (!progression) {
                return marivel::ConsoleResult("No progression model.");
            }
            const std::optional<int> previous = marivel::GameManager::currentStoryInt;
            marivel::GameManager::SetStoryId(storyId);
            auto key = progression->CollectGemAsRandomCollectible();
            marivel::GameManager::currentStoryInt = previous;
            if (!key) {
                return marivel::ConsoleResult("Every piece is already collected.");
            }
            return marivel::ConsoleResult("Collected " + key->setId() + " " + key->itemId() + ".");
        });
    }
    AddWindowHooks();
    // Test hook: seeds the one random generator, so deals, tilts and gems repeat ("SetSeed 1").
    if (!marivel::DeveloperConsole::HasCommand("SetSeed")) {
        marivel::DeveloperConsole::AddConsoleCommand("SetSeed", [](const std::vector<std::string>& args) {
            unsigned long seed = std::stoul(args.at(0));
            engine::Random::SetSeed(static_cast<std::uint32_t>(seed));
            return marivel::ConsoleResult("Ran successfully.");
        });
    }
    // Test hook: a story's activity started as its pop-up's activity button does ("StartActivity 5").
    if (!marivel::DeveloperConsole::HasCommand("StartActivity")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "StartActivity", [](const std::vector<std::string>& args) {
                int storyId = std::stoi(args.at(0));
                if (storyId < 1 || storyId > 41) {
                    throw std::out_of_range("story numbers run from 1 to 41");
                }
                marivel::GameManager* manager = marivel::GameManager::Instance();
                if (!manager) {
                    return marivel::ConsoleResult("No app manager.");
                }
                manager->StartActivity(storyId);
                return marivel::ConsoleResult("Ran successfully.");
            });
    }
    // Test hook: a story opened as its pop-up's read button does ("StartStory 1").
    if (!marivel::DeveloperConsole::HasCommand("StartStory")) {
        marivel::DeveloperConsole::AddConsoleCommand("StartStory", [](const std::vector<std::string>& args) {
            int storyId = StoryNumber(args);
            marivel::GameManager* manager = marivel::GameManager::Instance();
            if (!manager) {
                return marivel::ConsoleResult("No app manager.");
            }
            manager->StartStory(storyId);
            return marivel::ConsoleResult("Ran successfully.");
        });
    }
    // Test hook: a story's narration (and art) downloaded as its pop-up's download button does
    // ("DownloadStory 41"); the result is logged when the download ends.
    if (!marivel::DeveloperConsole::HasCommand("DownloadStory")) {
        marivel::DeveloperConsole::AddConsoleCommand(
            "DownloadStory", [](const std::vector<std::string>& args) {
                int storyId = StoryNumber(args);
                marivel::DlcDownloadManager* downloads = marivel::DlcDownloadManager::Instance();
                if (!downloads) {
                    return marivel::ConsoleResult("No download manager.");
                }
                downloads->DoDownloadForID(storyId, {},
                                           [storyId](bool success) {
                                               engine::Log::Info("DownloadStory " + std::to_string(storyId) +
                                                                 (success ? " done" : " failed"));
                                           },
                                           {});
                return marivel::ConsoleResult("Ran successfully.");
            });
    }
    // Test hook: the seed of the app's one random generator, so gems land on known pages ("SetSeed 7").
    if (!marivel::DeveloperConsole::HasCommand("SetSeed")) {
        marivel::DeveloperConsole::AddConsoleCommand("SetSeed", [](const std::vector<std::string>& args) {
            engine::Random::SetSeed(static_cast<std::uint32_t>(std::stoul(args.at(0))));
            return marivel::ConsoleResult("Ran successfully.");
        });
    }
}

} // namespace app
