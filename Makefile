# Thin wrapper around CMake. `make run` and `make test` install what they need.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_OPTS ?= -DKT_WERROR=ON

.PHONY: all deps build test test-main test-sanitize run bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_OPTS)
	cmake --build $(BUILD) -j $(JOBS)

test: test-main test-sanitize

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

# Library and simulator once more under AddressSanitizer and UBSan.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_OPTS) -DKT_SANITIZE=ON -DKT_BUILD_DEMO=OFF -DKT_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 4

run: build
	@scripts/run-demo $(BUILD)

bench: build
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
