# Set-up and everyday commands. Every target installs missing packages first.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-sanitize fuzz fuzz-ci bench package format format-check lint clean

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Formats the bundled example document into build/report.lst and shows the summary.
run: build
	cd examples && ../$(BUILD)/bin/mivo report.txt ../$(BUILD)/report.lst /N+
	@echo "formatted document: $(BUILD)/report.lst"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIVO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS seconds, side by
# side; new corpus entries and crash inputs stay in $(FUZZ_BUILD)/fuzz/.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIVO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target mivo_fuzz_targets -j $(JOBS)
	tests/fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The brief run of continuous integration: about a minute of fuzzing in all.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=10

bench: build
	bench/run

package: build
	cd $(BUILD) && cpack -G DEB

# Lays out every C++ source by .clang-format; format-check only counts what would change.
format: deps
	JOBS=$(JOBS) scripts/format

format-check: deps
	scripts/format --check

# Checks the names in the sources against .clang-tidy, with the build's compile commands.
lint: build
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/lint

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
