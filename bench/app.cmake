find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
quor_bench(bench_app SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/lobby_bench.cpp LIBS quor_app engine_backend engine_net engine_net_testing PkgConfig::BENCH_SDL2_TTF)
