# search-bench [DEPTH]: fixed-depth searches of a list of positions.
add_executable(search-bench ${CMAKE_CURRENT_SOURCE_DIR}/search-bench.cpp)
target_link_libraries(search-bench PRIVATE position terminal_variant ${MORVANE_CORE})
