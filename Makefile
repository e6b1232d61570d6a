# Orbisk: `make run` builds the program alone and starts the workbench,
# `make test` builds everything and runs every test, `make package` builds
# the Debian package.  On a machine without make, `./setup run` and
# `./setup test` install what is missing first.
BUILD   ?= build
PRESET  ?= $(if $(CI),ci,default)
JOBS    ?= $(shell nproc)

.PHONY: all deps configure program build run test bench accuracy package clean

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
