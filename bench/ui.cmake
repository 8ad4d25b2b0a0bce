quor_bench(bench_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui/ui_bench.cpp LIBS engine_ui engine_backend engine_input)
find_package(nlohmann_json REQUIRED)
quor_bench(bench_pictures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui/pictures_bench.cpp
           LIBS engine_render engine_platform nlohmann_json::nlohmann_json)
