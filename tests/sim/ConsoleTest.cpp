#include <gtest/gtest.h>

#include <sstream>

#include "kit/base/RunLoop.h"
#include "sim/Console.h"

namespace {

// A driver stand-in: "fail" fails, "quit" quits, anything else succeeds; it records what ran.
struct ConsoleFixture : testing::Test {
    std::vector<std::string> ran;
    std::ostringstream out;
    sim::Console console{[this](const sim::Command& command) {
                             ran.push_back(command.name);
                             if (command.name == "fail") return sim::CommandResult::failed("it failed");
                             if (command.name == "quit") return sim::CommandResult{true, "bye", true};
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
    kit::RunLoop::main().reset();
    std::istringstream input("one\nfail\ntwo\n");
    // The loop keeps serving other work between commands.
    bool timerRan = false;
    kit::RunLoop::main().after(0, [&] { timerRan = true; });
    EXPECT_EQ(console.runPrompt(input), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "fail", "two"}));
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(out.str(), "> did one\n> error: it failed\n> did two\n> \n");
    kit::RunLoop::main().reset();
}

TEST_F(ConsoleFixture, PromptStopsAtQuit) {
    kit::RunLoop::main().reset();
    std::istringstream input("quit\nnever\n");
    EXPECT_EQ(console.runPrompt(input), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"quit"}));
    kit::RunLoop::main().reset();
}

}  // namespace
