/*
 * Turns a kid into the texts the server calls use: a compact one for updates and a full one with
 * progress for creation. The creation text is built by filling a FullKidApiData from the kid and
 * its progress, writing it as JSON and then cutting the kid's id out of the result.
 */
#include "accounts/records/Kid.h"

#include "accounts/records/FullKidApiData.h"
#include "core/Constants.h"
#include "engine/core/Log.h"

namespace marivel {

FullKidApiData::FullKidApiData(const Kid* kid) {
    // Without a kid the member defaults stay, so the id is -1 and there is no name.
    if (!kid) {
        return;
    }
    avatar_id = kid->avatar_id;
    color_id = kid->color_id;
    created_dt = kid->created_dt;
    id = kid->id;
    name = kid->name;
}

std::string Kid::UpdateServerJSON() const {
    engine::json::WriteOptions options;
    options.skipMembers = {"serverState", "progress"};
    return engine::json::ToString(*this, -1, options);
}

std::string Kid::AddServerJSON() const {
    FullKidApiData data(this);
    data.questions = progress.Questions;
    data.achievements = progress.Achievements;
    data.challenges = progress.Challenges;
    data.collectibles = progress.collectibleProgress;
    for (const StoryProgress& story : progress.Stories) {
        StoryServerData server(story);
        // Gem counts are kept apart from the stories, keyed by story id, and are merged into the
        // matching story here; a story without an entry keeps what its constructor gave it.
        auto gems = progress.gemsCollectedPerStory.find(story.id);
        if (gems != progress.gemsCollectedPerStory.end()) {
            for (const auto& [setId, count] : gems->second) {
                server.cp_items_collected[setId] = count;
            }
        }
        data.stories.push_back(std::move(server));
    }
    std::string text = engine::json::ToString(data, 2);
    // The kid's own id is not sent on creation; record ids inside the arrays are quoted texts,
    // so only this member matches.
    std::string cut = "\"id\": " + std::to_string(id) + ",";
    // For id -2 the piece cut is "id": -2, with its comma. The leading quote keeps avatar_id and
    // color_id from matching, and the spacing has to agree with what the JSON writer puts out.
    if (auto at = text.find(cut); at != std::string::npos) {
        text.erase(at, cut.size());
    }
    engine::Log::Info(Constants::Tag(Constants::Colors::ServerReceive,
                                     "----------TO SERVER JSON--------------------------------\n") +
                      text);
    return text;
}

std::string Kid::ToString() const {
    // A state value without a registered name is printed as its number.
    auto state = engine::json::NameOfEnum(serverState);
    return std::to_string(id) + ", " + name.value_or("") + ", " + std::to_string(avatar_id) + ", " +
           std::to_string(color_id) + ", " + created_dt.value_or("") + ", " +
           (state ? std::string(*state) : std::to_string(static_cast<int>(serverState))) + ", ";
}

} // namespace marivel
