# Orbisk: `make run` builds the program alone and starts the workbench,
# `make test` builds everything and runs every test, `make package` builds
# the Debian package, `make test-asan` runs every test under the sanitizers
# and `make fuzz` fuzzes the readers of outside input.  On a machine without
# make, `./setup run` and `./setup test` install what is missing first.
SHELL := /bin/bash
BUILD   ?= build
PRESET  ?= $(if $(CI),ci,default)
JOBS    ?= $(shell nproc)

.PHONY: all deps configure program build run test bench accuracy package clean test-asan fuzz fuzz-smoke longrun

all: build

deps:
	@tools/install-deps all

# A first configuration leaves the tests and benchmarks out, so that the
# program alone builds; `make build` turns them on.
$(BUILD)/CMakeCache.txt:
	@tools/install-deps program
	cmake --preset $(PRESET) -DORBISK_BUILD_TESTS=OFF -DORBISK_BUILD_BENCH=OFF

configure: deps
	cmake --preset $(PRESET) -DORBISK_BUILD_TESTS=ON -DORBISK_BUILD_BENCH=ON

program: $(BUILD)/CMakeCache.txt
	@tools/install-deps program
	cmake --build $(BUILD) --target orbisk -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: program
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  exec $(BUILD)/bin/orbisk; \
	else \
	  echo "No display here: printing this year's Almanac for the current site instead of opening the window."; \
	  $(BUILD)/bin/orbisk report almanac --year $$(date +%Y) 2>/dev/null \
	    || $(BUILD)/bin/orbisk report easter --from $$(date +%Y) --to $$(date +%Y); \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# Every test built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the first report ends the test), in a build folder of its own.
ASAN_BUILD ?= build-asan
test-asan: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake --preset asan
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# The long runs in full: every movie for LONGRUN_TICKS ticks and the Almanac
# LONGRUN_ALMANACS times in one process, resident memory flat after the
# warm-up (`make test` runs a short version of the same tests).
LONGRUN_TICKS    ?= 100000
LONGRUN_ALMANACS ?= 200
longrun: build
	QT_QPA_PLATFORM=offscreen ORBISK_LONGRUN_TICKS=$(LONGRUN_TICKS) \
	  ORBISK_LONGRUN_ALMANACS=$(LONGRUN_ALMANACS) $(BUILD)/bin/test_longrun

# The libFuzzer targets (clang), each run for FUZZ_SECONDS on a copy of its
# seed inputs; what a run finds is kept in $(FUZZ_BUILD)/corpus and a crash
# input in $(FUZZ_BUILD)/crashes.  `make fuzz-smoke` runs each a few seconds.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
# The targets write each input to a file: in memory when /dev/shm is there.
FUZZ_TMP     ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)
FUZZ_TARGETS  = $(patsubst tests/fuzz/fuzz_%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))
fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || cmake --preset fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/crashes
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && cp -n tests/fuzz/corpus/$$t/* $(FUZZ_BUILD)/corpus/$$t/ 2>/dev/null; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  QT_QPA_PLATFORM=offscreen ORBISK_HOME=$(CURDIR)/data TMPDIR=$(FUZZ_TMP) \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	    $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=20 \
	    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- \
	    $(FUZZ_BUILD)/corpus/$$t 2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)|check failed" ; \
	  [ $${PIPESTATUS[0]} -eq 0 ] || exit 1; \
	done

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=$(or $(SMOKE_SECONDS),5)

# Every table of docs/ACCURACY.md, measured again (a few minutes).
accuracy: build
	tools/accuracy/run $(abspath $(BUILD)) --write docs/ACCURACY.md

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done; true

# The .deb in build-package/: the program alone, compiled as the tested one
# (the package strips it).
package:
	@tools/install-deps package
	cmake --preset package
	cmake --build build-package -j $(JOBS) --target package

clean:
	rm -rf $(BUILD) build-package
