# The two commands of the README: `make run` and `make test`.
PACKAGES := cmake ninja-build g++ pkg-config libsqlite3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libpugixml-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsdl2-mixer-dev libspng-dev fonts-dejavu-core openjdk-17-jdk-headless xvfb \
            clang-format
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
RUN_ARGS   ?=

.PHONY: all deps build run test bench soak golden test-asan format-tool format format-check clean
all: build

# Installs the Debian packages that are missing; as a user other than root it
# prints the command to run and stops.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing || exit 1; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# With a display the game opens its window; without one it runs headless.
# Only the program is built, not the tests and benchmarks.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vantorel
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/vantorel $(RUN_ARGS); \
	else \
	  echo "No display found: running the game headless for 10 seconds of game time."; \
	  ./$(BUILD)/vantorel --headless --seconds 10 $(RUN_ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target run_benchmarks

# Random play for an hour of game time, as a new install and as a seasoned
# player; SOAK_SEED picks another seed, SOAK_SECONDS another stretch.
SOAK_SEED    ?= 35
SOAK_SECONDS ?= 3600
soak: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target soak_tests
	VANTOREL_SOAK_SEED=$(SOAK_SEED) VANTOREL_SOAK_SECONDS=$(SOAK_SECONDS) \
	  ./$(BUILD)/soak_tests --gtest_filter='Players/Soak.*'

# Rewrites the recording of a golden run after a change meant to alter it
# (RUN=story_map_chapters; RUN='*' for every run), or the calm recording of a
# hurried player's state (CALM=HomeAfterItsEntrance; CALM='*' for every
# one): read its diff before committing. A name that matches nothing fails.
RUN ?=
CALM ?=
golden: deps $(BUILD)/build.ninja
	@test -n "$(RUN)$(CALM)" || { echo "Name the run: make golden RUN=<name of tests/golden/<name>.run>, or CALM=<state of tests/hurry/calm/<state>.rec>"; exit 1; }
	cmake --build $(BUILD) -j $(JOBS) --target $(if $(RUN),golden_tests) $(if $(CALM),hurry_tests)
	@rewrite() { \
	  found=$$(./$(BUILD)/$$1 --gtest_filter="$$2" --gtest_list_tests | grep -c '^  '); \
	  if [ "$$found" -eq 0 ]; then echo "No $$3 is called '$$4': nothing was rewritten"; return 1; fi; \
	  out=$$(GOLDEN_REWRITE=1 ./$(BUILD)/$$1 --gtest_filter="$$2" 2>&1) && \
	    { printf '%s\n' "$$out" | grep '^rewrote '; return 0; }; \
	  printf '%s\n' "$$out"; return 1; \
	}; \
	if [ -n "$(RUN)" ]; then rewrite golden_tests 'Runs/GoldenRun.RecordsWhatItKept/$(RUN)' "golden run" '$(RUN)' || exit 1; fi; \
	if [ -n "$(CALM)" ]; then rewrite hurry_tests 'Screens/CalmRun.IsTheOneKept/$(CALM)' "calm state" '$(CALM)' || exit 1; fi

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The C++ sources as the repository's .clang-format lays them out, with the
# clang-format of Debian 12 (version 14): another version lays some lines out
# otherwise. `format` rewrites the files in place; `format-check` changes
# nothing and fails with the list of the files that differ.
CLANG_FORMAT ?= clang-format
FORMAT_FILES = $(shell git ls-files -- '*.cpp' '*.h' 2>/dev/null)
format-tool:
	@$(MAKE) --no-print-directory deps PACKAGES=clang-format
	@$(CLANG_FORMAT) --version | grep -q 'version 14\.' || \
	  echo "Warning: $$($(CLANG_FORMAT) --version) is not version 14, the one the layout is kept with; it may lay out some lines otherwise."
	@test -n "$(FORMAT_FILES)" || { echo "No C++ files found: format works in a git checkout of the project."; exit 1; }

format: format-tool
	@printf '%s\n' $(FORMAT_FILES) | xargs -P $(JOBS) -n 20 $(CLANG_FORMAT) -i --style=file
	@echo "Formatted $(words $(FORMAT_FILES)) files."

format-check: format-tool
	@unformatted=$$(printf '%s\n' $(FORMAT_FILES) | \
	  xargs -P $(JOBS) -I{} sh -c '$(CLANG_FORMAT) --style=file "$$1" | cmp -s - "$$1" || echo "$$1"' _ {} | sort); \
	if [ -n "$$unformatted" ]; then \
	  echo "$$unformatted"; \
	  echo "$$(echo "$$unformatted" | wc -l) of $(words $(FORMAT_FILES)) files are not laid out as .clang-format says (make format lays them out)."; \
	  exit 1; \
	fi; \
	echo "All $(words $(FORMAT_FILES)) files are laid out as .clang-format says."

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
