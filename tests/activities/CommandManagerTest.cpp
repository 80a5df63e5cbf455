/*
 * Drives the undo history with small commands that leave a trace and checks what remains after
 * adding, undoing and redoing. Marks write to a picture and a call log owned by the fixture, so a
 * test can compare the visible result, the order of calls and the history's own index and count.
 * The index names the newest change in effect and is -1 when none is. Two tables feed the
 * parameterised tests: one of operation scripts with their outcome, one of steps whose command
 * throws and must leave the history as it was.
 */
#include "activities/commands/CommandManager.h"
#include "activities/commands/CommandGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using marivel::commands::Command;
using marivel::commands::CommandGroup;
using marivel::commands::CommandManager;

namespace {

// Appends its name to a shared picture on Do and takes it off on Undo; logs every call.
struct Mark : Command {
    Mark(std::string n, std::vector<std::string>& picture, std::vector<std::string>& calls)
        : name(std::move(n)), picture(picture), calls(calls) {}
    void Do() override {
        picture.push_back(name);
        calls.push_back("do " + name);
    }
    void Undo() override {
        EXPECT_FALSE(picture.empty());
        // Holds only if changes are undone strictly newest first; a wrong order fails here at
        // once, even when the final picture happens to look right.
        EXPECT_EQ(picture.back(), name) << "undo runs on the newest change in effect";
        picture.pop_back();
        calls.push_back("undo " + name);
    }
    std::string ToString() const override { return name; }
    std::string name;
    // These refer to the fixture's vectors, which are declared after its history and so are
    // destroyed before it. A Mark must therefore not touch them in a destructor.
    std::vector<std::string>& picture;
    std::vector<std::string>& calls;
};

class CommandManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<Command> Make(const std::string& name) {
        // Each call makes a new command, so two changes of the same name are still separate
        // history entries.
        return std::make_shared<Mark>(name, picture, calls);
    }
    void Add(const std::string& name) { history.AddAndRunCommand(Make(name)); }

    CommandManager history;
    std::vector<std::string> picture;
    std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

// A table of operation scripts: 'A'..'Z' adds a change of that name, 'u' undoes, 'r' redoes.
struct Script {
    const char* ops;
    Strings picture;
    int index;
    bool canUndo;
    bool canRedo;
};

// Joins the fixture's history and picture with GetParam(), so a script runs against a fresh
// history.
class CommandManagerScriptTest : public CommandManagerTest, public ::testing::WithParamInterface<Script> {};

TEST_P(CommandManagerScriptTest, FollowsTheScript) {
    const Script& s = GetParam();
    for (const char* op = s.ops; *op; ++op) {
        if (*op == 'u') {
            history.Undo();
        } else if (*op == 'r') {
            history.Redo();
        } else {
            // Any other character becomes a change of that name, which is why names in scripts
            // must not be 'u' or 'r'.
            Add(std::string(1, *op));
        }
        // Checked after each operation, not just at the end, so a bad index in the middle of a
        // script cannot be hidden by later steps.
        ASSERT_GE(history.CommandIndex(), -1);
        ASSERT_LT(history.CommandIndex(), history.Count());
    }
    EXPECT_EQ(picture, s.picture);
    EXPECT_EQ(history.CommandIndex(), s.index);
    EXPECT_EQ(history.CanUndo(), s.canUndo);
    EXPECT_EQ(history.CanRedo(), s.canRedo);
}

// ABCuuD traced: three changes put the index at 2, two undos bring it to 0 with only A in the
// picture, then D replaces B and C and lands at index 1, leaving nothing to redo.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CommandManagerScriptTest,
    ::testing::Values(Script{"", {}, -1, false, false},             // empty history
                      Script{"AB", {"A", "B"}, 1, true, false},     // do
                      Script{"ABu", {"A"}, 0, true, true},          // undo
                      Script{"ABuur", {"A"}, 0, true, true},        // undo all, redo one
                      Script{"ABuurr", {"A", "B"}, 1, true, false}, // redo back to the end
                      Script{"ABCuuD", {"A", "D"}, 1, true, false}, // new change drops the tail
                      Script{"ABuuC", {"C"}, 0, true, false},       // after undoing everything
                      Script{"Auu", {}, -1, false, true},           // undo beyond the start is refused
                      Script{"Arr", {"A"}, 0, true, false}));       // redo beyond the end is refused

TEST_F(CommandManagerTest, NewChangeAfterUndoLeavesOnlyTheNewTail) {
    Add("A");
    Add("B");
    Add("C");
    history.Undo();
    history.Undo();
    Add("D");
    // A and D remain; B and C were undone and went when D was added.
    EXPECT_EQ(history.Count(), 2);
    ASSERT_EQ(history.Commands().back()->ToString(), "D");
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(CommandManagerTest, KeepsAtMost256AndTheOldestStaysInEffect) {
    // One change more than fits, c0 up to c followed by MaxHistorySize, so exactly one has to
    // leave.
    for (int i = 0; i < CommandManager::MaxHistorySize + 1; ++i) {
        Add("c" + std::to_string(i));
    }
    EXPECT_EQ(history.Count(), CommandManager::MaxHistorySize);
    EXPECT_EQ(history.CommandIndex(), CommandManager::MaxHistorySize - 1);
    EXPECT_EQ(history.Commands().front()->ToString(), "c1") << "the first change left the history";

    int undos = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undos;
    }
    // The undo count shows that all the kept changes can be taken back and that c0 no longer can.
    EXPECT_EQ(undos, CommandManager::MaxHistorySize);
    EXPECT_EQ(history.CommandIndex(), -1);
    EXPECT_EQ(picture, Strings{"c0"}) << "the dropped change stays in the picture";

    // Redo everything and add one more: still capped, the next oldest leaves.
    while (history.CanRedo()) {
        history.Redo();
    }
    Add("last");
    EXPECT_EQ(history.Count(), CommandManager::MaxHistorySize);
    EXPECT_EQ(history.Commands().front()->ToString(), "c2");
    // MaxHistorySize + 1 changes from the loop plus "last". Leaving the history does not undo a
    // change, so c0 and c1 still count in the picture.
    EXPECT_EQ(picture.size(), static_cast<size_t>(CommandManager::MaxHistorySize + 2));
}

TEST_F(CommandManagerTest, EventFollowsEveryChangeAndSeesTheHistoryAfterIt) {
    std::vector<std::pair<int, int>> seen; // (index, count) at each event
    // Reads the history from inside the handler, so an event raised before the index and list are
    // updated would record the old numbers.
    history.EventUpdateCommandList.Subscribe(
        [&] { seen.emplace_back(history.CommandIndex(), history.Count()); });
    Add("A");
    Add("B");
    history.Undo();
    history.Redo();
    history.Redo(); // refused: no event
    // Five calls but four entries. Undo and redo move only the index, so the count stays at 2.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {0, 2}, {1, 2}}));
}

TEST_F(CommandManagerTest, CommandIsInTheHistoryBeforeItsDoRuns) {
    struct Probe : Command {
        explicit Probe(CommandManager& h) : history(h) {}
        // Takes the count while AddAndRunCommand is still running; 0 would mean the command is
        // stored only after its Do.
        void Do() override { countDuringDo = history.Count(); }
        void Undo() override {}
        CommandManager& history;
        // Stays -1 if Do is not run at all, which tells that case from an empty history.
        int countDuringDo = -1;
    };
    auto probe = std::make_shared<Probe>(history);
    history.AddAndRunCommand(probe);
    EXPECT_EQ(probe->countDuringDo, 1);
}

TEST_F(CommandManagerTest, ChangeWhoseDoFailsIsNotKeptForUndo) {
    struct Failing : Command {
        void Do() override { throw std::runtime_error("no picture"); }
        // Reports a failure if the history kept the command and the Undo at the end reaches it
        // instead of A.
        void Undo() override { ADD_FAILURE() << "a change that never happened is undone"; }
    };
    Add("A");
    int events = 0;
    // Subscribed after A was added, so the counter sees only the failing call.
    history.EventUpdateCommandList.Subscribe([&] { ++events; });
    EXPECT_THROW(history.AddAndRunCommand(std::make_shared<Failing>()), std::runtime_error);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.CommandIndex(), 0);
    EXPECT_EQ(events, 0);
    history.Undo();
    EXPECT_TRUE(picture.empty());
}

TEST_F(CommandManagerTest, GroupUndoesInReverseAndRedoesInOrder) {
    // The group is a single history step, so one Undo and one Redo cover all three changes.
    auto group = std::make_shared<CommandGroup>(
        std::vector<std::shared_ptr<Command>>{Make("A"), Make("B"), Make("C")});
    history.AddAndRunCommand(group);
    history.Undo();
    history.Redo();
    EXPECT_EQ(calls, (Strings{"do A", "do B", "do C", "undo C", "undo B", "undo A", "do A", "do B", "do C"}));
    EXPECT_EQ(group->ToString(), "A\nB\nC\n");
}

TEST_F(CommandManagerTest, DisposeEmptiesTheHistory) {
    Add("A");
    history.Dispose();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

} // namespace

// A failing step leaves the history exactly as it was before the call: the redo tail and the
// oldest command at the cap come back, the index stays, no event is raised and the error reaches
// the caller.
struct FailureCase {
    const char* label;
    int changes;      // changes made first
    // Come on top of the undo that the "redo" set-up makes itself.
    int undos;        // then undone
    const char* step; // "add", "redo" or "undo" with a failing command
};

class CommandManagerFailureTest : public CommandManagerTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommandManagerFailureTest, HistoryIsUnchangedAfterAFailingStep) {
    struct Failing : Command {
        // The flags can be changed after construction: a command that is to fail in Redo or Undo
        // must first get into the history with a Do that works.
        Failing(bool failDo, bool failUndo) : failDo(failDo), failUndo(failUndo) {}
        void Do() override {
            if (failDo) {
                throw std::runtime_error("no picture");
            }
        }
        void Undo() override {
            if (failUndo) {
                throw std::runtime_error("no picture");
            }
        }
        bool failDo, failUndo;
    };
    const FailureCase& c = GetParam();
    std::string step = c.step;
    if (step == "add") {
        for (int i = 0; i < c.changes; ++i) {
            Add("c" + std::to_string(i));
        }
    } else {
        // The failing command is the newest change; redo needs it undone first.
        for (int i = 0; i < c.changes - 1; ++i) {
            Add("c" + std::to_string(i));
        }
        // Added while it still works, then made to fail.
        auto command = std::make_shared<Failing>(false, false);
        history.AddAndRunCommand(command);
        if (step == "redo") {
            history.Undo();
            command->failDo = true;
        } else {
            command->failUndo = true;
        }
    }
    for (int i = 0; i < c.undos; ++i) {
        history.Undo();
    }
    // auto makes a copy here, so the list is compared with its earlier state and not with itself.
    // Comparing shared pointers also shows that they are the same command objects, not equal
    // replacements.
    auto commandsBefore = history.Commands();
    int indexBefore = history.CommandIndex();
    bool canRedoBefore = history.CanRedo();
    int events = 0;
    history.EventUpdateCommandList.Subscribe([&] { ++events; });

    if (step == "add") {
        EXPECT_THROW(history.AddAndRunCommand(std::make_shared<Failing>(true, false)), std::runtime_error);
    } else if (step == "redo") {
        EXPECT_THROW(history.Redo(), std::runtime_error);
    } else {
        EXPECT_THROW(history.Undo(), std::runtime_error);
    }
    EXPECT_EQ(history.Commands(), commandsBefore);
    EXPECT_EQ(history.CommandIndex(), indexBefore);
    EXPECT_EQ(history.CanRedo(), canRedoBefore) << "the bar's redo button must stay true to the history";
    EXPECT_EQ(events, 0);
}

// The add cases cover what an add would discard: a redo tail of two, the oldest command of a full
// history, and a tail of one when the list is full but its last change is undone.
INSTANTIATE_TEST_SUITE_P(Steps, CommandManagerFailureTest,
                         ::testing::Values(FailureCase{"add after two undos keeps the redo tail", 4, 2,
                                                       "add"},
                                           FailureCase{"add at the cap keeps the oldest",
                                                       CommandManager::MaxHistorySize, 0, "add"},
                                           FailureCase{"add at the cap after an undo keeps the tail",
                                                       CommandManager::MaxHistorySize, 1, "add"},
                                           FailureCase{"redo keeps the index", 3, 0, "redo"},
                                           FailureCase{"undo keeps the index", 3, 0, "undo"}));
