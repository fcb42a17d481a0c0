# Thin wrapper around CMake. `make run` and `make test` install what they need.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_OPTS ?= -DKT_WERROR=ON

.PHONY: all deps build test test-main test-sanitize test-fuzz fuzz fuzz-build run bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_OPTS)
	cmake --build $(BUILD) -j $(JOBS)

test: test-main test-sanitize test-fuzz

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

# Library and simulator once more under AddressSanitizer and UBSan.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_OPTS) -DKT_SANITIZE=ON -DKT_BUILD_DEMO=OFF -DKT_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 4

# libFuzzer harnesses (fuzz/), built with clang under ASan and UBSan.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_OPTS) -DKT_FUZZ=ON -DKT_BUILD_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each harness for a few seconds over its corpus: a fault found once fails the tests.
test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -L fuzz

# Each harness for FUZZ_SECONDS (a minute); new inputs land in $(FUZZ_BUILD)/fuzz/scratch/.
fuzz: fuzz-build
	KT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) --output-on-failure -L fuzz \
	  --timeout $$(( $(FUZZ_SECONDS) + 120 ))

run: build
	@scripts/run-demo $(BUILD)

bench: build
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
