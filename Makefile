# The commands of the README: `make run`, `make test` and `make fuzz`.
BUILD ?= build/test
BENCH ?= build/bench
FUZZ ?= build/fuzz
JOBS ?= $(shell nproc)
# How long `make fuzz` runs each target; `make test` gives each 30 s.
FUZZ_SECONDS ?= 600

.PHONY: deps configure build test fuzz bench run

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS="-O1 -g"
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF \
	  -DQUORVEL_BENCHMARKS=ON
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TESTS=OFF -DQUORVEL_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-O1 -g"

build: configure
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BENCH) -j $(JOBS)
	cmake --build $(FUZZ) -j $(JOBS) --target quorvel_fuzzers

test: build
	./scripts/check-layering
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=30 ctest --test-dir $(FUZZ) --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, in parallel; the executions each reached
# are printed with the output.
fuzz: build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ) --output-on-failure --verbose -j $(JOBS) \
	  --timeout $$(( $(FUZZ_SECONDS) + 900 ))

bench: build
	./scripts/run-benchmarks $(BENCH)

# Until the desktop window lands, running Quorvel means running its benchmark
# programs, which exercise the whole stack built so far and print figures.
run: bench
