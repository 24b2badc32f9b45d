# Quick start: `make run` and `make test`. Every target installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench bench-batch clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-window $(BUILD_DIR)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# make bench BENCH_ARGS="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
bench: build
	@$(BUILD_DIR)/bin/tavrel-bench $(BENCH_ARGS)

# Batch fitting over 10,000 generated files: 1 vs 2 jobs, one process per file, peak memory.
bench-batch: build
	@bench/batch.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)
