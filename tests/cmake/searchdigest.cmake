# The search's fingerprint: best move, score and node count of every position of
# search-bench at every depth up to 6 must match the committed digest, so that a
# change meant to leave play alone cannot alter the tree unnoticed. A change that
# alters the search on purpose regenerates it:
#   build/bench/search-bench --digest 6 > bench/search-digest.txt
# The program is named as a target, so that a cross build runs it under its emulator.
if(TARGET search-bench)
  add_test(NAME bench_search_digest
           COMMAND search-bench --check ${CMAKE_SOURCE_DIR}/bench/search-digest.txt)
  set_tests_properties(bench_search_digest PROPERTIES LABELS perft TIMEOUT 120)
endif()
