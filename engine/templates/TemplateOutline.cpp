/*
 * Reads a template's text in one SAX pass into a flat outline of nodes, components and fields,
 * without building a JSON tree of the whole document. A stack of frames tells which object or list
 * is open, and `expect_` tells what the value after a key is for. Names, flags and types go
 * straight into the outline, while transforms and field values are built as small JSON trees
 * first. Field values that stand alone are compiled as soon as they are complete. Anything outside
 * the plain form ends the walk, and the caller gets no outline.
 */
#include "engine/templates/TemplateOutline.h"

#include "engine/json/SaxScanner.h"
#include "engine/json/TreeBuilder.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/TemplateCompiler.h"
#include "engine/templates/TemplateNode.h"
#include "engine/templates/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

using json::Json;

// The SAX handler that fills the outline. Every call returns false (which ends the walk) on
// anything outside the plain form.
class OutlineReader {
public:
    explicit OutlineReader(TemplateOutline& out) : out_(out) { frames_.reserve(32); }

    // Both are needed: `done_` says that the document object closed with a "root" member, the
    // count that a node was really opened.
    bool Complete() const { return done_ && out_.nodes.size() > 0; }

    // Null is accepted only in or as a transform or field value; for "name": null, Capture refuses
    // and the reading ends.
    bool null() { return Capturing() ? Captured(capture_.null()) : Capture() && Captured(capture_.null()); }
    bool boolean(bool value) {
        // A transform or field value is captured whatever its JSON kind, so this test comes before
        // the choice of a plain member.
        if (Capturing() || Expects(kTransform) || Expects(kFieldValue)) {
            return Capture() && Captured(capture_.boolean(value));
        }
        bool* target = nullptr;
        if (expect_ == kActive) {
            target = &Node().active;
        } else if (expect_ == kEnabled) {
            target = &Component().enabled;
        } else if (expect_ == kOptional) {
            target = &Component().optional;
        } else {
            return false;
        }
        *target = value;
        expect_ = kNothing;
        return true;
    }
    // No plain member takes a number, so all three number events rely on Capture to refuse one in
    // any other place.
    bool number_integer(Json::number_integer_t value) {
        return Capture() && Captured(capture_.number_integer(value));
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Capture() && Captured(capture_.number_unsigned(value));
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Capture() && Captured(capture_.number_float(value, text));
    }
    bool string(Json::string_t& value) {
        if (Capturing() || Expects(kTransform) || Expects(kFieldValue)) {
            return Capture() && Captured(capture_.string(value));
        }
        std::string* target = nullptr;
        if (expect_ == kDocumentName) {
            target = &out_.name.emplace();
        } else if (expect_ == kName) {
            target = &Node().name.emplace();
        } else if (expect_ == kTag) {
            target = &Node().tag;
        } else if (expect_ == kType) {
            target = &Component().type;
            // Looked up before the text is moved away below. key() uses the result to resolve the
            // fields that follow.
            Component().found = TypeRegistry::Find(value);
        } else {
            return false;
        }
        *target = std::move(value);
        expect_ = kNothing;
        return true;
    }
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t size) {
        // Counts captured containers too, so nesting inside a field value adds to the nesting
        // around it. The end events take the count back.
        if (!Deeper()) {
            return false;
        }
        if (Capturing() || Expects(kTransform) || Expects(kFieldValue)) {
            // Tells the end of an inner container from the end of the value: for [1, [2]] the
            // depth goes 1, 2, 1, 0, and only the 0 completes it.
            ++captureDepth_;
            return Capture() && capture_.start_object(size);
        }
        if (frames_.empty()) {
            if (done_) {
                return false;
            }
            // The document belongs to no node or component, so both indices are -1.
            frames_.push_back({kDocument, -1, -1, 0});
            return true;
        }
        Frame& top = frames_.back();
        if (expect_ == kRoot) {
            expect_ = kNothing;
            return OpenNode(-1);
        }
        if (expect_ == kFields) {
            expect_ = kNothing;
            frames_.push_back({kFieldsObject, top.node, top.component, 0});
            return true;
        }
        // Any other awaited value, such as a name or a list, cannot be an object.
        if (expect_ != kNothing) {
            return false;
        }
        if (top.kind == kChildList) {
            // A list's frame carries the node that owns it, which is the parent here.
            return OpenNode(top.node);
        }
        if (top.kind == kComponentList) {
            auto& components = out_.nodes[static_cast<std::size_t>(top.node)].components;
            if (components.empty()) {
                components.reserve(4);
            }
            components.emplace_back();
            frames_.push_back({kComponentObject, top.node, static_cast<int>(components.size()) - 1, 0});
            return true;
        }
        return false;
    }
    bool start_array(std::size_t size) {
        if (!Deeper()) {
            return false;
        }
        if (Capturing() || Expects(kTransform) || Expects(kFieldValue)) {
            ++captureDepth_;
            return Capture() && capture_.start_array(size);
        }
        // Outside captured values only "components" and "children" may be arrays, so an array as
        // the document or directly inside a list is refused.
        if (frames_.empty() || (expect_ != kComponents && expect_ != kChildren)) {
            return false;
        }
        Frame& top = frames_.back();
        frames_.push_back({expect_ == kComponents ? kComponentList : kChildList, top.node, -1, 0});
        expect_ = kNothing;
        return true;
    }
    bool end_object() {
        --depth_;
        if (Capturing()) {
            // Lowered before Captured looks at it, so that the outermost end is seen as 0 and
            // stores the value.
            --captureDepth_;
            return Captured(capture_.end_object());
        }
        if (frames_.back().kind == kDocument) {
            // Bit 1 is the position of "root" in kDocumentKeys, so reordering that table means
            // changing this line as well.
            done_ = (frames_.back().seen & (1u << 1)) != 0; // a "root"
        }
        frames_.pop_back();
        return true;
    }
    bool end_array() {
        --depth_;
        if (Capturing()) {
            --captureDepth_;
            return Captured(capture_.end_array());
        }
        frames_.pop_back();
        return true;
    }

    bool key(Json::string_t& name) {
        // Keys inside a captured value are data of that value and are not matched against the
        // template's members.
        if (Capturing()) {
            return capture_.key(name);
        }
        Frame& top = frames_.back();
        if (top.kind == kFieldsObject) {
            TemplateOutline::Component& component = Component();
            auto& fields = component.fields;
            for (const auto& field : fields) {
                if (field.Name() == name) {
                    return false; // a repeated field: the whole document says which value holds
                }
            }
            if (fields.empty()) {
                fields.reserve(8);
            }
            TemplateOutline::Field& field = fields.emplace_back();
            // `found` is null when the type is unknown or when "fields" comes before "type". The
            // field then keeps its name, and its value stays JSON.
            if (component.found) {
                field.info = component.found->FindField(name);
                if (!field.info) {
                    return false; // an unknown field
                }
            } else {
                field.name = std::move(name);
            }
            expect_ = kFieldValue;
            return true;
        }
        // An entry's position in its table is also its bit in Frame::seen.
        static constexpr std::pair<std::string_view, Expect> kDocumentKeys[] = {{"name", kDocumentName},
                                                                                {"root", kRoot}};
        static constexpr std::pair<std::string_view, Expect> kNodeKeys[] = {
            {"name", kName},           {"active", kActive},         {"tag", kTag},
            {"transform", kTransform}, {"components", kComponents}, {"children", kChildren}};
        static constexpr std::pair<std::string_view, Expect> kComponentKeys[] = {
            {"type", kType}, {"enabled", kEnabled}, {"fields", kFields}, {"optional", kOptional}};
        if (top.kind == kDocument) {
            return Member(top, name, kDocumentKeys);
        }
        if (top.kind == kNodeObject) {
            return Member(top, name, kNodeKeys);
        }
        if (top.kind == kComponentObject) {
            return Member(top, name, kComponentKeys);
        }
        return false;
    }

    // Returning false makes malformed text end like any other text that is not in the plain form.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    enum Kind : std::uint8_t {
        kDocument,
        kNodeObject,
        kChildList,
        kComponentObject,
        kComponentList,
        kFieldsObject
    };
    // What the next value is for.
    enum Expect : std::uint8_t {
        kNothing,
        kDocumentName,
        kRoot,
        kName,
        kActive,
        kTag,
        kTransform,
        kComponents,
        kChildren,
        kType,
        kEnabled,
        kFields,
        kOptional,
        kFieldValue,
    };
    // An open object or list. It holds indices, not pointers, because the node and component
    // vectors may reallocate while it is open.
    struct Frame {
        Kind kind;
        int node;
        int component;
        unsigned seen; // members met so far, one bit per known name
    };

    // Finds the member among the known ones and sets what its value is for. An unknown name or a
    // repeated one, such as a second "name" in the same node, ends the reading.
    template <std::size_t N>
    bool Member(Frame& frame, std::string_view name, const std::pair<std::string_view, Expect> (&keys)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            if (keys[i].first == name) {
                if ((frame.seen & (1u << i)) != 0) {
                    return false;
                }
                frame.seen |= 1u << i;
                expect_ = keys[i].second;
                return true;
            }
        }
        return false;
    }

    bool Expects(Expect what) const { return expect_ == what; }
    bool Capturing() const { return capturing_; }

    // The limit of nesting that the whole document's reader applies.
    bool Deeper() { return depth_++ < limits_.maxDepth; }

    // Starts building a transform or field value from this event on (once per value).
    bool Capture() {
        // Only the first event of a value gets past this test. Later ones find `capturing_` set
        // and go on with the same tree.
        if (!capturing_) {
            // This is what refuses numbers and nulls for plain members.
            if (expect_ != kTransform && expect_ != kFieldValue) {
                return false;
            }
            capturing_ = true;
            capture_.Restart();
        }
        return true;
    }

    // Frees a checked value. The library frees an array or object through a list of its items
    // that it allocates first; a list of plain values is emptied here, which needs none.
    static void Drop(Json& value) {
        // A value that is not an array is only reset below.
        if (auto* items = value.get_ptr<Json::array_t*>()) {
            if (std::none_of(items->begin(), items->end(),
                             [](const Json& item) { return item.is_structured(); })) {
                items->clear();
            }
        }
        value = nullptr;
    }

    // After an event of a value being built: stores the value once it is complete.
    bool Captured(bool ok) {
        if (!ok) {
            return false;
        }
        // An array or object is still open, so more events of this value follow.
        if (captureDepth_ > 0) {
            return true;
        }
        // `expect_` has stayed unchanged during the whole capture, so it still tells where the
        // value belongs.
        if (expect_ == kTransform) {
            Node().transform.emplace(std::move(capture_.Root()));
        } else {
            // The last field is the one key() added for this value.
            TemplateOutline::Field& field = Component().fields.back();
            // Such a value is compiled against an empty node list, so only the applier is kept and
            // its JSON can go. Other values wait in the outline as JSON.
            if (field.info && field.info->standalone) {
                if (!field.info->compile(capture_.Root(), compiler_, field.applier)) {
                    return false;
                }
                field.checked = true;
                Drop(capture_.Root());
            } else {
                field.value = std::move(capture_.Root());
            }
        }
        // Reset only after storing, so that the next key or list item starts from a clean state.
        capturing_ = false;
        expect_ = kNothing;
        return true;
    }

    // Nodes are numbered as they open, so a parent's index is smaller than its children's: a root
    // with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3.
    bool OpenNode(int parent) {
        const int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back().parent = parent;
        // The parent is looked up by index after the append, which may have moved all nodes.
        if (parent >= 0) {
            out_.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        }
        frames_.push_back({kNodeObject, index, -1, 0});
        return true;
    }

    // Valid only while the top frame belongs to a node. The members that lead here are accepted
    // only in such frames.
    TemplateOutline::Node& Node() { return out_.nodes[static_cast<std::size_t>(frames_.back().node)]; }
    TemplateOutline::Component& Component() {
        const Frame& top = frames_.back();
        return out_.nodes[static_cast<std::size_t>(top.node)]
            .components[static_cast<std::size_t>(top.component)];
    }

    TemplateOutline& out_;
    // Checks the values that stand alone; its messages are not used (a fault ends the reading).
    std::vector<TemplateNode> noNodes_;
    // Keeps a reference to `noNodes_`, which stays empty, so FindNode finds nothing through it.
    TemplateCompiler compiler_{std::string(), noNodes_};
    // Must stay declared before `capture_`, which is initialised from it.
    const json::ParseLimits limits_;
    std::vector<Frame> frames_;
    Expect expect_ = kNothing;
    // Open containers in the whole document, whereas `captureDepth_` counts just those inside the
    // value being built.
    int depth_ = 0;
    int captureDepth_ = 0;
    bool capturing_ = false;
    // One builder serves every captured value; Capture restarts it for each.
    json::TreeBuilder capture_{limits_, nullptr};
    bool done_ = false;
};

} // namespace

// An empty result carries no message and does not mean that the template is invalid, only that
// this reader does not take it.
std::optional<TemplateOutline> TemplateOutline::Read(std::string_view text) {
    // Too long a text is turned down before any of it is scanned.
    if (text.size() > json::ParseLimits().maxBytes) {
        return std::nullopt;
    }
    TemplateOutline outline;
    OutlineReader reader(outline);
    // A scan can succeed without giving a template, as for {"name": "a"}, which has no root, so
    // Complete is asked as well.
    if (!json::SaxParseWithComments(text, reader) || !reader.Complete()) {
        return std::nullopt;
    }
    return outline;
}

} // namespace engine
