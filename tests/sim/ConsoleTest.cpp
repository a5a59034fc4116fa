#include "sim/Console.h"

#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "tests/sim/TerminalPipe.h"

namespace {

// Said once when the prompt starts.
const std::string kGreeting = "help lists the commands, quit ends the host\n";

// A driver stand-in: "fail" fails, "quit" quits, "end" stops the main loop as an app that ends
// itself does, anything else succeeds; it records what ran.
struct ConsoleFixture : testing::Test {
    void SetUp() override { kit::RunLoop::main().reset(); }
    void TearDown() override { kit::RunLoop::main().reset(); }

    std::vector<std::string> ran;
    std::ostringstream out;
    sim::Console console{[this](const sim::Command& command) {
                             ran.push_back(command.name);
                             if (command.name == "fail") return sim::CommandResult::failed("it failed");
                             if (command.name == "quit") return sim::CommandResult{true, "bye", true};
                             if (command.name == "end") kit::RunLoop::main().quit();
                             return sim::CommandResult::done("did " + command.name);
                         },
                         out};
};

TEST_F(ConsoleFixture, ScriptStopsAtFirstFailureAndNamesTheLine) {
    std::istringstream script("one\n\n# note\nfail\nthree\n");
    EXPECT_EQ(console.runScript(script, "s.txt"), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "fail"}));
    EXPECT_EQ(out.str(), "did one\nerror: it failed\ns.txt:4: stopped at: fail\n");
}

TEST_F(ConsoleFixture, ScriptEndsCleanlyAtQuitOrEndOfInput) {
    std::istringstream withQuit("one\nquit\nthree\n");
    EXPECT_EQ(console.runScript(withQuit, "s"), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "quit"}));

    std::istringstream noNewlineAtEnd("two");
    EXPECT_EQ(console.runScript(noNewlineAtEnd, "s"), 0);
    EXPECT_EQ(ran.back(), "two");
}

TEST_F(ConsoleFixture, PromptRunsLinesOnTheMainLoopUntilEndOfInput) {
    qbtest::TerminalPipe terminal;
    terminal.type("one\r\nfail\ntwo");
    terminal.closeInput();
    // The loop keeps serving other work between commands.
    bool timerRan = false;
    kit::RunLoop::main().after(0, [&] { timerRan = true; });
    EXPECT_EQ(console.runPrompt(terminal.input()), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "fail", "two"}));
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(out.str(), kGreeting + "> did one\n> error: it failed\n> did two\n> \n");
}

TEST_F(ConsoleFixture, PromptStopsAtQuit) {
    qbtest::TerminalPipe terminal;
    terminal.type("quit\nnever\n");
    EXPECT_EQ(console.runPrompt(terminal.input()), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(out.str(), kGreeting + "> bye\n");
}

// The app ends itself (the loop stops) while the terminal stays open: the prompt must not wait for
// a line nobody types, and lines already typed never run.
TEST_F(ConsoleFixture, PromptEndsWhenTheLoopStopsWithInputStillOpen) {
    qbtest::TerminalPipe terminal;
    terminal.type("one\nend\n");
    EXPECT_EQ(console.runPrompt(terminal.input()), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "end"}));

    // A line typed after the end stays unread, and a task left on the loop does nothing.
    terminal.type("late\n");
    kit::RunLoop::main().runPending();
    EXPECT_EQ(ran.back(), "end");
}

TEST_F(ConsoleFixture, StopEndsAWaitingPromptAndAScript) {
    qbtest::TerminalPipe terminal;
    kit::RunLoop::main().after(0, [&] { console.stop(); });
    EXPECT_EQ(console.runPrompt(terminal.input()), 0);
    EXPECT_TRUE(ran.empty());

    std::istringstream script("one\n");
    EXPECT_EQ(console.runScript(script, "s"), 0);
    EXPECT_TRUE(ran.empty()) << "a stopped console runs no more lines";
}

// A program that drives the prompt reads each answer up to the next prompt: a line nobody asked
// for (the SMS code) must come without a prompt of its own, or every later answer is read one step
// late. It starts a line of its own, also over a waiting prompt.
TEST_F(ConsoleFixture, NoticesComeOnALineOfTheirOwnWithoutAPrompt) {
    console.notice("短信 13800138000: 6734");
    EXPECT_EQ(out.str(), "短信 13800138000: 6734\n");

    qbtest::TerminalPipe terminal;
    out.str("");
    terminal.type("one\n");
    kit::RunLoop::main().after(0.05, [&] { console.notice("短信 13800138000: 1234"); });
    kit::RunLoop::main().after(0.1, [&] { terminal.type("two\n"); });
    kit::RunLoop::main().after(0.15, [&] { terminal.closeInput(); });
    EXPECT_EQ(console.runPrompt(terminal.input()), 0);
    // One prompt per command read: the notice and the second answer lie between the second prompt
    // and the third.
    EXPECT_EQ(out.str(), kGreeting + "> did one\n> \n短信 13800138000: 1234\ndid two\n> \n");
}

}  // namespace
