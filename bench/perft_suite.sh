#!/usr/bin/env bash
# Runs the deep perft counts against their published values and prints the
# figures of each run. Usage: perft_suite.sh PATH_TO_PERFT
set -uo pipefail
perft=${1:?usage: perft_suite.sh PATH_TO_PERFT}
status=0
while IFS='|' read -r depth want fen; do
  out=$("$perft" "$depth" "$fen" | tail -3 | tr '\n' ' ')
  got=$(awk '{print $2}' <<<"$out")
  mark=ok; [ "$got" = "$want" ] || { mark="WRONG (want $want)"; status=1; }
  printf '%-72s d%s %s %s\n' "$fen" "$depth" "$out" "$mark"
done <<'CASES'
5|4865609|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1
6|119060324|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1
4|4085603|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -
5|193690690|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -
6|11030083|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -
5|15833292|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1
4|2103487|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8
CASES
exit $status
