quor_bench(bench_chess_logic SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chess/chess_logic_bench.cpp LIBS chess_logic chess_logic_perft)
