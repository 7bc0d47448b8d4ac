# --help, --version and an unknown option of both programs.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
foreach(program morvane morvane-proto)
  if(TARGET ${program})
    add_test(NAME cmdline_${program}
             COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/cmdline/check.py
                     $<TARGET_FILE:${program}>)
    set_tests_properties(cmdline_${program} PROPERTIES LABELS cmdline TIMEOUT 60)
  endif()
endforeach()
