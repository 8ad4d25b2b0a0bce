quor_bench(bench_carrom SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/carrom/carrom_bench.cpp LIBS carrom_table engine_testing)
