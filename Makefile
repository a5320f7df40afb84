# The user's commands; `make help` lists them. Each installs missing Debian
# packages first. A target listed by `make help` carries its line after "##".

.PHONY: all help run demo test test-asan build build-asan build-release deps clean bench windows test-windows web test-web package test-package fuzz

all: build ## build the programs and their tests (the default)

help: ## list these targets
	@echo "make [TARGET]"
	@awk -F ':.*## ' '/^[a-z][a-z0-9_-]*:.*## / { printf "  %-8s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

deps: ## install the Debian packages the build needs
	@bash tools/install-deps.sh

build: deps ## configure and build into build/
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build ## build, then start the gallery
	./build/bin/gallery

demo: build ## build, then play the demo script
	./build/bin/scriptplay demo

test: build ## build, then run every test
	@ctest --preset default

# Release build, benchmarks and probes; a table here, figures in build/bench.json.
bench: deps ## run the benchmarks in a release build
	@bash bench/run.sh

# The optimiser warns of things the debug build never sees; CI builds it.
build-release: deps ## configure and build optimised into build-release/ (what make bench runs)
	@cmake --preset release >/dev/null
	@cmake --build --preset release

build-asan: deps ## configure and build with the sanitizers into build-asan/
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan ## build, then run every test under ASan and UBSan, leaks checked
	@ctest --preset asan

# The data comes from the Linux build's asset tool; the libraries are built
# once per machine from Debian's sources (tools/windows/build-libs.sh).
windows: ## make the Windows program folder build/windows/bin/ (MinGW-w64)
	@bash tools/windows/install-deps.sh
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target tx_assets audio_level tx_sjis_table
	@libs=$$(bash tools/windows/build-libs.sh) && \
		cmake --preset windows -DTX_WINDOWS_LIBS="$$libs" >/dev/null && \
		cmake --build --preset windows

# The Wine servers the tests share end with them.
test-windows: windows ## build for Windows, then run every test under Wine
	@status=0; ctest --preset windows || status=$$?; \
		for prefix in wine wine-x11; do \
			WINEPREFIX="$(CURDIR)/build/windows/$$prefix" wineserver -k 2>/dev/null; \
		done; exit $$status

# The data and the Shift_JIS table come from the Linux build; the libraries
# are built once per machine from Debian's sources (tools/web/build-libs.sh).
web: ## make the browser page build/web/ (Emscripten)
	@bash tools/web/install-deps.sh
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target assets tx_sjis_table
	@libs=$$(bash tools/web/build-libs.sh) && \
		cmake --preset web -DTX_WEB_LIBS="$$libs" >/dev/null && \
		cmake --build --preset web

# Debian's python3, which has python3-websocket, whatever python3 comes first.
# Then a game on the installed browser engine, and examples/stars, built and played.
test-web: web ## build the page, then play it in headless Chromium
	@/usr/bin/python3 tests/web/page_test.py build/web build/bin
	@bash tests/install/game.sh web build/web-build .

# Each build writes its package through CPack (cmake/txPackage.cmake).
package: build windows web ## make the .deb, the Windows zip and the web zip in build/package/
	@cmake --build --preset default --target package
	@cmake --build --preset windows --target package
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web --target package

# The Debian checkers, and each package run as a player's system would.
test-package: package ## check the packages: lintian, the desktop and store checks, each one run
	@bash tools/install-deps.sh lintian desktop-file-utils appstream unzip
	@ctest --preset package

# clang's libFuzzer: FUZZ_SECONDS=N gives each target N seconds (60). clang
# and its runtime bring libFuzzer, which g++ has no counterpart of.
fuzz: deps ## fuzz each target in a clang build (FUZZ_SECONDS each)
	@bash tools/install-deps.sh clang-14 libclang-rt-14-dev
	@bash fuzz/run.sh

clean: ## remove the build folders
	rm -rf build build-release build-asan build-fuzz
