# The two commands of the README, and a few more for developers.
#   make play   build and play the game in a window
#   make test   build and run every test (what CI runs)
JOBS ?= $(shell nproc)
# Many tests wait on a child process, a socket or a timer rather than on the processor, so twice
# as many tests as cores run at once (on two cores the tests took 1m41s instead of 2m17s).
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)
PRESET_PLAY ?= release
PRESET_TEST ?= ci
GAME = build/$(PRESET_PLAY)/app/merge-epochs

.PHONY: play test deps-play deps-test build-play build-test asan bench format clean

play: deps-play build-play
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "There is no display here to open the game window on; to play offscreen run: $(GAME) --offscreen --screenshot shot.png"; \
	else \
	  $(GAME) $(ARGS); \
	fi

test: deps-test build-test
	cd build/$(PRESET_TEST) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 600

deps-play:
	@tools/install-deps.sh play

deps-test:
	@tools/install-deps.sh test

build-play:
	@cmake --preset $(PRESET_PLAY) >/dev/null
	@cmake --build --preset $(PRESET_PLAY) -j $(JOBS) --target merge-epochs

build-test:
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS)

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 900

# Full benchmark runs (make test only runs each benchmark once, as a smoke test).
bench: deps-test build-test
	build/$(PRESET_TEST)/bench/merge-epochs-bench --benchmark_enable_random_interleaving=true

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
