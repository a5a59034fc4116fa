# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: run test bench fuzz deps build-release build-test clang tsan lint format-check clean

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release -DQB_BUILD_TESTS=OFF
	cmake --build --preset release -j $(JOBS) --target quimbrel-sim quimbrel-server

build-test: deps
	cmake --preset test -DQB_BUILD_BENCH=OFF
	cmake --build --preset test -j $(JOBS)

# The app in the host against the embedded demo server: a window when a display is there,
# the interactive prompt otherwise. `make run RUN_ARGS=--fresh` starts a new phone and server.
RUN_ARGS ?=
run: build-release
	scripts/run-sim $(RUN_ARGS)

# The suites spend much of their time waiting on the demo server, the host's processes and timers:
# one suite a core kept two cores 57 % busy. Two a core keep them busy and end the run sooner.
TEST_JOBS ?= $(shell echo $$(( 2 * $(JOBS) )))
test: build-test
	ctest --preset test -j $(TEST_JOBS)

# Every target built with clang, warnings as errors (no sanitizer, no debug info: a compile check), each
# source of the product on its own, so that one missing an include of the project or a library fails
# here. The standard headers and the JSON header come precompiled: parsed once for the build instead of once a
# source, they halve the step (it is the longest check of CI on two cores).
clang:
	@scripts/install-deps checks
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# The run loop's, HTTP client's and demo server's suites under ThreadSanitizer.
tsan:
	@scripts/install-deps checks
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# clang-tidy with the checks of .clang-tidy over every source of the product (client, kit, server, sim;
# not tests, tools or third-party code), in the lint preset's unity batches of 32; fails on any finding.
# Sources found clean before with the same headers and checks come from a cache (scripts/lint).
lint:
	@scripts/install-deps lint
	cmake --preset lint >/dev/null
	scripts/lint build/lint $(JOBS)

# Fails when a tracked C++ file is not as .clang-format has it (scripts/check-format --apply formats).
format-check:
	@scripts/install-deps checks
	scripts/check-format

bench: deps
	cmake --preset release -DQB_BUILD_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# The libFuzzer targets, each for FUZZ_SECONDS, from the seed corpus under fuzz/corpus. Not part of test.
FUZZ_SECONDS ?= 30
fuzz:
	@scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_SECONDS)

clean:
	rm -rf build
