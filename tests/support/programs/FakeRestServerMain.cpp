// The fake app server as a program, for the end-to-end runs of the app:
//
//   marivel_fake_rest --environment-out env.json [--state-out state.json]
//                     [--account EMAIL:PASSWORD[:unverified]] [--kid EMAIL:NAME:AVATAR:COLOR]
//                     [--new-accounts-unverified] [--refuse-creation KEY[,KEY...]]
//                     [--fault PATH-PREFIX:KIND]
//
// It writes the environment document (for the app's --environment) once it listens, serves until
// SIGINT or SIGTERM, and then writes its accounts, kids and progress, the kid service's writes
// (each with the account whose token it came under) and its refusals to the state file.
//
// A control route changes the faults while it serves (a run's script cannot wait for a restart):
//   POST /control/fault?prefix=/4.0/kids&kind=drop     (kind "none" clears the prefix's fault)
#include "tests/support/FakeRestServer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

std::atomic<bool> stopping{false};

void OnSignal(int) {
    stopping = true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
void WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    std::ofstream(temporary) << text;
    std::filesystem::rename(temporary, path);
}

using Fault = testing_support::FakeRestServer::Fault;

bool ParseFault(const std::string& name, Fault& fault) {
    static const std::pair<const char*, Fault> names[] = {
        {"none", Fault::None},     {"400", Fault::Status400}, {"401", Fault::Status401},
        {"404", Fault::Status404}, {"429", Fault::Status429}, {"500", Fault::Status500},
        {"503", Fault::Status503}, {"slow", Fault::Slow},     {"huge", Fault::Huge},
        {"drop", Fault::Drop},
    };
    for (const auto& [text, value] : names) {
        if (name == text) {
            fault = value;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    testing_support::FakeRestServer rest;
    std::string environmentOut;
    std::string stateOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        auto parts = Split(value, ':');
        if (arg == "--environment-out") {
            environmentOut = value;
        } else if (arg == "--state-out") {
            stateOut = value;
        } else if (arg == "--account" && parts.size() >= 2) {
            rest.AddAccount(parts[0], parts[1], !(parts.size() > 2 && parts[2] == "unverified"));
        } else if (arg == "--kid" && parts.size() == 4) {
            rest.AddKid(
                parts[0],
                {{"name", parts[1]}, {"avatar_id", std::stoi(parts[2])}, {"color_id", std::stoi(parts[3])}});
        } else if (arg == "--new-accounts-unverified") {
            rest.SetNewAccountsVerified(false);
            continue;
        } else if (arg == "--refuse-creation") {
            rest.RefuseCreation(Split(value, ','));
        } else if (Fault fault; arg == "--fault" && parts.size() == 2 && ParseFault(parts[1], fault)) {
            rest.SetFault(parts[0], fault);
        } else {
            std::cerr << "marivel_fake_rest: cannot use " << arg << " " << value << "\n";
            return 2;
        }
        ++i;
    }
    rest.Http().SetHandler(
        "/control/fault", [&rest](const httplib::Request& request, httplib::Response& response) {
            Fault fault;
            const std::string prefix = request.get_param_value("prefix");
            if (request.method != "POST" || prefix.empty() || prefix[0] != '/' ||
                !ParseFault(request.get_param_value("kind"), fault)) {
                response.status = 400;
                response.set_content("expected POST /control/fault?prefix=/PATH&kind=KIND\n", "text/plain");
                return;
            }
            rest.SetFault(prefix, fault);
            std::cout << "fault " << request.get_param_value("kind") << " on " << prefix << std::endl;
            response.set_content("ok\n", "text/plain");
        });
    if (environmentOut.empty()) {
        std::cerr << "marivel_fake_rest: --environment-out FILE is needed\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    WriteFile(environmentOut, rest.EnvironmentDocument("e2e-client-secret"));
    std::cout << "serving on port " << rest.Port() << std::endl;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    rest.Http().Stop();
    if (!stateOut.empty()) {
        nlohmann::json state = nlohmann::json::object();
        for (const auto& email : rest.Emails()) {
            if (auto account = rest.Account(email)) {
                nlohmann::json progress = nlohmann::json::object();
                for (const auto& [kidId, lists] : account->progress) {
                    progress[std::to_string(kidId)] = lists;
                }
                state[email] = {
                    {"verified", account->verified}, {"kids", account->kids}, {"progress", progress}};
            }
        }
        nlohmann::json writes = nlohmann::json::array();
        for (const auto& write : rest.Writes()) {
            writes.push_back({{"account", write.email}, {"method", write.method}, {"path", write.path}});
        }
        state["writes"] = writes;
        state["refusals"] = rest.Refusals();
        WriteFile(stateOut, state.dump(2));
    }
    return 0;
}
