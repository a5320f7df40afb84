# The user's commands: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install missing Debian packages first.

.PHONY: run test build deps clean

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	./build/bin/gallery

test: build
	@ctest --preset default

clean:
	rm -rf build
