# eval-bench [SECONDS]: full evaluations per second over a fixed set of positions.
add_executable(eval-bench ${CMAKE_CURRENT_LIST_DIR}/eval-bench.cpp)
target_link_libraries(eval-bench PRIVATE testfrontend position)
