# Thin wrapper around CMake. `make run` and `make test` install what they need.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_OPTS ?= -DKT_WERROR=ON
CONFIGURE   = cmake -S . -B $(BUILD) $(CMAKE_OPTS)
# What `make run` starts: the program (with the library) and the simulator.
RUN_TARGETS = rds-kt472m-zuv-izar kt47200m-sim

.PHONY: all deps build test test-main test-sanitize run package bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test: test-main test-sanitize

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

# Library and simulator once more under AddressSanitizer and UBSan.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_OPTS) -DKT_SANITIZE=ON -DKT_BUILD_DEMO=OFF -DKT_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 4

# Without a display there is nothing to run: say so before installing or building.
run:
	@scripts/run-demo --check-display $(BUILD)
	@scripts/install-deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@scripts/run-demo $(BUILD)

# Debian packages in $(BUILD)/packages, from the build above, checked with lintian.
package: build
	@scripts/build-packages $(BUILD)
	lintian --display-info $(BUILD)/packages/*.deb

bench: build
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
