quor_bench(bench_puzzles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/puzzles/two048_bench.cpp LIBS puzzle_2048_core)
