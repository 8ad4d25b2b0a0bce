quor_bench(bench_property_trading SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/property_trading/property_trading_bench.cpp
           LIBS property_trading_tables)
quor_bench(bench_property_trading_app SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/property_trading/property_trading_app_bench.cpp
           LIBS quor_app engine_testing)
