#pragma once

namespace marivel {

// Adds the app's developer-console commands to the command table; a static registrar runs it
// once before the first scene. Commands already in the table are left as they are.
//   SetUILayoutType NAME|NUMBER   overrides the layout direction ("Ran successfully.")
//   GetUILayoutType               the current layout direction by name
//   SetLanguage NAME|NUMBER       switches the language (through the user data when present)
class ConsoleCommandAdder {
public:
    static void Initialize();
};

} // namespace marivel
