# Quick start: `make run` and `make test`. Every target installs what is missing first: the
# tier of scripts/install-deps it needs (build unless named below; with several goals, the
# tiers of all of them), before CMake configures, since CMake looks for some tools then.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(shell cat fuzz/targets.txt)

.PHONY: all deps build run check test package bench bench-startup bench-batch attacks report-example clean
.PHONY: test-suite test-tsan test-sanitize fuzz-build test-fuzz-replay fuzz lint windows
.PHONY: test-windows

all: build

deps_tier.package := package
deps_tier.windows := windows
deps_tier.test-windows := windows
deps_tier.test := test
deps_tier.test-suite := test
deps_tier.fuzz-build := test
deps_tier.test-fuzz-replay := test
deps_tier.fuzz := test
deps_tier.lint := test
deps_tier.bench-batch := all
deps_tier.attacks := test
DEPS_TIERS ?= $(sort $(foreach goal,$(or $(MAKECMDGOALS),all),$(or $(deps_tier.$(goal)),build)))

deps:
	@scripts/install-deps $(DEPS_TIERS)

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-window $(BUILD_DIR)

# The quick loop while working: the tests of every module (the platform layer, the engine,
# the workbook reader, tavrel-fit, the window, the PDF report, the workbench and the manual's
# tool), without the whole-program checks of tests/system, the sanitizers, the Windows stage
# or the linters. One area alone: ctest --test-dir build -L fit
check: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) \
	  -L '^(layout|platform|inputs|fit|workbook|series|outputs|outputs_qt|cli|ui|workbench|tools)$$' -LE '^system$$'

# Everything, stage by stage (scripts/test-stages): the build, the suite, ThreadSanitizer,
# the sanitizers, the fuzz replay, Windows and lint, each with its wall time at the end, and
# a check that nothing was written into the home or left in /tmp. Some stages alone, by
# their targets: make test STAGES="build test-suite"
test: deps
	@scripts/test-stages

# Every test of the build through CTest, the whole-program checks and the package's among them.
test-suite: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The tests of threaded code (label threads) in a build of their own under ThreadSanitizer,
# in build-tsan/.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

# The Debian package build/tavrel_<version>_amd64.deb, made by CPack from the Release build.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# The engine, tavrel-fit and their tests under AddressSanitizer and UBSan, in build-asan/.
test-sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# The committed corpora, each input once through the libFuzzer build (the normal and the
# sanitizer suites replay them too, without libFuzzer).
test-fuzz-replay: fuzz-build
	@mkdir -p build-fuzz/tmp
	@for target in $(FUZZ_TARGETS); do \
	  TMPDIR=$(CURDIR)/build-fuzz/tmp build-fuzz/bin/fuzz_$$target -runs=0 \
	    $(CURDIR)/fuzz/corpus/$$target >build-fuzz/replay-$$target.log 2>&1 \
	  || { tail -40 build-fuzz/replay-$$target.log; exit 1; }; \
	done
	@echo "fuzz corpora replayed: $(FUZZ_TARGETS)"

# make fuzz FUZZ_SECONDS=600: explore each target, then merge new finds into fuzz/corpus/.
fuzz: fuzz-build
	@scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# clang-tidy and cppcheck over the project's own code; fails on any finding.
lint: build
	@JOBS=$(JOBS) scripts/lint $(BUILD_DIR)

# build-windows/tavrel-<version>-windows-x64.zip, built with mingw-w64; Qt for Windows comes
# from ../shared/qt6-windows/qt, or is built once into a cache folder (about an hour).
windows: build
	@NATIVE_BUILD=$(BUILD_DIR) JOBS=$(JOBS) scripts/build-windows --package

# The engine and command-line tests under wine, tavrel-fit.exe against the Linux build byte
# for byte, and tavrel.exe from the zip under wine and Xvfb when Qt for Windows is at hand.
test-windows: build
	@NATIVE_BUILD=$(BUILD_DIR) JOBS=$(JOBS) scripts/test-windows

# make bench BENCH_ARGS="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
# The workbench's refit and repaint and its opening of a long table follow, where the build
# has the windows.
bench: build
	@$(BUILD_DIR)/bin/tavrel-bench $(BENCH_ARGS)
	@if [ -x $(BUILD_DIR)/bin/tavrel-workbench-bench ]; then \
	  $(BUILD_DIR)/bin/tavrel-workbench-bench $(BENCH_ARGS); fi

# One tavrel-fit process against a program that only reads the file: time, memory, libraries.
bench-startup: build
	@bench/startup.sh $(BUILD_DIR)

# Batch fitting over 10,000 generated files: 1 vs 2 jobs, one process per file, peak memory.
bench-batch: build
	@bench/batch.sh $(BUILD_DIR)

# The reports of the batch example and of the lab series into build/report-example/.
report-example: build
	@scripts/report-example $(BUILD_DIR)

# The attacks on tavrel-fit's files, as root on Linux (about 15 minutes): docs/reliability.md.
attacks: build
	@bench/file_attacks.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)
