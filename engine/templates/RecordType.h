#pragma once

#include "engine/templates/FieldInfo.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// A registered record type: a plain struct held in component fields (alone or
// in lists) whose members templates set one by one, with the same field kinds
// as components (references and event lists included).
class RecordType {
public:
    RecordType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    void AddField(FieldInfo field);

private:
    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
};

} // namespace engine
