# Orbisk: `make run` starts the workbench, `make test` runs every test.
BUILD   ?= build
PRESET  ?= $(if $(CI),ci,default)
JOBS    ?= $(shell nproc)

.PHONY: all deps configure build run test bench accuracy clean

all: build

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake --preset $(PRESET)

configure: deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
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

clean:
	rm -rf $(BUILD)
