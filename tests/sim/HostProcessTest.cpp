#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The host as a program of its own, its prompt on a pipe that stays open like an idle terminal.
class HostProcess : public testing::Test {
protected:
    void SetUp() override {
        int input[2], output[2];
        ASSERT_EQ(pipe(input), 0);
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        for (int end : {input[0], input[1], output[0], output[1]})
            posix_spawn_file_actions_addclose(&actions, end);
        std::vector<std::string> words = {QB_SIM_EXECUTABLE, "--app", "GalleryAppDelegate"};
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, QB_SIM_EXECUTABLE, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        terminal = input[1];
        screen = output[0];
    }
    void TearDown() override {
        if (pid > 0 && !exitStatus(0)) {
            kill(pid, SIGKILL);
            exitStatus(5);
        }
        close(terminal);
        close(screen);
    }

    // Output up to and including the next line end, waiting at most `seconds`.
    std::optional<std::string> readLine(double seconds) {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            pollfd watched{screen, POLLIN, 0};
            if (poll(&watched, 1, 100) <= 0) continue;
            char c;
            if (read(screen, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
        return std::nullopt;
    }
    // The exit status once the host has ended, waiting at most `seconds`.
    std::optional<int> exitStatus(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }

    pid_t pid = -1;
    int terminal = -1;
    int screen = -1;
};

class HostStopSignal : public HostProcess, public testing::WithParamInterface<int> {};

// The limits are generous: only a host that never starts or never ends should fail here, and a
// sanitized host starting beside a full test run can take half a minute.
TEST_P(HostStopSignal, EndsThePromptAndRemovesTheTemporaryHome) {
    auto first = readLine(120);
    ASSERT_TRUE(first);
    auto at = first->find(", home ");
    ASSERT_NE(at, std::string::npos) << *first;
    std::filesystem::path home = first->substr(at + 7);
    ASSERT_TRUE(std::filesystem::exists(home / "Library")) << home;

    ASSERT_EQ(kill(pid, GetParam()), 0);
    auto status = exitStatus(60);
    ASSERT_TRUE(status) << "the host did not end";
    EXPECT_EQ(*status, 128 + GetParam());
    EXPECT_FALSE(std::filesystem::exists(home)) << home << " was left behind";
}

INSTANTIATE_TEST_SUITE_P(CtrlCAndTerm, HostStopSignal, testing::Values(SIGINT, SIGTERM));

}  // namespace
