/*
 * Times kit::measureText over ten thousand generated strings that mix Chinese with Latin words,
 * prices and numbers, first on one line and then wrapped in a 120-point width. Each benchmark
 * builds its texts and a 14-point system font before the timed loop, so only the measuring is
 * timed. Throughput is reported as texts measured.
 */
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kit/gfx/Font.h"

namespace {

// Shop names, goods and prices as the app shows them: Chinese with Latin words and numbers.
std::vector<std::string> mixedTexts(std::size_t count) {
    const char* pieces[] = {"乐檬",    "零食", "薯片",     "Lemon",     "snack",   " ",    "满99元包邮",
                            "￥19.90", "，",   "新品",     "Chocolate", "cookies", "2026", "限时特价",
                            "(",       ")",    "买二送一", "…",         "shop",    "店"};
    // The fixed seed gives every run the same texts, so times compare across runs and machines.
    std::mt19937 random(42);
    // Each text joins 3 to 24 pieces drawn with repeats, e.g. 3 pieces could give "薯片snack薯片".
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(3, 24);
    std::vector<std::string> texts(count);
    for (auto& text : texts)
        for (std::size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    return texts;
}

void measureOneLine(benchmark::State& state) {
    auto texts = mixedTexts(10000);
    kit::Font font = kit::Font::systemFont(14);
    for (auto _ : state)
        for (auto& text : texts) benchmark::DoNotOptimize(kit::measureText(text, font, {}));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void measureWrapped(benchmark::State& state) {
    auto texts = mixedTexts(10000);
    kit::Font font = kit::Font::systemFont(14);
    kit::TextLayoutOptions options;
    options.maxWidth = 120;
    options.numberOfLines = static_cast<int>(state.range(0));
    // Argument 0 means no line limit, so words wrap over as many lines as needed; argument 2 keeps
    // two lines and cuts the tail.
    options.lineBreak =
        options.numberOfLines ? kit::LineBreakMode::TruncateTail : kit::LineBreakMode::WordWrap;
    for (auto _ : state)
        for (auto& text : texts) benchmark::DoNotOptimize(kit::measureText(text, font, options));
    // One item is one text, so items per second count texts measured.
    state.SetItemsProcessed(state.iterations() * texts.size());
}

}  // namespace

BENCHMARK(measureOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(measureWrapped)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
