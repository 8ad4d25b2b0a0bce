quor_bench(bench_pen_fight SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pen_fight/pen_fight_bench.cpp LIBS pen_fight engine_testing engine_backend)
