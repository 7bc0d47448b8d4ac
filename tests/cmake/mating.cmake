# The engine mates a perfect defender in king and rook or queen against king, many
# endings in a row in one game so that the table carries what earlier moves left.
if(TARGET GTest::gtest_main)
  add_executable(mating_tests ${CMAKE_SOURCE_DIR}/tests/mating/test_mating.cpp)
  target_link_libraries(mating_tests PRIVATE testengine endings GTest::gtest_main)
  gtest_discover_tests(mating_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS soak TIMEOUT 120)
  target_compile_definitions(mating_tests PRIVATE MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
