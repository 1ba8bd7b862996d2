# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60

.PHONY: run test build deps bench format clean fuzz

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
	@cmake --build $(BUILD) -j$(JOBS) --target kp_bench kp_open_bench
	@$(BUILD)/bench/kp_bench
	@$(BUILD)/bench/kp_open_bench

# Every fuzz target for SECONDS seconds, one after the other (clang and libFuzzer).
fuzz:
	@bash scripts/install-deps.sh fuzz
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_FUZZING=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers -- --no-print-directory
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(SECONDS)

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
