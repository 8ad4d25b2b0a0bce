# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: all deps configure build run test test-sanitize test-tsan bench clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./$(BUILD_DIR)/app/quor-games

test: build
	@bash scripts/run-tests $(BUILD_DIR)

# The whole suite under AddressSanitizer, UndefinedBehaviorSanitizer and leak detection, and the
# tests of the code that runs threads under ThreadSanitizer; each in a build folder of its own.
test-sanitize: deps
	@JOBS=$(JOBS) bash scripts/run-sanitized address

test-tsan: deps
	@JOBS=$(JOBS) bash scripts/run-sanitized thread

bench: build
	@bash scripts/run-benchmarks $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) build-sanitize build-tsan
