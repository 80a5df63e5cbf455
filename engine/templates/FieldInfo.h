#pragma once

#include "engine/json/Scalars.h"

#include <functional>
#include <string>

namespace engine {

class TemplateBuild;
class TemplateCompiler;

// Writes one checked field value into its owner (a component or a record,
// passed as a pointer to the type that declared the field).
using FieldApplier = std::function<void(void* owner, const TemplateBuild& build)>;

// One serialised field of a component or record type. `compile` checks a JSON
// value against the field's type and gives the applier that sets it later; on
// a mismatch it reports through the compiler and returns false. A null applier
// means "leave the field as it is".
struct FieldInfo {
    std::string name;
    std::function<bool(const json::Json& value, TemplateCompiler& compiler, FieldApplier& out)> compile;
    // Whether `compile` looks at nothing but the value (no object paths, components or records
    // of the template), so it may run before the template's tree is complete.
    bool standalone = false;
};

} // namespace engine
