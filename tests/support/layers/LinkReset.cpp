// Linked into every test program above the engine: each test starts and ends with every link
// of the registry in its not-built form and no recorded not-built call, so no test sees what
// another installed, in whatever order they run.
#include "core/registry/LinkRegistry.h"
#include "core/registry/NotBuilt.h"

#include <gtest/gtest.h>

namespace {

class LinkReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const testing::TestInfo&) override { Reset(); }
    static void Reset() {
        marivel::LinkRegistry::ResetAll();
        marivel::NotBuilt::Clear();
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LinkReset);
    return true;
}();

} // namespace
