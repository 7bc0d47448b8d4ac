# mate-bench [DEPTH] [ENDINGS]: the engine mates a perfect defender in a row of
# won endings played in one game, the table never cleared; prints how many moves
# each mate took after the first announced one.
add_executable(mate-bench ${CMAKE_CURRENT_LIST_DIR}/mate-bench.cpp)
target_link_libraries(mate-bench PRIVATE testengine endings)
