quor_bench(bench_property_trading SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/property_trading/property_trading_bench.cpp
           LIBS property_trading_tables)
