#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

// Options for writing a document.
struct WriteOptions {
    // Members whose JSON name is listed here are not written, in every record of the document
    // (a member filter: the server update form of a record leaves some members out this way).
    std::vector<std::string> skipMembers;
};

// Where the reader or writer is inside the document, for error messages ("$.kids[2].name").
class JsonPath {
public:
    void PushMember(std::string_view name) { segments_.push_back({name, 0, true}); }
    void PushIndex(std::size_t index) { segments_.push_back({{}, index, false}); }
    void Pop() { segments_.pop_back(); }
    std::string ToString() const;

private:
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isMember;
    };
    std::vector<Segment> segments_;
};

// State of one read: the path and the first error. Reading stops at the first error.
struct ReadContext {
    JsonPath path;
    std::string error;

    // Records "<path>: <message>" and returns false, so codecs can `return ctx.Fail(...)`.
    bool Fail(std::string_view message);
};

// State of one write: the options and the first error (writing goes on after an error).
struct WriteContext {
    const WriteOptions* options = nullptr;
    JsonPath path;
    std::string error;

    bool Skips(std::string_view name) const;
    void Fail(std::string_view message);
};

// Pushes a path segment for the lifetime of the scope. The name must outlive the scope.
class PathScope {
public:
    PathScope(JsonPath& path, std::string_view member) : path_(path) { path_.PushMember(member); }
    PathScope(JsonPath& path, std::size_t index) : path_(path) { path_.PushIndex(index); }
    ~PathScope() { path_.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonPath& path_;
};

} // namespace engine::json
