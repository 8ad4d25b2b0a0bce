quor_bench(bench_hub SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hub/scene_change_bench.cpp LIBS quor_app engine_backend)
