# Everyday commands for Ovlpack.  Every target sets up what it needs first:
# "make run" and "make test" work on a fresh Debian 12 machine.

CMAKE ?= cmake
CTEST ?= ctest
CLI := build/src/cli/ovlpack-cli

.DEFAULT_GOAL := build
.PHONY: deps configure build test run clean

deps:
	scripts/install-deps

configure: deps
	$(CMAKE) --preset default

build: configure
	$(CMAKE) --build --preset default

test: build
	$(CTEST) --preset default

run: build
	$(CLI) --report examples/Makefile examples/size.txt

clean:
	rm -rf build
