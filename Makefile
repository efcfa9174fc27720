# Set-up and everyday commands. Every target installs missing packages first.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure configure-programs build run test release test-sanitize fuzz fuzz-ci bench package install \
	uninstall format format-check lint clean

# Builds the programs and their manual pages into $(BUILD)/bin (not the tests).
all: configure-programs
	cmake --build $(BUILD) -j $(JOBS) --target mivo_programs

deps:
	@scripts/install-deps

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
configure: deps
	$(CONFIGURE)

# The configuration for the programs alone, without fetching the tools of the tests.
configure-programs:
	@BUILD=$(BUILD) MIVO_TEST_TOOLS=no scripts/install-deps
	$(CONFIGURE)

# Builds everything: the programs, the tests and the benchmarks' helpers.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds mivo alone and formats the example report, numbered lines of 80 characters
# with its bold, underlined and italic words, as PDF pages and as the printer's bytes.
RUN_OPTIONS = /N+ /C86 /AP+
run: configure-programs
	cmake --build $(BUILD) -j $(JOBS) --target mivo
	cd examples && $(abspath $(BUILD))/bin/mivo report.txt $(abspath $(BUILD))/report.pdf $(RUN_OPTIONS)
	cd examples && $(abspath $(BUILD))/bin/mivo report.txt $(abspath $(BUILD))/report.lst $(RUN_OPTIONS) \
	  >/dev/null
	@echo
	@echo "The pages:               $(BUILD)/report.pdf   (open it: xdg-open $(BUILD)/report.pdf)"
	@echo "The bytes for a printer: $(BUILD)/report.lst   (HP PCL codes for bold and the like)"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Builds everything as a release (optimised, no debugging information) in a folder of its own.
release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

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

# Installs what the Debian package holds under $(PREFIX), staged below $(DESTDIR) if
# given; uninstall removes exactly what the last install put there.
install: all
	scripts/install-tree $(BUILD) "$(PREFIX)" "$(DESTDIR)"

uninstall:
	scripts/uninstall-tree $(BUILD)

# Lays out every C++ source by .clang-format; format-check only counts what would change.
format: deps
	JOBS=$(JOBS) scripts/format

format-check: deps
	scripts/format --check

# Checks the names in the sources against .clang-tidy, with the build's compile commands.
lint: build
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/lint

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
