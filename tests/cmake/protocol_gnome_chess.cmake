# The real GUI GNOME Chess under Xvfb plays morvane-proto, the person's moves
# clicked on its board. Its logs stay in the build tree (tests/gui-gnome-chess).
if(TARGET morvane-proto)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME gui_gnome_chess
           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/proto/gui_gnome_chess.py
                   $<TARGET_FILE:morvane-proto> ${CMAKE_BINARY_DIR}/tests/gui-gnome-chess)
  set_tests_properties(gui_gnome_chess PROPERTIES LABELS gui TIMEOUT 360 SKIP_RETURN_CODE 77)
endif()
