# Whole optimizer runs on generated schools; shares the tests' school generator.
quorvel_bench(bench_optimizer
  SOURCES bench_optimizer.cpp
    ${PROJECT_SOURCE_DIR}/tests/optimizer/week_builder.cpp
    ${PROJECT_SOURCE_DIR}/tests/optimizer/generated_school.cpp
  DEPS quorvel_optimizer)
target_include_directories(bench_optimizer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
kelvane_solver_host_beside(bench_optimizer)
