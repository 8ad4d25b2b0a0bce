quor_bench(bench_chess_logic SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chess/chess_logic_bench.cpp LIBS chess_logic chess_logic_perft)
quor_bench(bench_chess_bridge SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chess/chess_bridge_bench.cpp LIBS chess_bridge engine_testing)
target_compile_definitions(bench_chess_bridge PRIVATE QUOR_STUB_UCI_ENGINE="$<TARGET_FILE:chess_stub_uci_engine>")
add_dependencies(bench_chess_bridge chess_stub_uci_engine)
