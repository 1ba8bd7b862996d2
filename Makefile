# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) -- --no-print-directory

run: build
	@bash scripts/run.sh $(BUILD)/kestrapad

test: build
	@cd $(BUILD) && ctest --output-on-failure

bench: build
	@cmake --build $(BUILD) -j$(JOBS) --target kp_bench kp_open_bench kp_typing_bench
	@$(BUILD)/bench/kp_bench
	@$(BUILD)/bench/kp_open_bench
	@KP_BENCH_SINGLE_LINE=10 $(BUILD)/bench/kp_typing_bench

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
