# eval-bench [--benchmark_...]: evaluations per second of each of a fixed set of
# positions, timed by Google Benchmark.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(eval-bench ${CMAKE_CURRENT_LIST_DIR}/eval-bench.cpp)
  target_link_libraries(eval-bench PRIVATE testengine position benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: eval-bench is not built")
endif()
