#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The host as a program of its own, its prompt on a pipe that stays open like an idle terminal.
class HostProcess : public testing::Test {
protected:
    void SetUp() override { start({"--app", "GalleryAppDelegate"}); }
    // Starts the host with `arguments`; `quiet` sends its log lines (stderr) away.
    void start(const std::vector<std::string>& arguments, bool quiet = false) {
        int input[2], output[2];
        ASSERT_EQ(pipe(input), 0);
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int end : {input[0], input[1], output[0], output[1]})
            posix_spawn_file_actions_addclose(&actions, end);
        std::vector<std::string> words = {QB_SIM_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, QB_SIM_EXECUTABLE, &actions, nullptr, argv.data(), environment().data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        terminal = input[1];
        screen = output[0];
    }
    // The test's environment without a display: a web page needs the host's private one.
    std::vector<char*> environment() {
        std::vector<char*> kept;
        for (char** entry = environ; *entry; ++entry) {
            std::string_view text = *entry;
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))
                kept.push_back(*entry);
        }
        kept.push_back(nullptr);
        return kept;
    }
    void TearDown() override {
        if (pid > 0 && !exitStatus(0)) {
            kill(pid, SIGKILL);
            exitStatus(5);
        }
        if (terminal >= 0) close(terminal);
        if (screen >= 0) close(screen);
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
    // Sends a command line and answers what the host printed up to its next prompt.
    std::string command(const std::string& line, double seconds = 120) {
        std::string text = line + "\n";
        EXPECT_EQ(write(terminal, text.data(), text.size()), ssize_t(text.size()));
        return readUntilPrompt(seconds);
    }
    std::string readUntilPrompt(double seconds) {
        std::string answer;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!answer.ends_with("> ") && std::chrono::steady_clock::now() < end) {
            pollfd watched{screen, POLLIN, 0};
            if (poll(&watched, 1, 100) <= 0) continue;
            char c;
            if (read(screen, &c, 1) != 1) break;
            answer += c;
        }
        return answer;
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

// A process as /proc tells it: its parent and its start time (which tells a reused pid apart).
struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = 0;
    unsigned long long started = 0;
    std::string name;
};

std::optional<ProcessEntry> processEntry(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text)) return std::nullopt;
    // "pid (name) state ppid ..."; the name may hold spaces and parentheses: the last ")" ends it.
    auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    ProcessEntry entry;
    entry.pid = pid;
    entry.name = text.substr(open + 1, close - open - 1);
    std::istringstream rest(text.substr(close + 2));
    rest >> entry.state >> entry.parent;
    std::string field;
    for (int skipped = 0; skipped < 17; ++skipped) rest >> field;  // pgrp ... itrealvalue
    rest >> entry.started;
    return entry;
}

std::vector<ProcessEntry> childrenOf(pid_t parent) {
    std::vector<ProcessEntry> children;
    for (const auto& item : std::filesystem::directory_iterator("/proc")) {
        const std::string name = item.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        auto entry = processEntry(pid_t(std::stol(name)));
        if (entry && entry->parent == parent) children.push_back(*entry);
    }
    return children;
}

// Still running: the same process (same start) and not a zombie waiting for its new parent.
bool running(const ProcessEntry& process) {
    auto now = processEntry(process.pid);
    return now && now->started == process.started && now->state != 'Z';
}

bool anyNamed(const std::vector<ProcessEntry>& processes, std::string_view prefix) {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const ProcessEntry& p) { return p.name.starts_with(prefix); });
}

// How the host ends while it shows a web page.
enum class Ending { Quit, Killed };

class HostWithAWebPage : public HostProcess, public testing::WithParamInterface<Ending> {
protected:
    void SetUp() override { start({"--app", "AppDelegate"}, true); }

    // The guide, the login page the "me" tab asks for, and its agreement: a web page. Answers the
    // host's children once the page's display and browser processes are there.
    std::vector<ProcessEntry> showAWebPage() {
        EXPECT_NE(readUntilPrompt(120).find("help lists the commands"), std::string::npos);
        for (int page = 1; page < 4; ++page) {
            command("drag 300 300 20 300");
            command("wait 1");
        }
        for (const char* line : {"tap 立即体验", "idle", "tap 我的", "wait 1", "tap 服务协议"}) {
            std::string answer = command(line);
            EXPECT_EQ(answer.find("error"), std::string::npos) << line << ": " << answer;
        }
        std::vector<ProcessEntry> children;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            children = childrenOf(pid);
            if (anyNamed(children, "Xvfb") && anyNamed(children, "WebKit")) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return children;
    }
};

// The host's children (its private display, the browser's processes) end with it, however it ends:
// `quit` ends it at once with them, and a host killed outright leaves none behind.
TEST_P(HostWithAWebPage, LeavesNoChildBehind) {
    auto children = showAWebPage();
    ASSERT_TRUE(anyNamed(children, "Xvfb")) << "the web page needs the private display";
    ASSERT_TRUE(anyNamed(children, "WebKit")) << "the browser runs processes of its own";

    if (GetParam() == Ending::Quit) {
        std::string line = "quit\n";
        ASSERT_EQ(write(terminal, line.data(), line.size()), ssize_t(line.size()));
        // Generous for a sanitized host beside a full test run: a host that hangs never ends.
        auto status = exitStatus(30);
        ASSERT_TRUE(status) << "the host did not end after quit";
        EXPECT_EQ(*status, 0);
    } else {
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        ASSERT_TRUE(exitStatus(30));
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto anyRunning = [&] { return std::any_of(children.begin(), children.end(), running); };
    while (anyRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const auto& child : children)
        EXPECT_FALSE(running(child)) << child.name << " " << child.pid << " outlived the host";
}

INSTANTIATE_TEST_SUITE_P(QuitAndKill, HostWithAWebPage, testing::Values(Ending::Quit, Ending::Killed),
                         [](const auto& info) { return info.param == Ending::Quit ? "Quit" : "Killed"; });

}  // namespace
