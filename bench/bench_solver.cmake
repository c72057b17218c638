# The solver binding against the real CP-SAT; shares the tests' models.
quorvel_bench(bench_solver
  SOURCES bench_solver.cpp ${PROJECT_SOURCE_DIR}/tests/solver/solver_models.cpp
  DEPS kelvane)
target_include_directories(bench_solver PRIVATE ${PROJECT_SOURCE_DIR}/tests/solver)
kelvane_solver_host_beside(bench_solver)
