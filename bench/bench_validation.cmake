# The rostering input and the feasibility checks on a large generated school.
quorvel_bench(bench_validation SOURCES bench_validation.cpp DEPS quorvel_application)
