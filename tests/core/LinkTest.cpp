/*
 * Tests the Link template, which hands out a usable service even before a real one is installed.
 * Until Use is called, Get gives the form made by the interface's MakeNotBuilt, which records the
 * call in NotBuilt and returns an empty result. Installed services and recorded calls are global,
 * so the fixture clears both before and after each test.
 */
#include "core/registry/Link.h"
#include "core/registry/LinkRegistry.h"
#include "core/registry/NotBuilt.h"

#include <gtest/gtest.h>

namespace marivel {
namespace {

struct IGreeter : LinkInterface {
    virtual std::string Greet(const std::string& name) = 0;
    // Only declared here, because its body creates a NotBuiltGreeter, which derives from this
    // interface and is not complete until further down.
    static std::shared_ptr<IGreeter> MakeNotBuilt();
};

struct NotBuiltGreeter : IGreeter {
    bool IsNotBuilt() const override { return true; }
    std::string Greet(const std::string& name) override {
        NotBuilt::Record("Greeter.Greet(" + name + ")");
        return {};
    }
};

std::shared_ptr<IGreeter> IGreeter::MakeNotBuilt() {
    return std::make_shared<NotBuiltGreeter>();
}

struct RealGreeter : IGreeter {
    std::string Greet(const std::string& name) override { return "hello " + name; }
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        LinkRegistry::ResetAll();
        NotBuilt::Clear();
    }
    void TearDown() override {
        LinkRegistry::ResetAll();
        NotBuilt::Clear();
    }
};

TEST_F(LinkTest, NotBuiltFormRecordsTheCallUntilTheRealServiceIsInstalled) {
    EXPECT_FALSE(Link<IGreeter>::IsInstalled());
    EXPECT_EQ(Link<IGreeter>::Get().Greet("Ana"), "");
    EXPECT_TRUE(NotBuilt::Contains("Greeter.Greet(Ana)"));

    Link<IGreeter>::Use(std::make_shared<RealGreeter>());
    EXPECT_TRUE(Link<IGreeter>::IsInstalled());
    EXPECT_EQ(Link<IGreeter>::Get().Greet("Ana"), "hello Ana");
    // Still one, from the first call: the real service answers without leaving a record.
    EXPECT_EQ(NotBuilt::Calls().size(), 1u);
}

// The pair runs in either order under --gtest_shuffle: whichever runs second must see the
// not-built form, because the fixture resets every link.
TEST_F(LinkTest, ChangesALink) {
    Link<IGreeter>::Use(std::make_shared<RealGreeter>());
    EXPECT_TRUE(Link<IGreeter>::IsInstalled());
}

TEST_F(LinkTest, SeesTheNotBuiltFormAfterAnotherTestChangedIt) {
    EXPECT_FALSE(Link<IGreeter>::IsInstalled());
}

} // namespace
} // namespace marivel
