# Everyday commands for Ovlpack.  Every target sets up what it needs first:
# "make run" and "make test" work on a fresh Debian 12 machine.

CMAKE ?= cmake
CTEST ?= ctest
CLI := build/src/cli/ovlpack-cli
WINDOW := build/src/ui/ovlpack

.DEFAULT_GOAL := build
.PHONY: deps configure build test test-asan lint format-check fuzz bench bench-build bench-ilp run \
	demo install package windows web clean

deps:
	scripts/install-deps

configure: deps
	$(CMAKE) --preset default

build: configure
	$(CMAKE) --build --preset default

test: build
	$(CTEST) --preset default

# The whole suite built with clang, AddressSanitizer and UndefinedBehaviorSanitizer, less the
# tests whose work is done by programs the sanitizers do not build (2.11BSD's sh, ed and sum;
# the Windows and WebAssembly builds; the page in Chromium): `make test` runs those.
test-asan: deps
	$(CMAKE) --preset asan
	$(CMAKE) --build --preset asan
	$(CTEST) --preset asan

# clang-tidy over every source of the default build; fails on any finding. The checks, and
# why these, are in .clang-tidy. The sources need the headers that moc and uic generate.
LINT_JOBS ?= 2
lint: configure
	scripts/install-deps --lint
	$(CMAKE) --build build --target autogen -j $(LINT_JOBS)
	LINT_JOBS=$(LINT_JOBS) scripts/lint

# clang-format --dry-run over every tracked C++ source with the repository's .clang-format;
# fails on any line that it would lay out otherwise. `clang-format -i FILE` mends a file.
format-check:
	scripts/install-deps --lint
	scripts/format-check

# Every fuzz target for FUZZ_SECONDS seconds each.
FUZZ_SECONDS ?= 60
fuzz: deps
	$(CMAKE) --preset fuzz
	$(CMAKE) --build --preset fuzz
	scripts/fuzz $(FUZZ_SECONDS)

# Speed and memory against their targets (a Release build of its own), then the fewest-moves
# search side by side with HiGHS on the same kernels.
bench: bench-build
	build-bench/bench/ovlpack_bench --benchmark_min_time=0.2
	$(MAKE) --no-print-directory bench-ilp

bench-build: deps
	$(CMAKE) --preset bench
	$(CMAKE) --build --preset bench

# Debian's python3, which has the python3-scipy that install-deps --bench brings.
BENCH_PYTHON ?= /usr/bin/python3
BENCH_CASES ?= 300
BENCH_SEED ?= 1
BENCH_TIME_LIMIT ?= 2
# The generated kernels, the three fixed shapes, and bench/shapes.py's four shapes (one table
# per shape, BENCH_SHAPED_CASES cases each).
BENCH_SETS ?= generated,shapes,shaped
BENCH_SHAPED_CASES ?= 50
# HiGHS again with this limit in seconds (such as 300), for the packings it finds given time;
# 0 leaves it out.
BENCH_LONG_LIMIT ?= 0
bench-ilp: bench-build
	scripts/install-deps --bench
	$(BENCH_PYTHON) -m unittest discover -s bench -p '*_test.py'
	$(BENCH_PYTHON) bench/side_by_side.py --cli build-bench/src/cli/ovlpack-cli \
	    --python $(BENCH_PYTHON) --cases $(BENCH_CASES) --seed $(BENCH_SEED) \
	    --time-limit $(BENCH_TIME_LIMIT) --sets $(BENCH_SETS) \
	    --shaped-cases $(BENCH_SHAPED_CASES) --long-limit $(BENCH_LONG_LIMIT)

# On a machine with no display (reached over SSH, say) the window cannot open: the batch
# command shows the same work on the example instead.
run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	    echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so running make demo instead"; \
	    $(MAKE) --no-print-directory demo; \
	else \
	    $(WINDOW); \
	fi

demo: build
	$(CLI) --report examples/Makefile examples/size.txt

# The batch command for 64-bit Windows, build-windows/ovlpack-cli.exe (MinGW-w64, a static
# console program), with the tests of all that needs no Qt; `make test` runs them under wine,
# and those of the WebAssembly build (preset wasm-tests) under node.
windows: deps
	$(CMAKE) --preset windows
	$(CMAKE) --build --preset windows

# PREFIX=/usr/local by default; DESTDIR is honoured for packaging.
PREFIX ?= /usr/local
install: build
	$(CMAKE) --install build --prefix $(PREFIX)

# build/ovlpack_<version>_<architecture>.deb, for this machine's architecture. Under umask
# 022: CPack gives the .deb's members the modes of the files it writes for them, so that
# another umask would make other bytes. scripts/check-reproducible packs as this does.
package: build
	cd build && umask 022 && cpack -G DEB

# build-web/ovlpack.html: the page that does the window's work in a browser, offline, from one
# file (web/). Emscripten's node needs Debian's acorn, which NODE_PATH shows it.
web: deps
	NODE_PATH=/usr/share/nodejs emcmake $(CMAKE) --preset web
	$(CMAKE) --build --preset web

clean:
	rm -rf build build-windows build-wasm-tests
