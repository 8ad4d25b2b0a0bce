quor_bench(bench_ludo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ludo/ludo_bench.cpp LIBS ludo_core)
quor_bench(bench_rush_ludo SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ludo/rush_bench.cpp LIBS rush_core)
quor_bench(bench_ludo_pictures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ludo/ludo_pictures_bench.cpp LIBS engine_render engine_platform)
