#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// Reads the server's answers into the pages' JSON type. The answer is parsed by simdjson and its
// tree copied into an nlohmann::json, several times faster than nlohmann's own parser; what simdjson
// refuses (integers past 64 bits, which nlohmann reads as doubles, and every malformed body) is left
// to nlohmann's parser, so every body reads to the value and the failure it always did.
class JsonReader {
public:
    // The value of `bytes`, or a discarded value (is_discarded()) when they are not JSON or nest
    // deeper than `maxDepth` brackets: a hostile body can neither exhaust the stack nor stall the
    // main thread.
    static nlohmann::json parse(const std::string& bytes, int maxDepth);
};

}  // namespace qb
