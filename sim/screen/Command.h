#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// One driver command line: its name, its words, and the text after the name as one argument
// (`tap Sign in`, `type "  two spaces"`: surrounding double quotes are dropped).
struct Command {
    std::string name;
    std::vector<std::string> words;
    std::string text;

    static Command parse(std::string_view line);
    bool isEmpty() const { return name.empty(); }
    // The words as numbers when there are exactly `count` of them and all are numbers.
    std::optional<std::vector<double>> numbers(std::size_t count) const;
};

// What a command did, as the one line the host prints for it.
struct CommandResult {
    bool ok = true;
    std::string message;
    bool quit = false;

    static CommandResult done(std::string message) { return {true, std::move(message), false}; }
    static CommandResult failed(std::string message) { return {false, std::move(message), false}; }
};

// A number as results write it: at most two decimals, no trailing zeros ("12.5", "3").
std::string formatNumber(double value);

}  // namespace sim
