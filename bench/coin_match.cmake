quor_bench(bench_coin_match SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/coin_match/coin_match_bench.cpp
           LIBS ui_kit_mode_picker engine_testing)
