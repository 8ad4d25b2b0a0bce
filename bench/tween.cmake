quor_bench(bench_tween SOURCES ${CMAKE_CURRENT_LIST_DIR}/tween/tween_bench.cpp LIBS engine_tween)
