quor_bench(bench_tic_tac_toe SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/line_games/tic_tac_toe_bench.cpp LIBS tic_tac_toe_core)
quor_bench(bench_four_in_a_row SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/line_games/four_in_a_row_bench.cpp LIBS four_in_a_row_core)
