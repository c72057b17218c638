# Writing and reading the snapshot record of a large school.
quorvel_bench(bench_snapshot SOURCES bench_snapshot.cpp DEPS quorvel_domain)
