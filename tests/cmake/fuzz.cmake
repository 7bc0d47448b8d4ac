# libFuzzer targets on what the programs read from outside, built with
# -DMORVANE_FUZZ=ON (clang) and run by tools/fuzz.sh from tests/fuzz/seeds/NAME:
#   fuzz-getgame, fuzz-getxgame  the game loaders (GetGame, GetXGame) on any file;
#   fuzz-protocol   the protocol program's command interpreter on arbitrary lines;
#   fuzz-moveentry  move entry as the terminal program uses it, on an arbitrary word;
#   fuzz-book       the opening-book reader on an arbitrary file;
#   fuzz-pgn        morvane-pgn's reading of a save file (loader, take-back, replay);
#   fuzz-fen        the FEN reader of morvane-uci's position command;
#   fuzz-uci        morvane-uci's position command itself, the FEN and its moves.
if(MORVANE_FUZZ)
  set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
  function(morvane_fuzz_target name source)
    add_executable(fuzz-${name} ${FUZZ_DIR}/${source})
    target_include_directories(fuzz-${name} PRIVATE ${FUZZ_DIR})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz-${name} PRIVATE ${ARGN})
  endfunction()
  morvane_fuzz_target(getgame gamefile_fuzz.cpp testengine)
  morvane_fuzz_target(getxgame gamefile_fuzz.cpp testengine)
  target_compile_definitions(fuzz-getxgame PRIVATE FUZZ_XGAME)
  morvane_fuzz_target(moveentry moveentry_fuzz.cpp testengine)
  morvane_fuzz_target(book book_fuzz.cpp testengine)
  morvane_fuzz_target(pgn pgn_fuzz.cpp testengine pgnexport)
  morvane_fuzz_target(fen fen_fuzz.cpp testengine)
  # The protocol target runs the real front end; the routines it watches are
  # wrapped (protocol_fuzz.cpp defines each __wrap_ and calls on to __real_).
  if(TARGET protocol_frontend)
    morvane_fuzz_target(protocol protocol_fuzz.cpp protocol_frontend)
    foreach(symbol _Z9ExitChessv _Z10VerifyMovePcsPt _Z10SelectMovess _Z11ElapsedTimes
                   _Z8ReadWordPci _Z8SaveGamev _Z8is_inputv _Z9TestSpeedPFvssE time)
      target_link_options(fuzz-protocol PRIVATE -Wl,--wrap=${symbol})
    endforeach()
  endif()
  if(TARGET uci_frontend)
    morvane_fuzz_target(uci uci_fuzz.cpp uci_frontend)
  endif()
endif()
