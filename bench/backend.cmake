quor_bench(bench_backend SOURCES ${CMAKE_CURRENT_LIST_DIR}/backend/render_bench.cpp LIBS engine_backend)
