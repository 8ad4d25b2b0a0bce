quor_bench(bench_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui/ui_bench.cpp LIBS engine_ui engine_backend engine_input)
