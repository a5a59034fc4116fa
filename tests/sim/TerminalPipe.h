#pragma once

#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qbtest {

// A pipe standing for the terminal: what is written comes out of `input`. The writing end stays
// open until closeInput(), like a terminal nobody types into.
struct TerminalPipe {
    TerminalPipe() { EXPECT_EQ(pipe(ends), 0); }
    ~TerminalPipe() {
        close(ends[0]);
        closeInput();
    }
    void type(const std::string& text) {
        EXPECT_EQ(write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeInput() {
        if (ends[1] >= 0) close(ends[1]);
        ends[1] = -1;
    }
    int input() const { return ends[0]; }
    int ends[2] = {-1, -1};
};

}  // namespace qbtest
