# The commands of the README: `make run`, `make test` and `make fuzz`.
BUILD ?= build/test
BENCH ?= build/bench
TSAN ?= build/tsan
CLANG ?= build/clang
FUZZ ?= build/fuzz
JOBS ?= $(shell nproc)
# How long `make fuzz` runs each target; `make test` gives each 30 s.
FUZZ_SECONDS ?= 600

.PHONY: deps layering configure build test fuzz bench tsan clang run

deps:
	./scripts/install-deps

# Fails fast, before anything is compiled, on an include against the layers.
layering:
	./scripts/check-layering

# The sanitizer trees compile with line tables only (-g1): the sanitizers'
# reports still name every frame's file and line, and the full debug
# information cost a quarter of the build. -Og rather than -O1 for the test
# tree: every sanitizer check stays, and with line tables it compiles in
# about half the time of -O1 with full debug information. The fuzz tree
# keeps -O1 for the speed of its executions.
configure: layering deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS="-Og" -DCMAKE_CXX_FLAGS_DEBUG="-g1"
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TESTS=OFF -DQUORVEL_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-O1" \
	  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only"

# The test tree builds the benchmark programs too (they must compile); their
# figures come from `make bench`.
build: configure
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(FUZZ) -j $(JOBS) --target quorvel_fuzzers

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=30 ctest --test-dir $(FUZZ) --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, in parallel; the executions each reached
# are printed with the output.
fuzz: build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ) --output-on-failure --verbose -j $(JOBS) \
	  --timeout $$(( $(FUZZ_SECONDS) + 900 ))

# The benchmarks, optimised and without sanitizers, print their figures.
bench: deps
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
	cmake --build $(BENCH) -j $(JOBS)
	./scripts/run-benchmarks $(BENCH)

# The solver, optimizer and persistence tests under ThreadSanitizer; not part
# of `make test`.
tsan: deps
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON -DCMAKE_CXX_FLAGS="-O1 -g"
	cmake --build $(TSAN) -j $(JOBS) --target solver_tests optimizer_tests optimizer_solve_tests persistence_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --test-dir $(TSAN) --output-on-failure -j $(JOBS) -L 'solver|optimizer|persistence'

# The whole tree with clang, warnings as errors as with g++; not part of
# `make test`.
clang: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O0"
	cmake --build $(CLANG) -j $(JOBS)

# Quorvel runs from the optimised build tree, where it finds the solver's
# virtual environment that the install script made.
run: deps
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
	cmake --build $(BENCH) -j $(JOBS) --target quorvel
	$(BENCH)/src/shell/quorvel
