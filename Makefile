# The user's commands: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install missing Debian packages first.

.PHONY: run test build deps clean bench

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	./build/bin/gallery

test: build
	@ctest --preset default

# Release build, benchmarks and probes; a table here, figures in build/bench.json.
bench: deps
	@bash bench/run.sh

clean:
	rm -rf build build-release
