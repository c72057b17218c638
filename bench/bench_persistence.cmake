quorvel_bench(bench_persistence SOURCES bench_persistence.cpp DEPS quorvel_persistence)
# Shares the tests' file system without device flushes to build its history.
target_include_directories(bench_persistence PRIVATE ${PROJECT_SOURCE_DIR}/tests/persistence)
