#pragma once

namespace kit {

// A container's elements from the last to the first, for a range-based loop:
// `for (auto& window : kit::reversed(windows))`. (The standard library's reverse view does not
// build under the clang the project also builds with.)
template <typename Container>
struct Reversed {
    Container& container;
    auto begin() const { return container.rbegin(); }
    auto end() const { return container.rend(); }
};

template <typename Container>
Reversed<Container> reversed(Container& container) {
    return {container};
}

// Not over a temporary, which would be gone before the loop runs.
template <typename Container>
void reversed(const Container&&) = delete;

}  // namespace kit
