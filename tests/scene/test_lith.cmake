# Formation tops, lithology column and rock symbols over the throw-away
# SQLite well database, rendered off-screen (no X display needed).
if(TARGET tv_test_support)
  add_executable(test_lith
    ${CMAKE_CURRENT_LIST_DIR}/test_tops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_lith.cpp)
  target_link_libraries(test_lith PRIVATE tv_scene tv_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_lith PRIVATE
    TOLVANE_SYMBOL_DIR="${CMAKE_SOURCE_DIR}/db/symbol")
  gtest_discover_tests(test_lith DISCOVERY_MODE PRE_TEST)
endif()
