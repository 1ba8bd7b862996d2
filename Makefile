# The two set-up commands: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# Warnings are errors in CI (which sets CI=true) and whenever WERROR=ON is given.
WERROR ?= $(if $(CI),ON,OFF)
# One test or a group of them: make test T=gui.ClipboardTest
T ?=

FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60

.PHONY: run test test-asan build deps bench deb format format-check clean fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) -- --no-print-directory

run: build
	@bash scripts/run.sh $(BUILD)/kestrapad

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) $(if $(T),-R '$(T)')

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer. Qt and the
# editor component are not built with them, so leaks at exit are not counted.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_SANITIZE=ON \
	  -DKP_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS) -- --no-print-directory
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS) $(if $(T),-R '$(T)')

bench: build
	@cmake --build $(BUILD) -j$(JOBS) --target kp_bench kp_open_bench kp_typing_bench
	@$(BUILD)/bench/kp_bench
	@$(BUILD)/bench/kp_open_bench
	@KP_BENCH_SINGLE_LINE=10 $(BUILD)/bench/kp_typing_bench

# The Debian package lands in $(BUILD)/deb/; lintian must find no error in it.
deb: build
	@cd $(BUILD) && cpack -G DEB
	@lintian --fail-on error $(BUILD)/deb/kestrapad_*.deb

FORMATTED = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')

# Every fuzz target for SECONDS seconds, one after the other (clang and libFuzzer).
fuzz:
	@bash scripts/install-deps.sh fuzz
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_FUZZING=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers -- --no-print-directory
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(SECONDS)

format:
	@clang-format -i $(FORMATTED)

format-check: deps
	@clang-format --dry-run --Werror $(FORMATTED)

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
