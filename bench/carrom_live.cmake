quor_bench(bench_carrom_live SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/carrom/carrom_live_bench.cpp LIBS quor_app engine_testing)
