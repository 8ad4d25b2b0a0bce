# The card table: a shuffle and deal of 52 cards; a full deal's saved match written and read back.
quor_bench(bench_card_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/card_table/card_table_bench.cpp LIBS card_table_test_game)
