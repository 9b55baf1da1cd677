# The two commands of the README, and a few more for developers.
#   make play    install what is missing, build optimised, start the game
#   make test    install what is missing, build with sanitizers, run every test
#   make bench   build optimised and run the benchmarks

PRESET ?= debug
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench deps build-release build-test clean

deps:
	@sh scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build-release
	./build/release/app/germflick $(ARGS)

test: build-test
	ctest --preset $(PRESET) -j $(JOBS) --timeout 300

bench: build-release
	@for b in build/release/bench/*/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
