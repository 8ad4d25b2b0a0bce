quor_bench(bench_puzzles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/puzzles/two048_bench.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/puzzles/tile_matching_bench.cpp
                                 ${CMAKE_CURRENT_SOURCE_DIR}/puzzles/polygon_merge_bench.cpp
           LIBS puzzle_2048_core puzzle_tile_matching_core puzzle_polygon_merge_core)
