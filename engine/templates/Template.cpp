/*
 * Checks template JSON into a flat list of nodes, from which Instantiate can build object trees
 * repeatedly. Parse first tries a TemplateOutline with BuildFromOutline; if either gives up, it
 * starts again from the text with FromJson, whose two passes, ReadNode and then ReadFields, report
 * the fault and its place. Nodes are stored with parents before children, and Instantiate depends
 * on that order. Field values become appliers during checking and run only once all objects and
 * components of the tree exist.
 */
#include "engine/templates/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/templates/TemplateBuild.h"
#include "engine/templates/TemplateCodecs.h"
#include "engine/templates/TemplateCompiler.h"
#include "engine/templates/TemplateOutline.h"
#include "engine/templates/TypeRegistry.h"

#include <initializer_list>

namespace engine {

namespace {

using json::Json;

// Stops at the first member that is not in `keys`. The scope adds that member to the error's path,
// and the message lists what is allowed, for example "name", "root" for a template.
bool OnlyKeys(const Json& in, std::initializer_list<std::string_view> keys, TemplateCompiler& compiler,
              std::string_view what) {
    for (auto it = in.begin(); it != in.end(); ++it) {
        bool known = false;
        for (std::string_view key : keys) {
            known = known || key == it.key();
        }
        if (!known) {
            TemplateCompiler::Scope scope(compiler, it.key());
            std::string list;
            for (std::string_view key : keys) {
                list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
            }
            return compiler.Fail("unknown member of " + std::string(what) + "; expected " + list);
        }
    }
    return true;
}

// A missing key counts as success and leaves `out` alone, so callers put the default there first.
// A JSON null is present but not a string, so it fails.
bool ReadString(const Json& in, std::string_view key, TemplateCompiler& compiler, std::string& out) {
    auto it = in.find(key);
    if (it == in.end()) {
        return true;
    }
    TemplateCompiler::Scope scope(compiler, key);
    if (!it->is_string()) {
        return compiler.Fail("expected a string, got " + json::DescribeValue(*it));
    }
    out = it->get<std::string>();
    return true;
}

// Follows the same contract as ReadString: `out` keeps its default when the key is missing, and
// numbers such as 0 or 1 are not accepted as booleans.
bool ReadBool(const Json& in, std::string_view key, TemplateCompiler& compiler, bool& out) {
    auto it = in.find(key);
    if (it == in.end()) {
        return true;
    }
    TemplateCompiler::Scope scope(compiler, key);
    if (!it->is_boolean()) {
        return compiler.Fail("expected true or false, got " + json::DescribeValue(*it));
    }
    out = it->get<bool>();
    return true;
}

bool ReadTransform(const Json& in, TemplateCompiler& compiler, TemplateNode& node) {
    // Opened before the type check so that a transform of the wrong type is also reported under
    // "transform".
    TemplateCompiler::Scope scope(compiler, "transform");
    if (!in.is_object()) {
        return compiler.Fail("expected an object, got " + json::DescribeValue(in));
    }
    if (!OnlyKeys(in, {"position", "rotation", "scale"}, compiler, "a transform")) {
        return false;
    }
    // Pairs each key with the node member it fills. Members that the document leaves out keep the
    // node's initial values, so a partial transform is valid.
    for (auto [key, target] : {std::pair{"position", &node.position}, std::pair{"rotation", &node.rotation},
                               std::pair{"scale", &node.scale}}) {
        if (auto it = in.find(key); it != in.end()) {
            TemplateCompiler::Scope member(compiler, key);
            json::ReadContext ctx;
            if (!json::ReadValue(*target, *it, json::FieldOptions{}, ctx)) {
                return compiler.FailJson(ctx.error);
            }
        }
    }
    return true;
}

// First pass: the object tree itself (names, flags, transforms, component types).
bool ReadNode(const Json& in, int parent, std::string defaultName, TemplateCompiler& compiler,
              std::vector<TemplateNode>& nodes) {
    if (!in.is_object()) {
        return compiler.Fail("expected an object, got " + json::DescribeValue(in));
    }
    if (!OnlyKeys(in, {"name", "active", "tag", "transform", "components", "children"}, compiler,
                  "an object")) {
        return false;
    }
    // The index is claimed before any child is read, which gives parents lower indices than their
    // children. A root with children A and B, where A has a child A1, yields root 0, A 1, A1 2, B
    // 3, with parents -1, 0, 1, 0.
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    TemplateNode node;
    node.name = std::move(defaultName);
    node.parent = parent;
    if (!ReadString(in, "name", compiler, node.name) || !ReadString(in, "tag", compiler, node.tag) ||
        !ReadBool(in, "active", compiler, node.active)) {
        return false;
    }
    if (auto it = in.find("transform"); it != in.end() && !ReadTransform(*it, compiler, node)) {
        return false;
    }
    if (auto it = in.find("components"); it != in.end()) {
        TemplateCompiler::Scope scope(compiler, "components");
        if (!it->is_array()) {
            return compiler.Fail("expected an array, got " + json::DescribeValue(*it));
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            TemplateCompiler::Scope item(compiler, i);
            const Json& c = (*it)[i];
            if (!c.is_object()) {
                return compiler.Fail("expected an object, got " + json::DescribeValue(c));
            }
            if (!OnlyKeys(c, {"type", "enabled", "fields", "optional"}, compiler, "a component")) {
                return false;
            }
            TemplateNode::ComponentSpec spec;
            std::string typeName;
            bool optional = false;
            if (!ReadString(c, "type", compiler, typeName) ||
                !ReadBool(c, "enabled", compiler, spec.enabled) ||
                !ReadBool(c, "optional", compiler, optional)) {
                return false;
            }
            spec.type = TypeRegistry::Find(typeName);
            // The type name must still be given: an optional component without one goes on to the
            // error below.
            if (!spec.type && optional && !typeName.empty()) {
                // A component of an app layer that this program does not link (the core's own
                // tests load the app's templates without the layers above it).
                Log::Info("Template '" + compiler.templateName() + "': component type \"" + typeName +
                          "\" is not part of this program; left out");
                continue;
            }
            if (!spec.type) {
                TemplateCompiler::Scope type(compiler, "type");
                return compiler.Fail(typeName.empty() ? std::string("a component needs a \"type\"")
                                                      : "unknown component type \"" + typeName + "\"");
            }
            // ReadFields walks the fields as an object without testing again, so a wrong type has
            // to be stopped here.
            if (auto fields = c.find("fields"); fields != c.end() && !fields->is_object()) {
                TemplateCompiler::Scope f(compiler, "fields");
                return compiler.Fail("expected an object, got " + json::DescribeValue(*fields));
            }
            node.components.push_back(std::move(spec));
        }
    }
    // The node must be stored before its children are read, because each child adds its index to
    // the stored parent's list and a later store would overwrite that list. The parent is reached
    // by index, not by reference, since adding nodes may reallocate the vector.
    nodes[static_cast<std::size_t>(index)] = std::move(node);
    if (parent >= 0) {
        nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    }
    if (auto it = in.find("children"); it != in.end()) {
        TemplateCompiler::Scope scope(compiler, "children");
        if (!it->is_array()) {
            return compiler.Fail("expected an array, got " + json::DescribeValue(*it));
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            TemplateCompiler::Scope item(compiler, i);
            // Children without a name get "GameObject"; only the root takes its default from the
            // template.
            if (!ReadNode((*it)[i], index, "GameObject", compiler, nodes)) {
                return false;
            }
        }
    }
    return true;
}

// Second pass, in the same order: field values, now that every path can be resolved.
bool ReadFields(const Json& in, int& next, TemplateCompiler& compiler, std::vector<TemplateNode>& nodes) {
    // `next` counts through the objects in the order ReadNode numbered them, so the two walks must
    // visit children alike. The reference stays valid through the recursion because this pass adds
    // no nodes.
    TemplateNode& node = nodes[static_cast<std::size_t>(next++)];
    if (auto it = in.find("components"); it != in.end()) {
        TemplateCompiler::Scope scope(compiler, "components");
        std::size_t built = 0; // the component specs skip the optional components left out
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            if (!TypeRegistry::Find(c.value("type", std::string()))) {
                continue; // an optional component left out by the first pass
            }
            // `built` and `i` drift apart after a component is left out: if the second of three is
            // missing, the third has i = 2 but is spec 1. The error path uses `i`, so it matches
            // the document.
            TemplateNode::ComponentSpec& spec = node.components[built++];
            auto fields = c.find("fields");
            if (fields == c.end()) {
                continue;
            }
            TemplateCompiler::Scope item(compiler, i);
            TemplateCompiler::Scope f(compiler, "fields");
            for (auto field = fields->begin(); field != fields->end(); ++field) {
                TemplateCompiler::Scope member(compiler, field.key());
                // Fields are looked up on the component's own type, so a misspelt name is an error
                // and not silently ignored.
                const FieldInfo* info = spec.type->FindField(field.key());
                if (!info) {
                    return compiler.Fail("unknown field \"" + field.key() + "\" of " + spec.type->name());
                }
                FieldApplier applier;
                if (!info->compile(field.value(), compiler, applier)) {
                    return false;
                }
                // Instantiate calls each stored applier without a test, and calling an empty
                // std::function throws, so null ones are dropped here.
                if (applier) {
                    spec.fields.push_back(std::move(applier));
                }
            }
        }
    }
    if (auto it = in.find("children"); it != in.end()) {
        TemplateCompiler::Scope scope(compiler, "children");
        for (std::size_t i = 0; i < it->size(); ++i) {
            TemplateCompiler::Scope item(compiler, i);
            if (!ReadFields((*it)[i], next, compiler, nodes)) {
                return false;
            }
        }
    }
    return true;
}

// Builds the checked nodes from an outline, doing what ReadNode and ReadFields do for a document
// in the plain form. False, with `nodes` and `infos` to be dropped, when a check fails: the caller
// then reads the whole document, which finds the fault and names it.
bool BuildFromOutline(TemplateOutline& outline, const std::string& rootName, TemplateCompiler& compiler,
                      std::vector<TemplateNode>& nodes, std::vector<std::string>& infos) {
    // Sized once, so references to nodes hold throughout. Indices match the outline's, and its
    // parent and child indices are taken over as they are.
    nodes.resize(outline.nodes.size());
    // The components that were built, per node, in order, with their fields.
    std::vector<std::vector<std::vector<TemplateOutline::Field>*>> built(outline.nodes.size());
    // This loop completes names, tree and component lists for all nodes before any remaining field
    // is compiled below, since a field may refer to an object that comes later in the document.
    for (std::size_t i = 0; i < outline.nodes.size(); ++i) {
        TemplateOutline::Node& in = outline.nodes[i];
        TemplateNode& node = nodes[i];
        node.name = in.name ? std::move(*in.name) : (i == 0 ? rootName : std::string("GameObject"));
        node.tag = std::move(in.tag);
        node.active = in.active;
        node.parent = in.parent;
        node.children = std::move(in.children);
        if (in.transform && !ReadTransform(*in.transform, compiler, node)) {
            return false;
        }
        node.components.reserve(in.components.size());
        built[i].reserve(in.components.size());
        for (TemplateOutline::Component& c : in.components) {
            TemplateNode::ComponentSpec spec;
            spec.type = c.found;
            spec.enabled = c.enabled;
            if (!spec.type && c.optional && !c.type.empty()) {
                // The message is only collected. If a later check fails, the full read logs the
                // same component itself, and logging here would show it twice.
                infos.push_back("Template '" + compiler.templateName() + "': component type \"" + c.type +
                                "\" is not part of this program; left out");
                continue;
            }
            if (!spec.type) {
                return false;
            }
            node.components.push_back(std::move(spec));
            // Points into the outline, which must therefore stay alive and keep its component
            // lists unchanged until the second loop is done.
            built[i].push_back(&c.fields);
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t c = 0; c < built[i].size(); ++c) {
            TemplateNode::ComponentSpec& spec = nodes[i].components[c];
            spec.fields.reserve(built[i][c]->size());
            for (TemplateOutline::Field& field : *built[i][c]) {
                // A checked field already has its applier, possibly a null one, and is not
                // compiled again. The others are compiled now that the whole tree is known.
                if (!field.checked) {
                    // Uses the field description the outline found, if there is one, and otherwise
                    // searches by name. A name that is still unknown gives up without a message.
                    const FieldInfo* info = field.info ? field.info : spec.type->FindField(field.name);
                    if (!info || !info->compile(field.value, compiler, field.applier)) {
                        return false;
                    }
                }
                if (field.applier) {
                    spec.fields.push_back(std::move(field.applier));
                }
            }
        }
    }
    return true;
}

} // namespace

Template::Result Template::FromJson(const Json& document, std::string_view name) {
    auto tmpl = std::make_shared<Template>();
    tmpl->name_ = std::string(name);
    if (document.is_object()) {
        // The document's own name takes precedence over the argument. It is read this early so
        // that the compiler can use it in messages; a name that is not a string is passed over
        // here and rejected below.
        if (auto it = document.find("name"); it != document.end() && it->is_string()) {
            tmpl->name_ = it->get<std::string>();
        }
    }
    TemplateCompiler compiler(tmpl->name_, tmpl->nodes_);
    if (!document.is_object()) {
        compiler.Fail("expected a template object, got " + json::DescribeValue(document));
        return Result::Failure(compiler.error());
    }
    auto root = document.find("root");
    bool ok = OnlyKeys(document, {"name", "root"}, compiler, "a template");
    if (ok && document.contains("name") && !document["name"].is_string()) {
        TemplateCompiler::Scope scope(compiler, "name");
        ok = compiler.Fail("expected a string, got " + json::DescribeValue(document["name"]));
    }
    // Unknown members are reported before a missing root, so a misspelt "root" is named as such.
    if (ok && root == document.end()) {
        ok = compiler.Fail("a template needs a \"root\" object");
    }
    if (ok) {
        TemplateCompiler::Scope scope(compiler, "root");
        // The root has parent -1 and is called after the template unless it has a name of its own.
        ok = ReadNode(*root, -1, tmpl->name_, compiler, tmpl->nodes_);
        int next = 0;
        // Runs only if the first pass succeeded, because it relies on the types and node numbering
        // checked there.
        ok = ok && ReadFields(*root, next, compiler, tmpl->nodes_);
    }
    if (!ok) {
        return Result::Failure(compiler.error());
    }
    return Result(std::shared_ptr<const Template>(std::move(tmpl)));
}

Template::Result Template::Parse(std::string_view text, std::string_view name) {
    // Most templates are in the plain form and are checked from their outline; the rest, and
    // any with a fault, are read as a whole document below, which names the fault.
    if (std::optional<TemplateOutline> outline = TemplateOutline::Read(text)) {
        // A template of its own for this attempt: if the build fails, the half-filled nodes go
        // away with it and FromJson starts with an empty one.
        auto tmpl = std::make_shared<Template>();
        tmpl->name_ = outline->name ? std::move(*outline->name) : std::string(name);
        TemplateCompiler compiler(tmpl->name_, tmpl->nodes_);
        std::vector<std::string> infos;
        if (BuildFromOutline(*outline, tmpl->name_, compiler, tmpl->nodes_, infos)) {
            for (const std::string& info : infos) {
                Log::Info(info);
            }
            return Result(std::shared_ptr<const Template>(std::move(tmpl)));
        }
    }
    // Begins again from the text, so it does not matter that the failed attempt has moved strings
    // and appliers out of the outline.
    std::string error;
    std::optional<Json> document = json::Parse(text, &error);
    if (!document) {
        return Result::Failure("Template '" + std::string(name) + "': malformed JSON: " + error);
    }
    return FromJson(*document, name);
}

GameObject* Template::Instantiate(GameObject* parent) const {
    if (nodes_.empty()) {
        return nullptr;
    }
    // A parent that is no longer alive is treated as none, so the tree is still built, at the top
    // level.
    if (parent && !parent->IsAlive()) {
        parent = nullptr;
    }
    TemplateBuild build;
    build.objects_.resize(nodes_.size());
    build.firstComponent_.resize(nodes_.size());
    std::size_t componentCount = 0;
    // Records where each node's components start in one shared list. Nodes with 2, 0 and 3
    // components start at 0, 2 and 2, with 5 in total, so component c of node i is at
    // firstComponent_[i] + c.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        build.firstComponent_[i] = componentCount;
        componentCount += nodes_[i].components.size();
    }
    build.components_.reserve(componentCount);
    GameObject* root = nullptr;
    try {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const TemplateNode& node = nodes_[i];
            // The parent's entry is already filled, because parents come before their children in
            // the list.
            GameObject* under =
                node.parent < 0 ? parent : build.objects_[static_cast<std::size_t>(node.parent)];
            GameObject* object = GameObject::Create(node.name, under);
            if (i == 0) {
                root = object;
                // The tree stays inactive until every field is set.
                object->SetActive(false);
            } else if (!node.active) {
                object->SetActive(false);
            }
            build.objects_[i] = object;
            object->setTag(node.tag);
            object->transform().setLocalPosition(node.position);
            object->transform().setLocalEulerAngles(node.rotation);
            object->transform().setLocalScale(node.scale);
            for (const auto& spec : node.components) {
                Component* component = object->AddComponent(spec.type->Create());
                if (!spec.enabled) {
                    component->setEnabled(false);
                }
                // Components must be added in exactly this node and spec order, or the offsets
                // computed above would point at the wrong ones.
                build.components_.push_back(component);
            }
        }
        // Setting fields waits for a second loop because appliers receive the whole build and may
        // look up objects or components of any node, including later ones.
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            for (std::size_t c = 0; c < nodes_[i].components.size(); ++c) {
                Component* component = build.components_[build.firstComponent_[i] + c];
                for (const FieldApplier& field : nodes_[i].components[c].fields) {
                    field(component, build);
                }
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Template '" + name_ + "': building the objects failed: " + e.what());
        // `root` is null if creating the first object threw. Otherwise everything made so far
        // hangs under it, so this one call covers the partial tree.
        if (root) {
            DestroyImmediate(root);
        }
        return nullptr;
    }
    // Activation comes last. A root marked inactive in the template stays inactive, and the caller
    // decides when to switch it on.
    if (nodes_[0].active) {
        root->SetActive(true);
    }
    return root;
}

// Parses the text on each call and keeps no template, so repeated use of one text is cheaper
// through Parse and the other overload.
GameObject* Template::Instantiate(std::string_view text, std::string_view name, GameObject* parent,
                                  std::string* error) {
    Result result = Parse(text, name);
    if (!result.Ok()) {
        Log::Error(result.error());
        // `error` is written only when parsing fails. If building the objects fails, the result is
        // also null, but the reason goes only to the log.
        if (error) {
            *error = result.error();
        }
        return nullptr;
    }
    return result.value()->Instantiate(parent);
}

} // namespace engine
