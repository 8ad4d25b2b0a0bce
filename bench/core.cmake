quor_bench(bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core/core_bench.cpp LIBS engine_core)
