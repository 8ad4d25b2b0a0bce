quor_bench(bench_platform
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/platform_bench.cpp
  LIBS engine_platform)
