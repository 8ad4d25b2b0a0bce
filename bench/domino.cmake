quor_bench(bench_domino SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/domino/domino_bench.cpp LIBS domino_core)
