#pragma once

#include "engine/templates/TemplateNode.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ComponentType;

// The state of checking one template document: where in the document the
// check is (for messages like "Template 'Dialog': /root/components/0/fields/size:
// expected a number"), the nodes known so far, and the first error.
class TemplateCompiler {
public:
    TemplateCompiler(std::string templateName, const std::vector<TemplateNode>& nodes)
        : templateName_(std::move(templateName)), nodes_(nodes) {}

    // Pushes a path segment for the lifetime of the scope.
    class Scope {
    public:
        Scope(TemplateCompiler& compiler, std::string_view member);
        Scope(TemplateCompiler& compiler, std::size_t index);
        ~Scope() { compiler_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TemplateCompiler& compiler_;
    };

    // Records the first error at the current path; always returns false.
    bool Fail(std::string_view message);
    // Records an error of the JSON records layer ("$.a[0]: message"), whose
    // path continues the current one.
    bool FailJson(std::string_view recordsError);
    const std::string& error() const { return error_; }
    const std::string& templateName() const { return templateName_; }
    std::string Path() const;

    // A node by "/"-separated path of names from the template root ("" or "."
    // is the root itself); the first child of a name wins.
    std::optional<int> FindNode(std::string_view path) const;
    // The index of the first component on `node` that `isA` accepts and, when
    // `typeName` is not empty, whose type has that name; -1 when none.
    int FindComponent(int node, std::string_view typeName,
                      const std::function<bool(const Component&)>& isA) const;
    const ComponentType* ComponentTypeAt(int node, int index) const;

private:
    std::string templateName_;
    const std::vector<TemplateNode>& nodes_;
    std::vector<std::string> path_;
    std::string error_;
};

} // namespace engine
