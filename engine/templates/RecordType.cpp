/*
 * Keeps a record type's fields in a flat list that is searched by name, with one entry per name.
 */
#include "engine/templates/RecordType.h"

#include <algorithm>

namespace engine {

const FieldInfo* RecordType::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void RecordType::AddField(FieldInfo field) {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo& f) { return f.name == field.name; });
    // Adding a name again replaces its entry in place, so the field keeps its position in the
    // list.
    if (it != fields_.end()) {
        *it = std::move(field);
    } else {
        fields_.push_back(std::move(field));
    }
}

} // namespace engine
