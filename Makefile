# Everyday commands for Ovlpack.  Every target sets up what it needs first:
# "make run" and "make test" work on a fresh Debian 12 machine.

CMAKE ?= cmake
CTEST ?= ctest
CLI := build/src/cli/ovlpack-cli
WINDOW := build/src/ui/ovlpack

.DEFAULT_GOAL := build
.PHONY: deps configure build test run demo install clean

deps:
	scripts/install-deps

configure: deps
	$(CMAKE) --preset default

build: configure
	$(CMAKE) --build --preset default

test: build
	$(CTEST) --preset default

run: build
	$(WINDOW)

demo: build
	$(CLI) --report examples/Makefile examples/size.txt

# PREFIX=/usr/local by default; DESTDIR is honoured for packaging.
PREFIX ?= /usr/local
install: build
	$(CMAKE) --install build --prefix $(PREFIX)

clean:
	rm -rf build
