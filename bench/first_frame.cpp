// The host's start: the time from starting quimbrel-sim to its first drawn frame (the `frame`
// command, the first of its script), next to the same program's `--help` (start to end: loading and
// static set-up alone). The two take turns in every iteration, so their ratio holds on a busy
// machine. The shot that follows the frame (`shot`: the frame drawn again and written as a PNG) is
// timed on its own: it is not part of the start.
//
// fresh_phone: a temporary home and the embedded demo server (the guide shows, keys are made).
// kept_home: a kept home that has seen the guide and stores a splash picture, against a
// stand-alone server (the demo server of this process).

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "client/app/AppPackage.h"
#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"
#include "kit/base/UserDefaults.h"
#include "kit/gfx/Image.h"
#include "server/DemoServer.h"

extern char** environ;

namespace {

const char* const kSalt = "benchsalt01234567890";
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::filesystem::path benchFolder() {
    static auto folder =
        std::filesystem::temp_directory_path() / ("quimbrel-first-frame-" + std::to_string(::getpid()));
    return folder;
}

// One run of the host: when its standard output said each of `marks`, counted from its start.
struct Run {
    std::vector<double> marksMs;  // one per mark, in order; missing when the run ended before it
    double endMs = 0;
};

// Starts the program with `arguments`, reads its output line by line and notes when a line
// begins with the next of `marks`; waits for its end.
Run runHost(const std::vector<std::string>& arguments, const std::vector<std::string>& marks) {
    std::vector<char*> argv{const_cast<char*>(QB_SIM_PROGRAM)};
    for (auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Run run;
    auto start = Clock::now();
    pid_t pid = 0;
    bool started = posix_spawn(&pid, QB_SIM_PROGRAM, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (!started) {
        ::close(out[0]);
        return {};
    }
    FILE* lines = ::fdopen(out[0], "r");
    char* line = nullptr;
    std::size_t capacity = 0;
    while (::getline(&line, &capacity, lines) > 0) {
        if (run.marksMs.size() < marks.size() && std::string(line).starts_with(marks[run.marksMs.size()]))
            run.marksMs.push_back(millisecondsBetween(start, Clock::now()));
    }
    std::free(line);
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.endMs = millisecondsBetween(start, Clock::now());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.marksMs.clear();
    return run;
}

std::string writeScript() {
    auto script = benchFolder() / "frame.txt";
    std::ofstream(script) << "frame\nshot " << (benchFolder() / "shot.png").string() << "\n";
    return script.string();
}

// Times the host started with `arguments` against `--help`, in turns.
void firstFrame(benchmark::State& state, const std::vector<std::string>& arguments) {
    auto script = writeScript();
    auto withScript = arguments;
    withScript.insert(withScript.end(), {"--script", script});
    // Once untimed: the program's pages in memory, a kept home's keys made.
    (void)runHost(withScript, {});
    double helpMs = 0, frameMs = 0, shotMs = 0;
    for (auto _ : state) {
        helpMs += runHost({"--help"}, {}).endMs;
        auto run = runHost(withScript, {"drew a ", "saved a "});
        if (run.marksMs.size() != 2) {
            state.SkipWithError("the host did not draw its frame and shot");
            return;
        }
        frameMs += run.marksMs[0];
        shotMs += run.marksMs[1] - run.marksMs[0];
    }
    double runs = double(state.iterations());
    state.counters["help_ms"] = helpMs / runs;
    state.counters["frame_ms"] = frameMs / runs;
    state.counters["shot_ms"] = shotMs / runs;
    state.counters["ratio_to_help"] = frameMs / helpMs;
}

void freshPhone(benchmark::State& state) {
    firstFrame(state, {});
}

demo::DemoServer& standAloneServer() {
    static demo::DemoServer instance([] {
        demo::DemoServerOptions options;
        options.salt = kSalt;
        return options;
    }());
    return instance;
}

// A home that has seen the guide, keeps the server's salt and stores a full-screen splash picture
// (the first guide picture, as the home page would have stored an advert).
bool prepareKeptHome(const std::filesystem::path& home) {
    kit::AppHome::setRoot(home);
    qb::AppPackage::configure();
    nlohmann::json settings = {{"sign_salt", kSalt}};
    if (!kit::FileManager::writeAtomically(kit::AppHome::preferences("settings.json"), settings.dump()).ok())
        return false;
    kit::UserDefaults::standard().reload();
    kit::UserDefaults::standard().setObject("IsShowGuidePage", true);
    auto picture = kit::Image::fromFile(kit::Bundle::main().pathForResource("1", "jpg"));
    return kit::UserDefaults::standard().synchronize().ok() && picture &&
           picture->writePNG(kit::AppHome::documents("BanerImage.png").string());
}

void keptHome(benchmark::State& state) {
    auto home = benchFolder() / "kept-home";
    if (!prepareKeptHome(home) || !standAloneServer().start().ok()) {
        state.SkipWithError("no kept home or no server");
        return;
    }
    firstFrame(state, {"--home", home.string(), "--server", standAloneServer().address()});
    standAloneServer().stop();
}

}  // namespace

// A start takes a tenth of a second or more: a fixed number of them per repetition.
BENCHMARK(freshPhone)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(keptHome)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::filesystem::create_directories(benchFolder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    return 0;
}
