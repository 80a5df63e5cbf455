/*
 * Receives the events of a JSON walk and writes bundles and entries straight into the vectors
 * Parse passed in, with no tree in between. A stack of contexts says which object or list is open,
 * and together with the current member name it decides where a value goes. Handlers take the
 * members they know and hand the rest to Scalar, which refuses a known member of the wrong type
 * and lets unknown ones through. Required members are gathered as bits and compared when their
 * object closes; Finish then judges the document as a whole.
 */
#include "engine/content/CatalogSaxReader.h"

namespace engine {

namespace {

// Bits of the required members.
constexpr unsigned kName = 1, kFile = 2, kSize = 4, kSha = 8;
// Entry bits reuse the values of the bundle bits above. Both are gathered in seen_, which works
// because it is cleared at the start of each bundle or entry and neither is nested in the other.
constexpr unsigned kKey = 1, kBundle = 2, kPath = 4, kType = 8;
// Sprite bits start at 2 because a sprite also uses kName, which is 1.
constexpr unsigned kX = 2, kY = 4, kWidth = 8, kHeight = 16;

} // namespace

// Items are named by position counted from 0, so the second bundle is "bundle 1"; their own name
// may not have been read yet.
std::string CatalogSaxReader::Where() const {
    if (!stack_.empty() && (stack_.back() == Context::Bundle || stack_.back() == Context::Dependencies)) {
        return "bundle " + std::to_string(bundles_.size() - 1);
    }
    return "entry " + std::to_string(entries_.size() - 1);
}

// Reached with a value the calling handler had no place for, and from start_object and start_array
// to ask whether a nested value is allowed. In a bundle, "size": "12" fails here because the name
// is known and the type is wrong, while an unknown "note": "x" is ignored.
bool CatalogSaxReader::Scalar(Kind) {
    if (stack_.empty()) {
        return Fail("the document is not a JSON object");
    }
    switch (stack_.back()) {
    case Context::Root:
        if (key_ == "format" || key_ == "version" || key_ == "bundles" || key_ == "entries") {
            return Fail("\"" + key_ + "\" has the wrong type");
        }
        return true;
    case Context::Bundle:
        if (key_ == "name" || key_ == "file" || key_ == "size" || key_ == "sha256" ||
            key_ == "dependencies") {
            return Fail(Where() + " needs \"name\", \"file\", \"size\" and \"sha256\"");
        }
        return true;
    case Context::Entry:
        if (key_ == "key" || key_ == "bundle" || key_ == "path" || key_ == "type" || key_ == "labels" ||
            key_ == "sprites") {
            return Fail(Where() + " needs \"key\", \"bundle\", \"path\" and a known \"type\"");
        }
        if (key_ == "streamed") {
            return Fail(Where() + " has a \"streamed\" that is neither true nor false");
        }
        return true;
    case Context::Sprite:
        if (key_ == "name" || key_ == "x" || key_ == "y" || key_ == "width" || key_ == "height") {
            return Fail("a sprite of " + entries_.back().key +
                        " needs \"name\", \"x\", \"y\", \"width\", \"height\"");
        }
        return true;
    // Whatever lies inside an ignored member passes, even under a name such as "size" that means
    // something elsewhere.
    case Context::Skip:
        return true;
    // Lists land here. Names in "dependencies" and "labels" were already taken by string, so a
    // number among the labels, or a bare value in "bundles", is refused.
    default:
        return Fail("unexpected value in a list of " +
                    std::string(stack_.back() == Context::Bundles ? "bundles" : "items"));
    }
}

bool CatalogSaxReader::boolean(bool value) {
    if (!stack_.empty() && stack_.back() == Context::Entry && key_ == "streamed") {
        entries_.back().streamed = value;
        return true;
    }
    return Scalar(Kind::Other);
}

bool CatalogSaxReader::IntField(int& out, std::int64_t value) {
    // Tested before narrowing: 3000000000 does not fit an int and is reported rather than stored
    // as another number. Negative positions and empty sizes pass here and are refused by
    // CatalogDocument::Validate.
    if (value < INT32_MIN || value > INT32_MAX) {
        return Fail("a sprite of " + entries_.back().key + " has a bad rectangle");
    }
    out = static_cast<int>(value);
    return true;
}

bool CatalogSaxReader::Integer(std::int64_t value) {
    if (stack_.empty()) {
        return Fail("the document is not a JSON object");
    }
    switch (stack_.back()) {
    case Context::Root:
        if (key_ == "version") {
            // Stored as it comes and judged in Finish.
            version_ = value;
            return true;
        }
        return Scalar(Kind::Integer);
    case Context::Bundle:
        if (key_ == "size") {
            // A negative size is accepted at this point; CatalogDocument::Validate refuses it.
            bundles_.back().size = value;
            seen_ |= kSize;
            return true;
        }
        return Scalar(Kind::Integer);
    case Context::Sprite: {
        SubSprite& sprite = entries_.back().sprites.back();
        if (key_ == "x") {
            spriteSeen_ |= kX;
            return IntField(sprite.x, value);
        }
        if (key_ == "y") {
            spriteSeen_ |= kY;
            return IntField(sprite.y, value);
        }
        if (key_ == "width") {
            spriteSeen_ |= kWidth;
            return IntField(sprite.width, value);
        }
        if (key_ == "height") {
            spriteSeen_ |= kHeight;
            return IntField(sprite.height, value);
        }
        return Scalar(Kind::Integer);
    }
    default:
        return Scalar(Kind::Integer);
    }
}

// Values are moved out of the walker's string instead of copied. A scalar member repeated within
// one object replaces the earlier value, while a repeated list adds to it.
bool CatalogSaxReader::string(string_t& value) {
    if (stack_.empty()) {
        return Fail("the document is not a JSON object");
    }
    switch (stack_.back()) {
    case Context::Root:
        if (key_ == "format") {
            format_ = std::move(value);
            return true;
        }
        return Scalar(Kind::Other);
    case Context::Bundle: {
        CatalogBundle& bundle = bundles_.back();
        if (key_ == "name") {
            bundle.name = std::move(value);
            seen_ |= kName;
        } else if (key_ == "file") {
            bundle.file = std::move(value);
            seen_ |= kFile;
        } else if (key_ == "sha256") {
            bundle.sha256 = std::move(value);
            seen_ |= kSha;
        } else {
            return Scalar(Kind::Other);
        }
        return true;
    }
    case Context::Dependencies:
        // Whether the name exists is left to CatalogDocument::Validate, since a bundle may depend
        // on one listed further down.
        bundles_.back().dependencies.push_back(std::move(value));
        return true;
    case Context::Entry: {
        CatalogEntry& entry = entries_.back();
        if (key_ == "key") {
            entry.key = std::move(value);
            seen_ |= kKey;
        } else if (key_ == "bundle") {
            entry.bundle = std::move(value);
            seen_ |= kBundle;
        } else if (key_ == "path") {
            entry.path = std::move(value);
            seen_ |= kPath;
        } else if (key_ == "type") {
            // An unknown type name fails at once, so the kType bit stands for a type that was
            // recognised.
            auto type = AssetTypeFromName(value);
            if (!type) {
                return Fail(Where() + " needs \"key\", \"bundle\", \"path\" and a known \"type\"");
            }
            entry.type = *type;
            seen_ |= kType;
        } else {
            return Scalar(Kind::Other);
        }
        return true;
    }
    case Context::Labels:
        entries_.back().labels.push_back(std::move(value));
        return true;
    case Context::Sprite:
        if (key_ == "name") {
            entries_.back().sprites.back().name = std::move(value);
            spriteSeen_ |= kName;
            return true;
        }
        return Scalar(Kind::Other);
    default:
        return Scalar(Kind::Other);
    }
}

bool CatalogSaxReader::start_object(std::size_t) {
    // The first object opened is the document itself.
    if (stack_.empty()) {
        stack_.push_back(Context::Root);
        return true;
    }
    switch (stack_.back()) {
    case Context::Bundles:
        bundles_.emplace_back();
        seen_ = 0;
        stack_.push_back(Context::Bundle);
        return true;
    case Context::Entries:
        entries_.emplace_back();
        seen_ = 0;
        stack_.push_back(Context::Entry);
        return true;
    case Context::Sprites:
        entries_.back().sprites.emplace_back();
        // Sprites need their own bits: they open while their entry is still gathering its own in
        // seen_, and clearing that would lose members already read.
        spriteSeen_ = 0;
        stack_.push_back(Context::Sprite);
        return true;
    case Context::Dependencies:
    case Context::Labels:
        return Fail(Where() + " has a list that holds something other than names");
    default:
        // An object where a known member wants another shape is refused by Scalar's rules.
        if (!Scalar(Kind::Other)) {
            return false;
        }
        // Each nested level pushes a Skip of its own, so end_object takes off the right one when
        // an ignored object closes.
        stack_.push_back(Context::Skip);
        return true;
    }
}

bool CatalogSaxReader::end_object() {
    const Context context = stack_.back();
    stack_.pop_back();
    // Only these four bits are ever set for a bundle, so any difference means one is missing. With
    // name, file and size read, seen_ is 1 + 2 + 4 = 7 instead of 15.
    if (context == Context::Bundle && seen_ != (kName | kFile | kSize | kSha)) {
        // The position is spelled out because the context is already off the stack, and Where
        // would now speak of an entry.
        return Fail("bundle " + std::to_string(bundles_.size() - 1) +
                    " needs \"name\", \"file\", \"size\" and \"sha256\"");
    }
    if (context == Context::Entry && seen_ != (kKey | kBundle | kPath | kType)) {
        return Fail("entry " + std::to_string(entries_.size() - 1) +
                    " needs \"key\", \"bundle\", \"path\" and a known \"type\"");
    }
    // A complete sprite gives 1 + 2 + 4 + 8 + 16 = 31.
    if (context == Context::Sprite && spriteSeen_ != (kName | kX | kY | kWidth | kHeight)) {
        return Fail("a sprite of " + entries_.back().key +
                    " needs \"name\", \"x\", \"y\", \"width\", \"height\"");
    }
    return true;
}

bool CatalogSaxReader::start_array(std::size_t) {
    if (stack_.empty()) {
        return Fail("the document is not a JSON object");
    }
    // Stays Skip for a list under an unknown member, whose contents are then ignored.
    Context next = Context::Skip;
    switch (stack_.back()) {
    case Context::Root:
        if (key_ == "bundles") {
            next = Context::Bundles;
            // Set when the list opens, so an empty "bundles" list also satisfies Finish.
            sawBundles_ = true;
        } else if (key_ == "entries") {
            next = Context::Entries;
            sawEntries_ = true;
        } else if (!Scalar(Kind::Other)) {
            return false;
        }
        break;
    case Context::Bundle:
        if (key_ == "dependencies") {
            next = Context::Dependencies;
        } else if (!Scalar(Kind::Other)) {
            return false;
        }
        break;
    case Context::Entry:
        if (key_ == "labels") {
            next = Context::Labels;
        } else if (key_ == "sprites") {
            next = Context::Sprites;
        } else if (!Scalar(Kind::Other)) {
            return false;
        }
        break;
    case Context::Skip:
        break;
    // Refuses a list directly inside another list, and a list inside a sprite even under an
    // unknown member.
    default:
        return Fail(Where() + " has a list where a single value belongs");
    }
    stack_.push_back(next);
    return true;
}

// Members of the root may come in any order, so these checks have to wait for the end of the walk.
bool CatalogSaxReader::Finish() {
    // CatalogDocument.cpp holds the same format and version as kFormat and kVersion for ToJson.
    // Change them together, or Parse will refuse what ToJson writes.
    if (format_ != "marivel-catalog") {
        return Fail("\"format\" is not \"marivel-catalog\"");
    }
    if (version_ != 1) {
        return Fail("unsupported \"version\"");
    }
    if (!sawBundles_ || !sawEntries_) {
        return Fail("\"bundles\" and \"entries\" must be arrays");
    }
    return true;
}

} // namespace engine
