# The two commands of the README: `make run` and `make test`.
BUILD ?= build/test
BENCH ?= build/bench
JOBS ?= $(shell nproc)

.PHONY: deps configure build test bench run

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS="-O1 -g"
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF \
	  -DQUORVEL_BENCHMARKS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BENCH) -j $(JOBS)

test: build
	./scripts/check-layering
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./scripts/run-benchmarks $(BENCH)

# Quorvel runs from the optimised build tree, where it finds the solver's
# virtual environment that the install script made.
run: configure
	cmake --build $(BENCH) -j $(JOBS) --target quorvel
	$(BENCH)/src/shell/quorvel
