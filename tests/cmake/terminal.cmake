# Screen tests: the real terminal program in a tmux pane of 24 x 80, read back
# with capture-pane.
if(TARGET morvane AND TARGET GTest::gtest_main)
  file(GLOB TERM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/term/*.cpp)
  add_executable(term_tests ${TERM_TEST_SOURCES})
  target_compile_definitions(term_tests PRIVATE MORVANE_BIN="$<TARGET_FILE:morvane>"
                                                MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(term_tests PRIVATE GTest::gtest_main)
  add_dependencies(term_tests morvane)
  gtest_discover_tests(term_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS term TIMEOUT 330)
endif()
