quor_bench(bench_snakes_and_ladders SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snakes_and_ladders/snakes_bench.cpp LIBS snakes_core)
