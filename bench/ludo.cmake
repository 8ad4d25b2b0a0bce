quor_bench(bench_ludo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ludo/ludo_bench.cpp LIBS ludo_core)
quor_bench(bench_rush_ludo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ludo/rush_bench.cpp LIBS rush_core)
