# Building the elastic week model for generated schools; shares the tests'
# school generator.
quorvel_bench(bench_model
  SOURCES bench_model.cpp
    ${PROJECT_SOURCE_DIR}/tests/optimizer/week_builder.cpp
    ${PROJECT_SOURCE_DIR}/tests/optimizer/generated_school.cpp
  DEPS quorvel_optimizer)
target_include_directories(bench_model PRIVATE ${PROJECT_SOURCE_DIR}/tests)
