# Thin wrapper around CMake. `make run` and `make test` install what they need.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_OPTS ?= -DKT_WERROR=ON
CONFIGURE   = cmake -S . -B $(BUILD) $(CMAKE_OPTS)
# What `make run` starts: the program (with the library) and the simulator.
RUN_TARGETS = rds-kt472m-zuv-izar kt47200m-sim
# Windows cross builds, one build tree per architecture (cmake/mingw-w64-<arch>.cmake).
WIN_BUILD  ?= build-windows
WIN_ARCHES ?= x86_64 i686
WIN_PREFIX  = $(CURDIR)/$(WIN_BUILD)/x86_64/wine-prefix

.PHONY: all deps build lint test test-main test-sanitize test-fuzz fuzz fuzz-build test-windows windows run package bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# clang-format on every tracked C/C++ file, clang-tidy on every source the build compiles.
lint: deps
	$(CONFIGURE)
	JOBS=$(JOBS) scripts/lint $(BUILD)

test: test-main test-sanitize test-fuzz test-windows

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
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -L fuzz --timeout 120

# Each harness for FUZZ_SECONDS (a minute); new inputs land in $(FUZZ_BUILD)/fuzz/scratch/.
fuzz: fuzz-build
	KT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) --output-on-failure -L fuzz \
	  --timeout $$(( $(FUZZ_SECONDS) + 120 ))

# The DLL, its import library, .def file and header in $(WIN_BUILD)/<arch>/dist.
windows: deps
	@for arch in $(WIN_ARCHES); do \
	  cmake -S . -B $(WIN_BUILD)/$$arch --toolchain cmake/mingw-w64-$$arch.cmake $(CMAKE_OPTS) \
	    -DCMAKE_INSTALL_PREFIX=$(CURDIR)/$(WIN_BUILD)/$$arch/dist && \
	  cmake --build $(WIN_BUILD)/$$arch -j $(JOBS) --target rds_kt47200m && \
	  cmake --install $(WIN_BUILD)/$$arch --strip || exit 1; \
	done

# The DLL's tables for every architecture; the 64-bit programs under Wine
# against the Linux simulator (no 32-bit Wine here). The Wine server is stopped
# at the end, also after a failure.
test-windows: build windows
	cmake -S . -B $(WIN_BUILD)/x86_64 -DKT_SIMULATOR=$(CURDIR)/$(BUILD)/simulator/kt47200m-sim
	cmake --build $(WIN_BUILD)/x86_64 -j $(JOBS)
	@status=0; \
	for arch in $(WIN_ARCHES); do \
	  ctest --test-dir $(WIN_BUILD)/$$arch --output-on-failure -j 4 || status=1; \
	done; \
	WINEPREFIX=$(WIN_PREFIX) library/tests/windows/stop-wine || true; \
	exit $$status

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
	packaging/tests/debs_lintian.sh $(BUILD)/packages

bench: build
	@scripts/run-bench $(BUILD)

clean:
	-WINEPREFIX=$(WIN_PREFIX) library/tests/windows/stop-wine
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD)
