/*
 * Compiles the template values that name other objects, components, operations or registered
 * records. The functions check the JSON against the template, report problems through the
 * TemplateCompiler, and leave behind closures that hold node and component indices, because the
 * real objects do not exist yet. When a tree is built, those closures turn the indices into
 * references through TemplateBuild. For references and event lists a JSON null gives an empty
 * closure, which callers treat as "leave the field alone".
 */
#include "engine/templates/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/templates/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine::templates_detail {

namespace {

using json::Json;

// The demangler allocates its result with malloc, hence free and not delete. On failure the
// pointer is null, which free accepts, and the raw name is returned.
std::string Demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && text) ? text : name;
    std::free(text);
    return result;
}

// A path member: a string, checked to name an object of the template.
bool ReadPath(const json::Json& in, TemplateCompiler& compiler, int& node) {
    if (!in.is_string()) {
        return compiler.Fail("expected an object path string, got " + json::DescribeValue(in));
    }
    const auto& path = in.get_ref<const json::Json::string_t&>();
    auto found = compiler.FindNode(path);
    if (!found) {
        return compiler.Fail("no object at path \"" + path + "\" in the template");
    }
    // Written only on success, so a caller's initial -1 survives a failed look-up.
    node = *found;
    return true;
}

// One constant argument of a binding, checked against the parameter kind.
struct ArgSpec {
    // For an object argument this holds a null reference. It is the value passed when objectNode
    // stays at -1, which is how a JSON null is represented.
    EventArg constant;
    int objectNode = -1; // for object arguments: resolved when the tree exists
};

// Reads one argument strictly by the kind its parameter asks for. The JSON text "3" is refused for
// a Number parameter rather than converted.
bool CompileArg(const json::Json& in, EventArgKind kind, TemplateCompiler& compiler, ArgSpec& out) {
    switch (kind) {
    case EventArgKind::Number:
        if (!in.is_number()) {
            return compiler.Fail("expected a number, got " + json::DescribeValue(in));
        }
        out.constant = EventArg(in.get<double>());
        return true;
    case EventArgKind::Text:
        if (!in.is_string()) {
            return compiler.Fail("expected a text, got " + json::DescribeValue(in));
        }
        out.constant = EventArg(in.get<std::string>());
        return true;
    case EventArgKind::Bool:
        if (!in.is_boolean()) {
            return compiler.Fail("expected true or false, got " + json::DescribeValue(in));
        }
        out.constant = EventArg(in.get<bool>());
        return true;
    case EventArgKind::Object:
        // Set before the null check so that the argument has the Object kind in every case; a
        // default EventArg would be the number 0.
        out.constant = EventArg(Ref<GameObject>());
        if (in.is_null()) {
            return true;
        }
        // The size test refuses extra members next to "object", which would otherwise be ignored
        // without a message.
        if (!in.is_object() || !in.contains("object") || in.size() != 1) {
            return compiler.Fail("expected {\"object\": \"path\"} or null, got " + json::DescribeValue(in));
        }
        {
            TemplateCompiler::Scope scope(compiler, "object");
            return ReadPath(in["object"], compiler, out.objectNode);
        }
    }
    return compiler.Fail("unsupported argument");
}

// A checked binding in index form: node and component locate the target in any tree built from the
// template, while operation points at the registered entry shared by all of them.
struct BindingSpec {
    int node = -1;
    int component = -1;
    const Operation* operation = nullptr;
    std::vector<ArgSpec> args;
};

// The steps depend on each other: the target and the optional type narrow the component search,
// the component found supplies the operation, and the operation's parameters say how to read the
// arguments.
bool CompileBinding(const json::Json& in, TemplateCompiler& compiler, BindingSpec& out) {
    if (!in.is_object()) {
        return compiler.Fail("expected a binding object, got " + json::DescribeValue(in));
    }
    // Unknown members are refused first, so a misspelt "arg" is reported as such and not taken for
    // a binding without arguments.
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        if (key != "target" && key != "type" && key != "operation" && key != "args") {
            TemplateCompiler::Scope scope(compiler, key);
            return compiler.Fail(
                "unknown member; a binding has \"target\", \"type\", \"operation\" and \"args\"");
        }
    }
    {
        TemplateCompiler::Scope scope(compiler, "target");
        if (!ReadPath(in.contains("target") ? in["target"] : json::Json(""), compiler, out.node)) {
            return false;
        }
    }
    auto operation = in.find("operation");
    if (operation == in.end() || !operation->is_string()) {
        TemplateCompiler::Scope scope(compiler, "operation");
        return compiler.Fail("expected the operation's name");
    }
    const std::string& opName = operation->get_ref<const json::Json::string_t&>();
    std::string typeName;
    if (auto type = in.find("type"); type != in.end()) {
        TemplateCompiler::Scope scope(compiler, "type");
        if (!type->is_string()) {
            return compiler.Fail("expected a component type name, got " + json::DescribeValue(*type));
        }
        typeName = type->get<std::string>();
        if (!TypeRegistry::Find(typeName)) {
            return compiler.Fail("unknown component type \"" + typeName + "\"");
        }
    }
    // The first component of the target (of the given type, if any) that offers the operation.
    out.component = compiler.FindComponent(out.node, typeName, [&](const Component& c) {
        // An unregistered component gives null here and is passed over, so the search goes on to
        // the next one.
        const ComponentType* type = TypeRegistry::TypeOf(c);
        return type && type->FindOperation(opName);
    });
    if (out.component < 0) {
        TemplateCompiler::Scope scope(compiler, "operation");
        return compiler.Fail("no component " + (typeName.empty() ? std::string() : typeName + " ") +
                             "on the target offers the operation \"" + opName + "\"");
    }
    // Taken from the component actually found, since two types may offer the same operation name
    // with different parameters. The predicate above has already established that the name exists
    // there.
    out.operation = compiler.ComponentTypeAt(out.node, out.component)->FindOperation(opName);
    const auto& parameters = out.operation->parameters;
    // Missing "args" count as an empty array, which fits an operation without parameters; one with
    // two parameters fails below with "takes 2 arguments, got 0". It is a named variable so that
    // args can refer to either value without a copy.
    json::Json noArgs = json::Json::array();
    const json::Json& args = in.contains("args") ? in["args"] : noArgs;
    TemplateCompiler::Scope argsScope(compiler, "args");
    if (!args.is_array()) {
        return compiler.Fail("expected an array of arguments, got " + json::DescribeValue(args));
    }
    if (args.size() != parameters.size()) {
        return compiler.Fail("the operation \"" + opName + "\" takes " + std::to_string(parameters.size()) +
                             " arguments, got " + std::to_string(args.size()));
    }
    out.args.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        TemplateCompiler::Scope scope(compiler, i);
        if (!CompileArg(args[i], parameters[i], compiler, out.args[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Lets the templates in the header look up records while knowing RecordType by a forward
// declaration alone.
const RecordType* FindRecordType(std::type_index type) {
    return TypeRegistry::FindRecord(type);
}

// Picks the name used in error texts: the registered component name, else the registered record
// name, else the demangled C++ name.
std::string TypeLabel(std::type_index type) {
    if (const ComponentType* component = TypeRegistry::FindByType(type)) {
        return component->name();
    }
    if (const RecordType* record = TypeRegistry::FindRecord(type)) {
        return record->name();
    }
    return Demangle(type.name());
}

// Walks the members of the JSON, not the fields of the record, so a field the JSON leaves out gets
// no applier and keeps its value. After a failure out may still hold the appliers of earlier
// members, so the caller must discard it.
bool CompileRecordFields(const json::Json& in, TemplateCompiler& compiler, const RecordType& record,
                         std::vector<FieldApplier>& out) {
    if (!in.is_object()) {
        return compiler.Fail("expected an object (" + record.name() + "), got " + json::DescribeValue(in));
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        TemplateCompiler::Scope scope(compiler, it.key());
        const FieldInfo* field = record.FindField(it.key());
        if (!field) {
            return compiler.Fail("unknown field \"" + it.key() + "\" of " + record.name());
        }
        FieldApplier applier;
        if (!field->compile(it.value(), compiler, applier)) {
            return false;
        }
        // An empty applier stands for a value that is to stay as it is. It has to be dropped here
        // because the record branch of CompileValue calls the stored ones without testing them.
        if (applier) {
            out.push_back(std::move(applier));
        }
    }
    return true;
}

bool CompileObjectRef(const json::Json& in, TemplateCompiler& compiler, ValueApplier<Ref<GameObject>>& out) {
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    int node = -1;
    if (!ReadPath(in, compiler, node)) {
        return false;
    }
    // Captures the index alone, so the same applier can serve many builds and finds that build's
    // own object in each.
    out = [node](Ref<GameObject>& field, const TemplateBuild& build) {
        field = Ref<GameObject>(build.Object(node));
    };
    return true;
}

// The predicate isA hides the C++ type, which lets one ordinary function serve Ref fields of all
// component types. The wanted type is used for error texts alone; it takes no part in the search.
bool CompileComponentRef(const json::Json& in, TemplateCompiler& compiler, std::type_index wanted,
                         const std::function<bool(const Component&)>& isA,
                         ValueApplier<Ref<Component>>& out) {
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    int node = -1;
    std::string typeName;
    // Two forms are accepted: a plain path string, or an object whose optional "type" chooses
    // among several components that would fit.
    if (in.is_object()) {
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (it.key() != "path" && it.key() != "type") {
                TemplateCompiler::Scope scope(compiler, it.key());
                return compiler.Fail("unknown member; a component reference has \"path\" and \"type\"");
            }
        }
        if (auto type = in.find("type"); type != in.end()) {
            TemplateCompiler::Scope scope(compiler, "type");
            // The string test must come first, because get would throw on a value of another type.
            if (!type->is_string() || !TypeRegistry::Find(type->get<std::string>())) {
                return compiler.Fail("unknown component type " + json::Quote(*type));
            }
            typeName = type->get<std::string>();
        }
        TemplateCompiler::Scope scope(compiler, "path");
        if (!ReadPath(in.contains("path") ? in["path"] : json::Json(""), compiler, node)) {
            return false;
        }
    } else if (!ReadPath(in, compiler, node)) {
        return false;
    }
    int index = compiler.FindComponent(node, typeName, isA);
    if (index < 0) {
        // With "type" set to Image on a field that wants a Button, this reads "has no component
        // Image that is a Button". Without a type, or with the type equal to the wanted one, it
        // ends after "has no component Button".
        return compiler.Fail(
            "the object at path " + json::Quote(in.is_object() ? Json(in.value("path", "")) : in) +
            " has no component " + (typeName.empty() ? TypeLabel(wanted) : typeName) +
            (typeName.empty() || typeName == TypeLabel(wanted) ? "" : " that is a " + TypeLabel(wanted)));
    }
    out = [node, index](Ref<Component>& field, const TemplateBuild& build) {
        field = Ref<Component>(build.ComponentAt(node, index));
    };
    return true;
}

bool CompileEventList(const json::Json& in, TemplateCompiler& compiler, ValueApplier<EventList>& out) {
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    if (!in.is_array()) {
        return compiler.Fail("expected an array of bindings, got " + json::DescribeValue(in));
    }
    std::vector<BindingSpec> bindings(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        TemplateCompiler::Scope scope(compiler, i);
        if (!CompileBinding(in[i], compiler, bindings[i])) {
            return false;
        }
    }
    out = [bindings = std::move(bindings)](EventList& list, const TemplateBuild& build) {
        // Bindings the component already had are replaced, while listeners added by code stay. An
        // empty array therefore clears the bindings, but a null, which gives no applier, keeps
        // them.
        list.ClearBindings();
        for (const BindingSpec& spec : bindings) {
            EventList::Binding binding;
            binding.target = Ref<Component>(build.ComponentAt(spec.node, spec.component));
            binding.operation = spec.operation;
            binding.args.reserve(spec.args.size());
            for (const ArgSpec& arg : spec.args) {
                // Node 0 is a valid index, hence the test against zero and not for a positive
                // number. Object arguments become references into the tree being built; other
                // constants are copied, so lists from different builds share no arguments.
                binding.args.push_back(arg.objectNode >= 0 ? EventArg(build.Object(arg.objectNode))
                                                           : arg.constant);
            }
            // CompileBinding has already matched the operation and the argument kinds, so the
            // checks of AddBinding are not repeated for each build.
            list.AddCheckedBinding(std::move(binding));
        }
    };
    return true;
}

} // namespace engine::templates_detail
