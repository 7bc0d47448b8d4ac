# End-to-end tests of morvane-proto: transcripts through pipes, and the real GUI.
if(TARGET morvane-proto)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(PROTO_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/proto)
  file(GLOB PROTO_TRANSCRIPTS CONFIGURE_DEPENDS ${PROTO_TEST_DIR}/*.transcript)
  morvane_transcript_tests(morvane-proto proto proto ${PROTO_TRANSCRIPTS})
endif()

# Tests of the front end itself, linked as the program links it. Not on Windows:
# they put a pipe in the place of standard input (pipe, dup2) for each test, and
# the Windows reader thread keeps reading the standard input it started with.
if(TARGET protocol_frontend AND TARGET GTest::gtest_main AND NOT WIN32)
  file(GLOB PROTO_UNIT_SOURCES CONFIGURE_DEPENDS ${PROTO_TEST_DIR}/*.cpp)
  add_executable(proto_unit_tests ${PROTO_UNIT_SOURCES})
  target_link_libraries(proto_unit_tests PRIVATE protocol_frontend position GTest::gtest_main)
  gtest_discover_tests(proto_unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

# The real GUI: xboard under Xvfb plays morvane-proto against fairymax. Its debug
# log and the games stay in the build tree (tests/gui-match).
if(TARGET morvane-proto)
  add_test(NAME gui_xboard_match
           COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_match.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-match)
  set_tests_properties(gui_xboard_match PROPERTIES LABELS gui TIMEOUT 900)
endif()

# A sudden-death game in xboard (one minute each, no increment) that morvane-proto
# must play to the end without losing on time.
if(TARGET morvane-proto)
  add_test(NAME gui_xboard_sudden_death
           COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_match.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-sudden-death
                   sudden-death)
  set_tests_properties(gui_xboard_sudden_death PROPERTIES LABELS gui TIMEOUT 400)
endif()

# xboard ends a game on morvane-proto's claim of a repetition (it checks claims).
if(TARGET morvane-proto)
  add_test(NAME gui_xboard_draw_claim
           COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_match.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-draw-claim draw-claim)
  set_tests_properties(gui_xboard_draw_claim PROPERTIES LABELS gui TIMEOUT 180)
endif()

# xboard again: a person's moves typed in, taken back with Retract Move and
# hurried with Move Now; and a game at 40 moves in 30 seconds against fairymax.
if(TARGET morvane-proto)
  foreach(kind retract fast)
    add_test(NAME gui_xboard_${kind}
             COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_match.py
                     $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-${kind} ${kind})
    set_tests_properties(gui_xboard_${kind} PROPERTIES LABELS gui TIMEOUT 600)
  endforeach()
endif()

# xboard's Analysis Mode on a position set up by setboard, with a move typed in.
if(TARGET morvane-proto)
  add_test(NAME gui_xboard_analysis
           COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_match.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-analysis analysis)
  set_tests_properties(gui_xboard_analysis PROPERTIES LABELS gui TIMEOUT 240)
endif()

# PyChess plays morvane-proto, the person taking a move back while it thinks.
if(TARGET morvane-proto)
  add_test(NAME gui_pychess
           COMMAND Python3::Interpreter ${PROTO_TEST_DIR}/gui_pychess.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-pychess)
  set_tests_properties(gui_pychess PROPERTIES LABELS gui TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
