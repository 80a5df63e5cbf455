#pragma once

#include "engine/core/Result.h"
#include "engine/json/Scalars.h"
#include "engine/templates/TemplateNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A checked template: an object tree with components, field values,
// references inside the tree and event bindings (the format is described in
// docs/templates.md). Checking happens once, when the template is made from
// its document, so instantiating it cannot fail half-way: it builds the tree
// inactive, sets every field, resolves references and bindings, and only then
// activates the root, so Awake and OnEnable of the whole tree run before
// Instantiate returns and already see their fields.
class Template {
public:
    // The template, or "Template 'Dialog': /root/children/0/components/1/fields/size: ...".
    using Result = engine::Result<std::shared_ptr<const Template>>;

    // `name` is used when the document has no "name" of its own, and in messages.
    static Result FromJson(const json::Json& document, std::string_view name = "");
    static Result Parse(std::string_view text, std::string_view name = "");

    const std::string& name() const { return name_; }
    std::size_t objectCount() const { return nodes_.size(); }

    // The new root, a child of `parent` (keeping the template's local
    // transform), or a root of the active scene when `parent` is null or destroyed.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Parses and instantiates in one go; on an error logs it, stores it in
    // `error` when given, creates nothing and returns null.
    static GameObject* Instantiate(std::string_view text, std::string_view name, GameObject* parent = nullptr,
                                   std::string* error = nullptr);

private:
    std::string name_;
    std::vector<TemplateNode> nodes_;
};

} // namespace engine
