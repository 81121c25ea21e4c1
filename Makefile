# The one entry point for building, playing, testing and measuring the game.
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
# The browser build's libraries, built once by scripts/build-web-deps.sh and kept with its build.
export HOVERRACE_WEB_CACHE ?= $(abspath $(WEB_BUILD_DIR))/deps
JOBS ?= $(shell nproc)

SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30

.PHONY: deps configure build play test test-sanitize fuzz package bench race-digest web test-web clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD_DIR)/hoverrace

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer and with asserts on;
# a report fails its test. Only the leaks of Mesa and libdbus at exit are suppressed. The soak is left
# out: AddressSanitizer's quarantine of freed blocks makes its memory figure meaningless (RSS grew 149 %
# from race 5 to race 50 with it, 0.2 % without it).
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DHOVERRACE_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/leaks.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS) --timeout 1800 -E SoakTest

# libFuzzer runs every reader of the game's files (levels, ships, catalogue, ads, products, scripts, replays, ghosts)
# for FUZZ_SECONDS each from its seeds in tests/fuzz/corpus; an input that crashes, hangs or breaks a
# reader's promise fails the run and is kept in $(FUZZ_DIR)/crashes.
fuzz: deps
	@cmake -S tests/fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# A Debian package of the game in $(BUILD_DIR): sudo apt install ./$(BUILD_DIR)/hoverrace_*.deb
package: build
	@cd $(BUILD_DIR) && cpack

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benches
	@bash scripts/run-benches.sh $(BUILD_DIR)/tests/bench

# Rewrites tests/content/race.digest from the fixed race: only for a deliberate change to races.
race-digest: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target test_content
	@HOVERRACE_WRITE_DIGEST=1 $(BUILD_DIR)/tests/test_content --gtest_filter='RaceDigestTest.*' --gtest_brief=1
	@git --no-pager diff --stat -- tests/content/race.digest

# The game as a web page in $(WEB_BUILD_DIR): hoverrace.html with its .js, .wasm and .data. The
# libraries it links are built once by scripts/build-web-deps.sh into $(WEB_BUILD_DIR)/deps.
web:
	@bash scripts/build-web-deps.sh -- sh -c 'emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release > /dev/null && cmake --build $(WEB_BUILD_DIR) -j $(JOBS)'

# Plays the page in headless Chromium with automation scripts and checks their results and screenshots.
test-web: web
	@python3 tests/web/run_browser_test.py $(WEB_BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WEB_BUILD_DIR)
