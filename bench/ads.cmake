quor_bench(bench_ads SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ads/ad_queue_bench.cpp LIBS hub_ads)
