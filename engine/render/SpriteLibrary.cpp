/*
 * Keeps one process-wide table of shared sprites by name. A lookup that misses asks the optional
 * resolver and stores what it returns, so the next lookup finds it in the table.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Table() {
    // Built on the first call, so it is ready even for code that registers sprites during static
    // initialisation.
    static std::map<std::string, std::shared_ptr<Sprite>> table;
    return table;
}
std::function<std::shared_ptr<Sprite>(const std::string&)>& Resolver() {
    static std::function<std::shared_ptr<Sprite>(const std::string&)> resolver;
    return resolver;
}
} // namespace

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    Table()[name] = std::move(sprite);
}
void SpriteLibrary::Remove(const std::string& name) {
    Table().erase(name);
}
std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& name) {
    auto it = Table().find(name);
    if (it != Table().end()) {
        return it->second;
    }
    if (!Resolver()) {
        return nullptr;
    }
    auto sprite = Resolver()(name);
    // A null result is not stored, so an unknown name asks the resolver again at each lookup.
    if (sprite) {
        Table()[name] = sprite;
    }
    return sprite;
}
void SpriteLibrary::SetResolver(std::function<std::shared_ptr<Sprite>(const std::string&)> resolver) {
    Resolver() = std::move(resolver);
}
void SpriteLibrary::Clear() {
    Table().clear();
}

} // namespace engine
