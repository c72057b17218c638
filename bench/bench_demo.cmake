# Solving the demo school with the optimizer, as a new user would first do.
quorvel_bench(bench_demo SOURCES bench_demo.cpp DEPS quorvel_optimizer)
kelvane_solver_host_beside(bench_demo)
