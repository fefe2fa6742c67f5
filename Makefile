# The two everyday commands: `make sandbox` runs the plug-in in the simulated game,
# `make test` runs every test. Each installs what it needs first.
JOBS ?= $(shell nproc)

.PHONY: setup setup-windows configure build sandbox test test-linux test-sanitize test-fuzz bench dll test-windows clean

setup:
	scripts/setup.sh linux

setup-windows:
	scripts/setup.sh windows

configure: setup
	cmake --preset linux >/dev/null

build: configure
	cmake --build --preset linux -j $(JOBS)

# The sandbox alone: no tests, no benchmarks.
sandbox: configure
	cmake --build --preset linux -j $(JOBS) --target gripwise-sandbox
	mkdir -p out
	build/linux/bin/gripwise-sandbox --out out examples/tour.scenario

test-linux: build
	ctest --preset linux -j $(JOBS)

test-sanitize: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The profile loader fuzzed for FUZZ_SECONDS; any crash, sanitizer report or failed check fails.
FUZZ_SECONDS ?= 60
test-fuzz: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus build/fuzz/artifacts
	build/fuzz/bin/profile_load_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=8192 \
	  -dict=fuzz/profile.dict -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1 \
	  build/fuzz/corpus fuzz/corpus

test: test-linux test-sanitize test-fuzz test-windows

# The real plug-in, cross-built with MinGW: build/win32/Gripwise.sf (and the stand-in game),
# packed for players into dist/Gripwise.zip.
dll: setup-windows
	cmake --preset win32 >/dev/null
	cmake --build --preset win32 -j $(JOBS)
	scripts/pack-dist.sh

# The real DLL in the stand-in game under Wine, inside a virtual X server.
test-windows: dll build
	scripts/run-standin.sh check

bench: build
	build/linux/bin/gripwise-bench

clean:
	rm -rf build out dist
