# Thin wrapper around CMake and its presets (CMakePresets.json, which also fixes the build
# directories below). `make run` and `make test` install what they need.
BUILD       = build
ASAN_BUILD  = build-asan
FUZZ_BUILD  = build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
# More cache options for every configure step, e.g. CMAKE_OPTS=-DKT_WERROR=OFF.
CMAKE_OPTS ?=
CONFIGURE   = cmake --preset default $(CMAKE_OPTS)
# What `make run` starts: the program (with the library) and the simulator.
RUN_TARGETS = rds-kt472m-zuv-izar kt47200m-sim
# Windows cross builds, one build tree per architecture (cmake/mingw-w64-<arch>.cmake).
WIN_BUILD   = build-windows
WIN_ARCHES ?= x86_64 i686
WIN_PREFIX  = $(CURDIR)/$(WIN_BUILD)/x86_64/wine-prefix

.PHONY: all deps build lint lint-changed check test test-main test-sanitize test-fuzz fuzz fuzz-build test-windows windows run package bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	$(CONFIGURE)
	cmake --build --preset default -j $(JOBS)

# clang-format on every tracked C/C++ file, clang-tidy on every source the build compiles.
lint: deps
	$(CONFIGURE)
	JOBS=$(JOBS) scripts/lint $(BUILD)

# The same, only on the C/C++ files changed since the branch left main (committed or not).
lint-changed: deps
	$(CONFIGURE)
	JOBS=$(JOBS) scripts/lint --changed main $(BUILD)

# The quick answer: the unit, integration and gui tests of the main build.
check: build
	ctest --preset check

test: test-main test-sanitize test-fuzz test-windows

test-main: build
	ctest --preset default

# Library and simulator once more under AddressSanitizer and UBSan.
test-sanitize: deps
	cmake --preset sanitizers $(CMAKE_OPTS)
	cmake --build --preset sanitizers -j $(JOBS)
	ctest --preset sanitizers

# libFuzzer harnesses (fuzz/), built with clang under ASan and UBSan.
fuzz-build: deps
	cmake --preset fuzz $(CMAKE_OPTS)
	cmake --build --preset fuzz -j $(JOBS)

# Each harness for a few seconds over its corpus: a fault found once fails the tests.
test-fuzz: fuzz-build
	ctest --preset fuzz

# Each harness for FUZZ_SECONDS (a minute); new inputs land in $(FUZZ_BUILD)/fuzz/scratch/.
fuzz: fuzz-build
	KT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz --timeout $$(( $(FUZZ_SECONDS) + 120 ))

# The DLL, its import library, .def file and header in $(WIN_BUILD)/<arch>/dist.
windows: deps
	@for arch in $(WIN_ARCHES); do \
	  cmake --preset windows-$$arch $(CMAKE_OPTS) && \
	  cmake --build --preset windows-$$arch -j $(JOBS) --target rds_kt47200m && \
	  cmake --install $(WIN_BUILD)/$$arch --strip || exit 1; \
	done

# The DLL's tables for every architecture; the 64-bit programs under Wine
# against the Linux simulator (no 32-bit Wine here). The Wine server is stopped
# at the end, also after a failure.
test-windows: build windows
	cmake --preset windows-x86_64 $(CMAKE_OPTS) -DKT_SIMULATOR=$(CURDIR)/$(BUILD)/simulator/kt47200m-sim
	cmake --build --preset windows-x86_64 -j $(JOBS)
	@status=0; \
	for arch in $(WIN_ARCHES); do \
	  ctest --preset windows-$$arch || status=1; \
	done; \
	WINEPREFIX=$(WIN_PREFIX) library/tests/windows/stop-wine || true; \
	exit $$status

# Without a display there is nothing to run: say so before installing or building.
run:
	@scripts/run-demo --check-display $(BUILD)
	@scripts/install-deps
	$(CONFIGURE)
	cmake --build --preset default -j $(JOBS) --target $(RUN_TARGETS)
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
