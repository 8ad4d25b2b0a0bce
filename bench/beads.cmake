quor_bench(bench_beads SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/beads/sixteen_beads_bench.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/beads/three_beads_bench.cpp
           LIBS sixteen_beads_ai three_beads_core)
