# Whole optimizer runs on generated schools; shares the tests' school generator.
quorvel_bench(bench_optimizer SOURCES bench_optimizer.cpp DEPS quorvel_optimizer quorvel_test_support)
kelvane_solver_host_beside(bench_optimizer)
