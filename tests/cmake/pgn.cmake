# morvane-pgn: the saved games of tests/pgn/games exported, read back by a PGN
# reader of the test's own (and by pgn-extract when it is installed), and the
# error cases of the program; the conversion itself as a unit test.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME pgn_export
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/pgn/check.py
                 $<TARGET_FILE:morvane-pgn> ${CMAKE_SOURCE_DIR}/tests/pgn/games)
set_tests_properties(pgn_export PROPERTIES LABELS pgn TIMEOUT 120)

if(TARGET GTest::gtest_main)
  add_executable(pgn_unit_tests ${CMAKE_SOURCE_DIR}/tests/pgn/test_export.cpp)
  target_compile_definitions(pgn_unit_tests PRIVATE PGN_GAMES="${CMAKE_SOURCE_DIR}/tests/pgn/games")
  target_link_libraries(pgn_unit_tests PRIVATE testengine pgnexport GTest::gtest_main)
  gtest_discover_tests(pgn_unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()
