# make run   installs what is missing, builds and starts the editor.
# make test  installs what is missing, builds and runs every test through CTest.
# make fuzz  builds the fuzz targets with clang++ and libFuzzer in $(FUZZ_DIR) and runs each for its
#            whole FUZZ_SECONDS, FUZZ_PARALLEL at a time (FUZZ_TARGETS picks some by name), then lists
#            every finding and fails when there was one (needs clang and libclang-rt-dev, which the
#            normal build does not). See scripts/fuzz.sh.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
FUZZ_TARGETS ?=

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja; \
	fi

build: configure
	@# Source lists come from globs; make the moc scanner look again so that files added since the
	@# last build (also by a merge) are seen.
	@find $(BUILD_DIR) -path '*_autogen/timestamp' -delete 2>/dev/null || true
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/bin/velvor

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD_DIR)/bench/*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ and libFuzzer (packages clang, libclang-rt-dev)"; exit 1; }
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then \
	  CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELVOR_FUZZ=ON; \
	fi
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	FUZZ_DIR=$(FUZZ_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) FUZZ_TARGETS="$(FUZZ_TARGETS)" \
	  scripts/fuzz.sh

clean:
	rm -rf $(BUILD_DIR)
