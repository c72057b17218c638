# Reading and replaying a school's event log.
quorvel_bench(bench_replay SOURCES bench_replay.cpp DEPS quorvel_domain)
