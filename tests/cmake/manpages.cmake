# The man pages render without a warning from groff or mandoc (when installed).
foreach(page morvane morvane-proto morvane-uci morvane-pgn)
  add_test(NAME man_${page}
           COMMAND sh -c "for lint in 'groff -ww -z -man' 'mandoc -Tlint -W all'; do \
                            command -v \${lint%% *} >/dev/null || continue; \
                            out=$($lint \"$0\" 2>&1); [ -z \"$out\" ] || { echo \"$out\"; exit 1; }; \
                          done"
                   ${CMAKE_SOURCE_DIR}/man/${page}.6)
  set_tests_properties(man_${page} PROPERTIES LABELS doc TIMEOUT 60)
endforeach()
