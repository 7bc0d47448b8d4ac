# A short match of morvane-proto against fairymax, every move of both sides checked
# by the referee's own rules: from two positions that need edit mode, castling on
# both wings and a first move by Black. Skipped when fairymax is not installed.
if(TARGET morvane-proto)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME soak_fairymax
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/match/referee.py
                   --engine $<TARGET_FILE:morvane-proto> --opponent /usr/games/fairymax
                   --positions ${CMAKE_SOURCE_DIR}/tests/match/soak-positions.txt --first 8 --games 2
                   --max-plies 30 --move-timeout 20 --out ${CMAKE_BINARY_DIR}/soak-faults)
  set_tests_properties(soak_fairymax PROPERTIES LABELS soak TIMEOUT 150 SKIP_RETURN_CODE 77)
endif()

# Sudden death on real clocks, 20 seconds a side, two games at a time, with and
# without thinking on the opponent's time: morvane-proto must never lose on time.
if(TARGET morvane-proto)
  foreach(ponder IN ITEMS "" "--ponder")
    set(name soak_sudden_death${ponder})
    string(REPLACE "--" "_" name "${name}")
    add_test(NAME ${name}
             COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/match/referee.py
                     --engine $<TARGET_FILE:morvane-proto> --opponent /usr/games/fairymax
                     --tc 20 --games 2 --jobs 2 ${ponder} --paired
                     --positions ${CMAKE_SOURCE_DIR}/tests/match/match-openings.txt
                     --move-timeout 30 --out ${CMAKE_BINARY_DIR}/${name}-faults)
    set_tests_properties(${name} PROPERTIES LABELS soak TIMEOUT 150 SKIP_RETURN_CODE 77)
  endforeach()
endif()

# The referee's own rules of chess: leaf counts of known positions, repetition and
# the material rule, so that a fault it reports is the engine's and not its own.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME soak_referee_rules
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/match/chessrules.py)
set_tests_properties(soak_referee_rules PROPERTIES LABELS soak TIMEOUT 60)
