# The perft program with --check on: leaf counts that match the published ones,
# every move taken back exactly. The deeper counts are benchmarks (bench/perft).
# The program is named as a target, so that a cross build runs it under its emulator.
if(TARGET perft)
  set(PERFT_CASES
      "start|4|197281|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
      "kiwipete|3|97862|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"
      "rookpawns|5|674624|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -"
      "promotions|4|422333|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"
      "middlegame|3|62379|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8")
  foreach(case ${PERFT_CASES})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 depth)
    list(GET fields 2 nodes)
    list(GET fields 3 fen)
    add_test(NAME perft_${name} COMMAND perft ${depth} ${fen} --check)
    set_tests_properties(perft_${name} PROPERTIES LABELS perft
                         PASS_REGULAR_EXPRESSION "nodes ${nodes}\nseconds [0-9.]+\nnps [0-9]+\n$")
  endforeach()
  # Every move tested with SqAtakd instead of the shortcut: the same count.
  add_test(NAME perft_sqatakd COMMAND perft 3 --sqatakd --check
           "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -")
  set_tests_properties(perft_sqatakd PROPERTIES LABELS perft PASS_REGULAR_EXPRESSION "nodes 97862\n")
  # One line per root move; the FEN given as separate arguments.
  add_test(NAME perft_divide COMMAND perft --divide 1 7k/4P3/8/8/8/8/8/K7 w - -)
  set_tests_properties(perft_divide PROPERTIES LABELS perft PASS_REGULAR_EXPRESSION
                       "^e7e8q 1\ne7e8n 1\ne7e8r 1\ne7e8b 1\na1b1 1\na1a2 1\na1b2 1\nnodes 7\n")
  # Refused: an unknown option, a depth out of range, a malformed FEN, a missing
  # king, and a position whose side not to move is in check.
  set(PERFT_REFUSED
      "option|--bogus|3"
      "depth|0"
      "fen|2|8/8/8/9/8/8/8/8 w - -"
      "noking|2|8/8/8/8/8/8/8/4R1K1 w - -"
      "takeking|2|4k3/8/8/8/8/8/8/4R1K1 w - -")
  foreach(case ${PERFT_REFUSED})
    string(REPLACE "|" ";" args "${case}")
    list(POP_FRONT args name)
    add_test(NAME perft_refuses_${name} COMMAND perft ${args})
    set_tests_properties(perft_refuses_${name} PROPERTIES LABELS perft WILL_FAIL TRUE)
  endforeach()
endif()
