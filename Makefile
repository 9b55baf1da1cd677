# The two commands of the README, and a few more for developers.
#   make play    install what is missing, build optimised, start the game
#   make test    install what is missing, build with sanitizers and for the browser, run every test
#   make web     the browser build into build/web/; make serve serves it
#   make bench   build optimised, run the benchmarks and print each figure beside its floor or goal
#   make solve   search a winning route through every level on seeds 1 and 2; the tests replay them
#   make soak    one windowed game under Xvfb played by the monkey for 2 hours, its memory sampled

PRESET ?= debug
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench solve tsan attacks soak deps deps-web build-release build-test web serve clean

deps:
	@sh scripts/install-deps.sh

deps-web:
	@sh scripts/install-deps.sh --web

# Playing needs the program alone; the benchmarks build their own targets.
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target germflick

play: build-release
	./build/release/app/germflick $(ARGS)

build-test: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build-test web
	ctest --preset $(PRESET) -j $(JOBS) --timeout 300

# The browser build: build/web/ holds the page, the program and their Brotli twins.
web: deps-web
	NODE_PATH=/usr/share/nodejs cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	rm -rf build/web && mkdir -p build/web && cp build/web-build/page/* build/web/
	for f in build/web/*; do brotli -f -q 11 -o "$$f.br" "$$f"; done

# Serves build/web on this machine's port 8080, for a browser here or a phone on the same network.
serve: web
	node tools/web/serve.mjs build/web --port 8080

# The figures next to their floors and goals: see bench/report.sh (the window's rows need a display).
bench: build-release
	cmake --build --preset release -j $(JOBS)
	@sh bench/report.sh build/release

# The tests of the code that runs on threads, under ThreadSanitizer (CI runs it too).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The attacks at length: 3000 runs killed at random moments and 20000 monkey minutes (the tests
# run 200 and 300); SEED picks another draw.
attacks: build-release
	python3 tests/attacks/kill_test.py build/release/app/germflick tools/streams/throws.txt 3000 $(or $(SEED),1)
	python3 tests/attacks/monkey.py build/release/app/germflick 20000 $(or $(SEED),1) 60

# One windowed game under Xvfb played by the monkey for MINUTES (default 120), its memory sampled
# every few minutes: fails on a crash, a report, a hang, a logged error, a run stuck in one scene, or
# a resident memory at the end above 1.1x the sample at 1/12 of the run (the 10-minute mark).
soak: build-release
	python3 tests/attacks/soak.py build/release/app/germflick --minutes $(or $(MINUTES),120) --seed $(or $(SEED),1)

# The stored routes of tests/routes, found again (ARGS for more, such as ARGS="--budget 120").
solve: build-release
	./build/release/app/germflick solve --all --seeds 2 --out tests/routes $(ARGS)

clean:
	rm -rf build
