#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "sim/Host.h"
#include "tests/sim/TestXDisplay.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// A pseudo-terminal: the host reads its terminal end as it reads the terminal a user starts it
// from; the test types into the other end. It echoes nothing, so that what the test reads is what
// the host printed.
struct PseudoTerminal {
    PseudoTerminal() {
        typing = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(typing, 0);
        EXPECT_EQ(grantpt(typing), 0);
        EXPECT_EQ(unlockpt(typing), 0);
        const char* name = ptsname(typing);
        terminal = name ? open(name, O_RDWR | O_NOCTTY) : -1;
        EXPECT_GE(terminal, 0);
        termios modes{};
        EXPECT_EQ(tcgetattr(terminal, &modes), 0);
        modes.c_lflag &= ~tcflag_t(ECHO);
        EXPECT_EQ(tcsetattr(terminal, TCSANOW, &modes), 0);
    }
    int typing = -1;    // the test's end
    int terminal = -1;  // the host's standard input
};

// Where the host's console is: a pipe that stays open like an idle terminal (its log lines, on
// standard error, apart or sent away), or a terminal that shows its output and its log lines
// together, as a user who starts it from a terminal sees them.
enum class Console { Pipe, QuietPipe, Terminal };

// The host as a program of its own, its prompt on a pipe that stays open like an idle terminal.
class HostProcess : public testing::Test {
protected:
    void SetUp() override { start({"--app", "GalleryAppDelegate"}); }
    // Starts the host with `arguments`, its console as `console` says.
    void start(const std::vector<std::string>& arguments, Console console = Console::Pipe) {
        int input[2], output[2];
        std::optional<PseudoTerminal> pseudo;
        if (console == Console::Terminal) {
            pseudo.emplace();
            input[0] = pseudo->terminal;
            input[1] = pseudo->typing;
        } else {
            ASSERT_EQ(pipe(input), 0);
        }
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        if (console == Console::QuietPipe)
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (console == Console::Terminal)
            posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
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
    // The test's environment without a display: a web page needs the host's private one, and a
    // window opens on SDL's invisible driver. With `xDisplay` set, both are on that X display.
    std::vector<char*> environment() {
        static std::string invisibleWindows = "SDL_VIDEODRIVER=dummy";
        std::vector<char*> kept;
        for (char** entry = environ; *entry; ++entry) {
            std::string_view text = *entry;
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
                !text.starts_with("SDL_VIDEODRIVER="))
                kept.push_back(*entry);
        }
        displayEntry = "DISPLAY=" + xDisplay;
        kept.push_back(xDisplay.empty() ? invisibleWindows.data() : displayEntry.data());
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
    std::string xDisplay;  // empty: no display
    std::string displayEntry;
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
    void SetUp() override { start({"--app", "AppDelegate"}, Console::QuietPipe); }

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

// How the window's X connection is closed from outside.
enum class Cut { ClientKilled, ServerEnded };

class HostWindowOnX : public HostProcess, public testing::WithParamInterface<Cut> {
protected:
    void SetUp() override {
        if (x.name().empty()) GTEST_SKIP() << "no Xvfb";
        xDisplay = x.name();
    }

    // Waits up to `seconds` for `done`.
    static bool within(double seconds, const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    }

    qbtest::TestXDisplay x;
    qbtest::TempFolder home{"quimbrel-window"};
};

// The window's connection closed from outside (a client cut it, as `xdotool windowkill` does; the X
// server ended): the host says so in one line and ends as when the window is closed, with status 0,
// its home kept and nothing of its own left running. The browser engine is up on the same display:
// its toolkit used to end the process on any lost connection, at once and without a word.
TEST_P(HostWindowOnX, EndsAsWhenTheWindowIsClosedAndSaysWhy) {
    auto phone = home / "phone";
    start({"--app", "GalleryAppDelegate", "--window", "--home", phone.string()});
    ASSERT_TRUE(readLine(120)) << "the host's first line";
    unsigned long window = 0;
    ASSERT_TRUE(within(60, [&] { return (window = x.windowTitled(sim::Host::appName())) != 0; }));
    std::vector<ProcessEntry> children;
    ASSERT_TRUE(within(60, [&] { return anyNamed(children = childrenOf(pid), "WebKit"); }));

    if (GetParam() == Cut::ClientKilled)
        x.cutClientOf(window);
    else
        x.end();
    std::string said;
    while (auto line = readLine(60)) {
        said += *line + "\n";
        if (line->find("connection") != std::string::npos) break;
    }
    auto status = exitStatus(60);
    ASSERT_TRUE(status) << "the host did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(said.find("quimbrel-sim: the display " + xDisplay +
                        " closed the host's connection (its X server ended, or a client cut it)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("the app's state kept in " + phone.string()), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(phone / "Library"));
    EXPECT_TRUE(within(10, [&] { return std::none_of(children.begin(), children.end(), running); }));
    for (const auto& child : children)
        EXPECT_FALSE(running(child)) << child.name << " " << child.pid << " outlived the host";
}

INSTANTIATE_TEST_SUITE_P(KilledAndEnded, HostWindowOnX, testing::Values(Cut::ClientKilled, Cut::ServerEnded),
                         [](const auto& info) {
                             return info.param == Cut::ClientKilled ? "ClientKilled" : "ServerEnded";
                         });

// The host started from a terminal, with its window and without: its terminal is its console in
// both, and shows the same lines.
class HostConsole : public HostProcess {
protected:
    void SetUp() override {}

    // The app from a fresh home, through the guide to a login code; answers what the terminal
    // showed after the host's first line (which names its server and home), up to `quit`, and the
    // host's exit status.
    std::pair<std::string, std::optional<int>> session(const std::vector<std::string>& mode) {
        qbtest::TempFolder home("quimbrel-console");
        std::vector<std::string> arguments = {"--app", "AppDelegate", "--home", (home / "phone").string()};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        start(arguments, Console::Terminal);
        EXPECT_TRUE(readLine(120)) << "the host's first line";
        std::string shown = readUntilPrompt(120);
        for (int page = 1; page < 4; ++page) shown += command("drag 300 300 20 300") + command("wait 1");
        for (const char* line : {"tap 立即体验", "idle", "tap 我的", "wait 1", "tap 请输入手机号",
                                 "type 13800138000", "tap 获取验证码", "idle", "erase 20", "back"})
            shown += command(line);
        std::string quit = "quit\n";
        EXPECT_EQ(write(terminal, quit.data(), quit.size()), ssize_t(quit.size()));
        // Up to the host's last line: a sanitizer may report after it.
        while (auto line = readLine(60)) {
            shown += *line + "\n";
            if (line->ends_with("bye")) break;
        }
        auto status = exitStatus(60);
        for (int* end : {&terminal, &screen}) {
            close(*end);
            *end = -1;
        }
        return {shown, status};
    }
};

// In the window, `quit` at the terminal ends the host as at the prompt, and the terminal shows the
// same lines in both: the commands' answers and the notices (one line per SMS code), no log lines.
TEST_F(HostConsole, TheWindowsTerminalTakesCommandsAndShowsWhatThePromptShows) {
    auto [prompt, promptStatus] = session({});
    auto [window, windowStatus] = session({"--window"});
    EXPECT_EQ(promptStatus, 0);
    EXPECT_EQ(windowStatus, 0) << "quit ends the window too";
    EXPECT_NE(window.find("bye"), std::string::npos) << window;

    // Times differ from run to run, and a notice comes when it comes (the SMS while the code is
    // asked for, or after): the answers are compared line by line with their numbers masked, without
    // their prompts and the notices.
    auto answers = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(std::regex_replace(text, std::regex("[0-9.]+"), "#"));
        for (std::string line; std::getline(in, line);) {
            while (line.starts_with("> ")) line.erase(0, 2);
            if (!line.empty() && !line.starts_with("短信 ")) lines.push_back(line);
        }
        return lines;
    };
    EXPECT_EQ(answers(window), answers(prompt));
    for (const auto& shown : {prompt, window}) {
        EXPECT_EQ(shown.find("map service network state"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("auth code for"), std::string::npos) << shown;
        std::regex smsLine("短信 13800138000: [0-9]+");
        auto lines =
            std::distance(std::sregex_iterator(shown.begin(), shown.end(), smsLine), std::sregex_iterator());
        EXPECT_EQ(lines, 1) << shown;
        EXPECT_NE(shown.find("deleted 11 of 20 characters"), std::string::npos) << shown;
    }
}

// The window outlives its console's input (a host started with nothing to read, from a desktop):
// only closing it or a signal ends it then.
TEST_F(HostConsole, TheWindowStaysWhenTheInputEnds) {
    qbtest::TempFolder home("quimbrel-console");
    start({"--app", "GalleryAppDelegate", "--window", "--home", (home / "phone").string()});
    ASSERT_TRUE(readLine(120));
    ASSERT_NE(readUntilPrompt(120).find("help lists the commands"), std::string::npos);
    close(terminal);
    terminal = -1;
    EXPECT_FALSE(exitStatus(2)) << "the window is still up";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(exitStatus(60), 128 + SIGTERM);
}

}  // namespace
