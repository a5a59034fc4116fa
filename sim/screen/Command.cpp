/*
 * Splits a driver line into a name and the rest. The rest is kept both as one text, with outer
 * double quotes dropped, and as whitespace-separated words. numbers() reads those words as
 * doubles, and formatNumber rounds output to hundredths. Blank lines and lines starting with '#'
 * give a command with no name, which isEmpty reports.
 */
#include "sim/screen/Command.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sim {

namespace {

std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string unquoted(std::string_view text) {
    // Quotes are dropped only when both ends have one, so a lone leading quote stays in the text.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

}  // namespace

Command Command::parse(std::string_view line) {
    Command command;
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return command;
    auto space = line.find_first_of(" \t");
    command.name = std::string(line.substr(0, space));
    if (space == std::string_view::npos) return command;
    std::string_view rest = trimmed(line.substr(space));
    command.text = unquoted(rest);
    // Words come from the rest with its quotes kept: `type "a b"` gives the words "a and b".
    std::istringstream words{std::string(rest)};
    for (std::string word; words >> word;) command.words.push_back(word);
    return command;
}

std::optional<std::vector<double>> Command::numbers(std::size_t count) const {
    if (words.size() != count) return std::nullopt;
    std::vector<double> values;
    for (const auto& word : words) {
        double value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be a number: "12px" fails the command rather than reading 12.
        if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

std::string formatNumber(double value) {
    std::ostringstream text;
    // 12.345 becomes round(1234.5) / 100 = 12.35, and 3.0 prints as "3".
    text << std::round(value * 100) / 100;
    return text.str();
}

}  // namespace sim
