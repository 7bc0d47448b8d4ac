# End-to-end tests of morvane-uci: transcripts through pipes (the protocol
# program's runner), and the real GUIs.
if(TARGET morvane-uci)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(UCI_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/uci)
  file(GLOB UCI_TRANSCRIPTS CONFIGURE_DEPENDS ${UCI_TEST_DIR}/*.transcript)
  morvane_transcript_tests(morvane-uci uci uci ${UCI_TRANSCRIPTS})
  # Transcripts that read the project's own book name it by its path here.
  set(MORVANE_BOOK ${CMAKE_SOURCE_DIR}/morvane.book)
  file(GLOB UCI_BOOK_TEMPLATES CONFIGURE_DEPENDS ${UCI_TEST_DIR}/*.transcript.in)
  set(UCI_BOOK_TRANSCRIPTS "")
  foreach(template ${UCI_BOOK_TEMPLATES})
    get_filename_component(name ${template} NAME_WE)
    set(transcript ${CMAKE_BINARY_DIR}/tests/uci/${name}.transcript)
    configure_file(${template} ${transcript} @ONLY)
    list(APPEND UCI_BOOK_TRANSCRIPTS ${transcript})
  endforeach()
  morvane_transcript_tests(morvane-uci uci uci ${UCI_BOOK_TRANSCRIPTS})
endif()

# Tests of the front end itself, linked as the program links it.
if(TARGET uci_frontend AND TARGET GTest::gtest_main)
  add_executable(uci_unit_tests ${CMAKE_SOURCE_DIR}/tests/uci/test_uci_options.cpp)
  target_link_libraries(uci_unit_tests PRIVATE uci_frontend position GTest::gtest_main)
  gtest_discover_tests(uci_unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endif()

# GNOME Chess drives morvane-uci over the Universal Chess Interface, the person's
# moves clicked on its board (the GNOME Chess test of morvane-proto, its UCI
# profile). Its logs stay in the build tree (tests/gui-gnome-chess-uci).
if(TARGET morvane-uci)
  add_test(NAME gui_gnome_chess_uci
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/proto/gui_gnome_chess.py
                   $<TARGET_FILE:morvane-uci> ${CMAKE_BINARY_DIR}/tests/gui-gnome-chess-uci uci)
  set_tests_properties(gui_gnome_chess_uci PROPERTIES LABELS gui TIMEOUT 420 SKIP_RETURN_CODE 77)
endif()

# xboard plays morvane-uci through polyglot, the adapter that puts a UCI engine
# into xboard: one game of 30 seconds a side and a second a move against fairymax,
# pondering on.
if(TARGET morvane-uci)
  add_test(NAME gui_xboard_polyglot
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/proto/gui_match.py
                   $<TARGET_FILE:morvane-uci> ${CMAKE_BINARY_DIR}/tests/gui-polyglot polyglot)
  set_tests_properties(gui_xboard_polyglot PROPERTIES LABELS gui TIMEOUT 420)
endif()
