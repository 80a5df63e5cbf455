/*
 * Runs a console command's handler and turns its outcome into text, whether it returns or throws.
 */
#include "core/console/ConsoleCommand.h"

#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace marivel {

namespace {

std::string KindOf(const std::exception& e) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied and then released with free; on
    // failure the raw type name serves instead.
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    return kind;
}

} // namespace

std::string ConsoleCommand::TryRun(const std::vector<std::string>& arguments, bool* failed) const {
    if (failed) {
        *failed = false;
    }
    try {
        // An empty handler throws std::bad_function_call here and is reported like an error of the
        // handler's own.
        ConsoleResult result = action(arguments);
        return result ? *result : std::string("null");
    } catch (const std::exception& e) {
        if (failed) {
            *failed = true;
        }
        return KindOf(e) + ": " + e.what();
    }
}

} // namespace marivel
