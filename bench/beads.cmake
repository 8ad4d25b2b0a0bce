quor_bench(bench_beads SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/beads/sixteen_beads_bench.cpp LIBS sixteen_beads_ai)
