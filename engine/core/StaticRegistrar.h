#pragma once

#include <functional>

namespace engine {

// Code that registers itself to run once when the app loads, before the first
// scene:  static engine::StaticRegistrar registrar([] { ... });
// Libraries holding registrars are linked whole (see the CMake files), so the
// linker keeps them even though nothing names them.
class StaticRegistrar {
public:
    explicit StaticRegistrar(std::function<void()> action);
    // Runs every registrar not yet run, in registration order.
    static void RunAll();
};

} // namespace engine
