# The user's commands: `make run` builds and starts the gallery, `make demo`
# the script player on its demo, `make test` builds and runs every test. All
# install missing Debian packages first.

.PHONY: run demo test build deps clean bench

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	./build/bin/gallery

demo: build
	./build/bin/scriptplay demo

test: build
	@ctest --preset default

# Release build, benchmarks and probes; a table here, figures in build/bench.json.
bench: deps
	@bash bench/run.sh

clean:
	rm -rf build build-release
