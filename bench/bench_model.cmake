# Building the elastic week model for generated schools; shares the tests'
# school generator.
quorvel_bench(bench_model SOURCES bench_model.cpp DEPS quorvel_optimizer quorvel_test_support)
