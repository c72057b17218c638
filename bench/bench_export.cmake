# A whole PDF export of a solved roster of a large school.
quorvel_bench(bench_export SOURCES bench_export.cpp DEPS quorvel_exporters)
