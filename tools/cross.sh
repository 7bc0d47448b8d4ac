#!/usr/bin/env bash
# Cross-builds the programs for another architecture with Debian's cross compiler
# and checks them under qemu-user: the search digest and the perft counts, the
# unit tests (with a GoogleTest built for the target from Debian's googletest
# sources, when present) and the game files read alike on both machines.
#
#   bash tools/cross.sh TARGET [--quick]     TARGET: i686, aarch64 or s390x
#
# --quick checks only the digest and perft. The build is in build-TARGET/ with
# -Werror. As root it first installs the cross compiler and qemu-user-static.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-}
quick=${2:-}
case "$target" in
i686) triple=i686-linux-gnu qemu=qemu-i386-static ;;
aarch64) triple=aarch64-linux-gnu qemu=qemu-aarch64-static ;;
s390x) triple=s390x-linux-gnu qemu=qemu-s390x-static ;;
*)
  echo "usage: tools/cross.sh i686|aarch64|s390x [--quick]" >&2
  exit 2
  ;;
esac
bash tools/deps.sh "g++-$triple" qemu-user-static
build="build-$target"
toolchain="$PWD/tools/toolchains/$target.cmake"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# GoogleTest for the target: Debian ships its sources, not the target's library.
gtest=()
if [ "$quick" != --quick ] && [ -f /usr/src/googletest/CMakeLists.txt ]; then
  prefix="$PWD/$build/googletest-install"
  if [ ! -f "$prefix/.built" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$build/googletest" --parallel "$jobs" >/dev/null
    cmake --install "$build/googletest" >/dev/null
    touch "$prefix/.built"
  fi
  gtest=(-DGTest_DIR="$prefix/lib/cmake/GTest")
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMORVANE_WERROR=ON "${gtest[@]}"
cmake --build "$build" --parallel "$jobs"

labels=perft
[ ${#gtest[@]} -gt 0 ] && labels="perft|unit"
# A death test starts the test program afresh with exec, which needs the kernel
# to hand the target's programs to qemu (binfmt_misc); without it, it is left out.
# The table's out-of-memory test limits its address space, which qemu-user
# keeps for itself rather than applying to the program: it is left out too.
skip=(-E 'TableSizeTest.NoMemoryKeepsTheOldTable')
[ -e "/proc/sys/fs/binfmt_misc/$qemu" ] || [ -e "/proc/sys/fs/binfmt_misc/${qemu%-static}" ] ||
  skip=(-E 'PositionCheck.StopsOnDamage|TableSizeTest.NoMemoryKeepsTheOldTable')
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -L "$labels" "${skip[@]}"
[ "$quick" = --quick ] && exit 0

# Saved games written on one machine are read on the other: morvane-pgn turns
# each test game into the same PGN on the target as here (the host's build in
# build/, made when missing).
[ -x build/pgn/morvane-pgn ] || { cmake -S . -B build -G Ninja >/dev/null &&
  cmake --build build --parallel "$jobs" --target morvane-pgn >/dev/null; }
for game in tests/pgn/games/*.000; do
  here=$(build/pgn/morvane-pgn "$game")
  there=$("$qemu" -L "/usr/$triple" "$build/pgn/morvane-pgn" "$game")
  [ "$here" = "$there" ] || { echo "cross: $game reads differently on $target" >&2; exit 1; }
done
echo "cross: $target builds, passes its checks and reads the game files as this machine does"
