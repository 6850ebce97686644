# The two set-up commands: `make play` and `make test`. Both install what is
# missing, configure and build first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: play test bench deps configure build asan fuzz check-content clean

deps:
	@tools/install_deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# A window when a display exists; otherwise the scripted player plays level 1 headless on a
# throw-away preference file and the level's events scroll by as it goes.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/fps; \
	else prefs=$$(mktemp -d)/prefs.json; $(BUILD)/fps --headless --autoplay --level 1 --prefs $$prefs; fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(BUILD)/fps --check-content
	$(MAKE) asan

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the whole matches the scripted
# player plays (label end_to_end) run in the release build only.
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFPS_SANITIZE=ON -DFPS_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE end_to_end

# The content and preference readers under libFuzzer, each for FUZZ_SECONDS, seeded with content/.
# Its own clang build folder; not part of `make test`.
fuzz:
	@tools/install_deps.sh clang libclang-rt-14-dev
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DFPS_FUZZ=ON \
	  -DFPS_BUILD_TESTS=OFF -DFPS_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target content_fuzz prefs_fuzz
	tools/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	tools/run_benchmarks.sh $(BUILD)

check-content: build
	$(BUILD)/fps --check-content

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
