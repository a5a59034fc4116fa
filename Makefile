# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: run test bench fuzz deps build-release build-test clean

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

test: build-test
	ctest --preset test -j $(JOBS)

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
