/*
 * Keeps the position and the first error of a template check, and answers lookups among the nodes
 * known so far. Scopes push and pop segments of one shared path, which Fail turns into the prefix
 * of its message. FailJson translates a path from the records layer into such segments first, so
 * both kinds of error read alike. The lookups work on the caller's node list by index and see
 * whatever it holds at the time of the call.
 */
#include "engine/templates/TemplateCompiler.h"

#include "engine/core/Component.h"
#include "engine/templates/ComponentType.h"

namespace engine {

// The destructor pops the last segment, so scopes must end in the reverse order of their creation,
// as local variables do.
TemplateCompiler::Scope::Scope(TemplateCompiler& compiler, std::string_view member) : compiler_(compiler) {
    compiler_.path_.emplace_back(member);
}

TemplateCompiler::Scope::Scope(TemplateCompiler& compiler, std::size_t index) : compiler_(compiler) {
    compiler_.path_.push_back(std::to_string(index));
}

std::string TemplateCompiler::Path() const {
    std::string text;
    for (const std::string& segment : path_) {
        text += '/';
        // JSON pointer escapes, so a member name with "/" stays unambiguous.
        for (char c : segment) {
            // "~" needs its own escape, or a member named "~1" would read like an escaped "/":
            // "a/b" becomes "a~1b" and "~1" becomes "~01".
            if (c == '~') {
                text += "~0";
            } else if (c == '/') {
                text += "~1";
            } else {
                text += c;
            }
        }
    }
    return text.empty() ? "/" : text;
}

// Later calls keep the first message, so callers may fail again while unwinding. The false result
// lets them write `return Fail(...)`.
bool TemplateCompiler::Fail(std::string_view message) {
    if (error_.empty()) {
        error_ = "Template '" + templateName_ + "': " + Path() + ": " + std::string(message);
    }
    return false;
}

// Splits off the leading path and reports the rest at the joined position: at /root, "$.a[0]:
// message" is reported as /root/a/0: message.
bool TemplateCompiler::FailJson(std::string_view recordsError) {
    // The records layer writes "$", ".name", "[3]" or "[\"odd name\"]" segments before ": ".
    std::vector<std::string> extra;
    std::size_t i = recordsError.starts_with('$') ? 1 : 0;
    while (i < recordsError.size()) {
        char c = recordsError[i];
        if (c == '.') {
            std::size_t end = i + 1;
            while (end < recordsError.size() && recordsError[end] != '.' && recordsError[end] != '[' &&
                   recordsError[end] != ':') {
                ++end;
            }
            extra.emplace_back(recordsError.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '[' && i + 1 < recordsError.size() && recordsError[i + 1] == '"') {
            std::string name;
            std::size_t j = i + 2;
            for (; j < recordsError.size() && recordsError[j] != '"'; ++j) {
                // A backslash is dropped and the character after it is taken as it is, so an
                // escaped quote does not end the name.
                if (recordsError[j] == '\\' && j + 1 < recordsError.size()) {
                    ++j;
                }
                name += recordsError[j];
            }
            extra.push_back(name);
            i = j + 2; // past "\"]"
        } else if (c == '[') {
            std::size_t end = recordsError.find(']', i);
            if (end == std::string_view::npos) {
                break;
            }
            extra.emplace_back(recordsError.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            break;
        }
    }
    // With an unclosed quote `i` can lie past the end, where substr would throw, hence the min.
    std::string_view message = recordsError.substr(std::min(i, recordsError.size()));
    if (message.starts_with(": ")) {
        message.remove_prefix(2);
    }
    // The extra segments belong to this message only. Open scopes each pop one segment, so the
    // path must be back to its old length afterwards.
    auto saved = path_;
    path_.insert(path_.end(), extra.begin(), extra.end());
    Fail(message);
    path_ = std::move(saved);
    return false;
}

std::optional<int> TemplateCompiler::FindNode(std::string_view path) const {
    if (nodes_.empty()) {
        return std::nullopt;
    }
    int node = 0;
    std::size_t start = 0;
    // `start` may equal the size, so "" and a trailing "/" give one last empty segment, which ends
    // the loop at the current node.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view name = path.substr(start, end - start);
        start = end + 1;
        // Empty and "." segments stay on the same node, so "a//b" and "./a/b" both mean "a/b".
        if (name.empty() || name == ".") {
            if (end == path.size()) {
                break;
            }
            continue;
        }
        int found = -1;
        for (int child : nodes_[static_cast<std::size_t>(node)].children) {
            if (nodes_[static_cast<std::size_t>(child)].name == name) {
                found = child;
                break;
            }
        }
        if (found < 0) {
            return std::nullopt;
        }
        node = found;
    }
    return node;
}

int TemplateCompiler::FindComponent(int node, std::string_view typeName,
                                    const std::function<bool(const Component&)>& isA) const {
    const auto& components = nodes_[static_cast<std::size_t>(node)].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const ComponentType* type = components[i].type;
        if (!typeName.empty() && type->name() != typeName) {
            continue;
        }
        // No component has been built during checking, so the type's prototype stands in for one.
        if (isA(type->Prototype())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const ComponentType* TemplateCompiler::ComponentTypeAt(int node, int index) const {
    return nodes_[static_cast<std::size_t>(node)].components[static_cast<std::size_t>(index)].type;
}

} // namespace engine
