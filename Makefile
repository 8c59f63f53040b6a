# make test: install what is missing, build and run every test.  make run: play the game.
PRESET ?= dev
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: deps configure build test tsan run bench content-check fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --preset $(PRESET)

# Thread-sensitive tests (label "threads") under ThreadSanitizer.
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target thread_tests
	@ctest --preset tsan

# make run START_SEASON=2 ARGS="--data-dir /tmp/fresh": a new player starts at season 2, where the first sample
# event begins; SHIFT_EVENT_DATES=259200 on a later run moves that event to its end (see tools/devserver/README.md).
run: build
	@TRENDSETTERS_START_SEASON=$(or $(START_SEASON),$(TRENDSETTERS_START_SEASON),0) \
	 TRENDSETTERS_SHIFT_EVENT_DATES=$(or $(SHIFT_EVENT_DATES),$(TRENDSETTERS_SHIFT_EVENT_DATES),0) \
	 bash scripts/run-game $(BUILD) $(ARGS)

# Strict load of content/ with every cross-reference checked.
content-check: build
	@$(BUILD)/tools/contentcheck/trendsetters-content-check content

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/*/bench_*; do echo "== $$b"; $$b; done

# Every reader's fuzz target (clang, libFuzzer) for FUZZ_SECONDS each, JOBS at a time.
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash scripts/fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf build
