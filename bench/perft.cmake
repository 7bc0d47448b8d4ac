# perft DEPTH [FEN] [--divide] [--check]: counts the legal leaf positions of the
# move generator, playing and taking back every move.
add_executable(perft ${CMAKE_CURRENT_LIST_DIR}/perft.cpp)
target_link_libraries(perft PRIVATE testengine position)
# `ninja perft-suite`: the deep counts and their speed (a benchmark, not a test).
add_custom_target(perft-suite COMMAND ${CMAKE_CURRENT_LIST_DIR}/perft_suite.sh $<TARGET_FILE:perft>
                  DEPENDS perft USES_TERMINAL)
