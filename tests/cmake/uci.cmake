# End-to-end tests of morvane-uci: transcripts through pipes (the protocol
# program's runner), and the real GUIs.
if(TARGET morvane-uci)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(UCI_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/uci)
  file(GLOB UCI_TRANSCRIPTS CONFIGURE_DEPENDS ${UCI_TEST_DIR}/*.transcript)
  foreach(transcript ${UCI_TRANSCRIPTS})
    get_filename_component(name ${transcript} NAME_WE)
    add_test(NAME uci_${name}
             COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/proto/transcript.py
                     $<TARGET_FILE:morvane-uci> ${transcript})
    set_tests_properties(uci_${name} PROPERTIES LABELS uci TIMEOUT 120)
  endforeach()
endif()
