quor_bench(bench_net SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/net/net_bench.cpp
           LIBS engine_net engine_sdk engine_platform engine_render stb)
