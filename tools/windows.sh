#!/usr/bin/env bash
# Cross-builds the Windows engines with Debian's MinGW-w64 into build-windows/
# and packs dist/morvane-VERSION-windows-x86_64.zip: morvane-proto.exe,
# morvane-uci.exe, morvane-pgn.exe (linked statically: no DLLs beside them), the
# book, the man pages as text and a readme. With --test it then runs the
# transcripts (with LF and with CR LF line ends), perft, the search digest and
# the unit tests that Windows can run against the .exe files under wine.
# Further options go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
test=0
if [ "${1:-}" = "--test" ]; then
  test=1
  shift
fi
extra=()
[ $test -eq 1 ] && extra=(wine wine64 python3 googletest)
bash tools/deps.sh g++-mingw-w64-x86-64-posix mingw-w64 groff-base bsdextrautils "${extra[@]}"

build=build-windows
toolchain=$PWD/tools/cmake/mingw-w64-x86_64.cmake
tests=()
if [ $test -eq 1 ]; then
  # The unit tests need a GoogleTest for Windows: Debian ships its sources, not
  # a MinGW library. They are listed by running them under wine, at test time.
  prefix=$PWD/$build/googletest-install
  if [ ! -f "$prefix/.built" ]; then
    cmake -S /usr/src/googletest -B $build/googletest -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build $build/googletest --parallel >/dev/null
    cmake --install $build/googletest >/dev/null
    touch "$prefix/.built"
  fi
  tests=(-DGTest_DIR="$prefix/lib/cmake/GTest" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST)
fi
cmake -S . -B $build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release "${tests[@]}" "$@"
cmake --build $build --parallel
programs=(protocol/morvane-proto.exe uci/morvane-uci.exe pgn/morvane-pgn.exe)

# Only the system's own DLLs may be imported: the compiler's runtime is linked in.
for exe in "${programs[@]}" bench/perft.exe bench/search-bench.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$build/$exe" | awk '/DLL Name:/ {print $3}' | sort -u)
  others=$(grep -viE '^(kernel32|msvcrt|user32|advapi32|ws2_32)\.dll$' <<<"$dlls" || true)
  if [ -n "$others" ]; then
    echo "$exe needs DLLs that Windows does not have: $others" >&2
    exit 1
  fi
  echo "$exe imports: $(tr '\n' ' ' <<<"$dlls")"
done

# Text files with Windows line ends, so that every editor shows them as meant.
crlf() { sed 's/$/\r/'; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $build/CMakeCache.txt)
name=morvane-$version-windows-x86_64
stage=$build/zip/$name
rm -rf $build/zip
mkdir -p "$stage" dist
for exe in "${programs[@]}"; do cp "$build/$exe" "$stage/"; done
cp morvane.book "$stage/"
for page in man/morvane-proto.6 man/morvane-uci.6 man/morvane-pgn.6; do
  groff -man -Tascii -rHY=0 -P-c "$page" 2>/dev/null | col -bx | crlf >"$stage/$(basename "$page" .6).txt"
done
sed "s/@VERSION@/$version/" data/windows-readme.txt | crlf >"$stage/README.txt"
rm -f "dist/$name.zip"
(cd $build/zip && python3 -m zipfile -c "$OLDPWD/dist/$name.zip" "$name")
echo "Packed: dist/$name.zip"
python3 -m zipfile -l "dist/$name.zip"

if [ $test -eq 1 ]; then
  # A wine prefix of the build's own. The wine server stays up for the whole
  # run (and its services start here, not holding a test's output pipe open).
  export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all
  start=$(date +%s)
  [ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  wineserver -p
  wineboot >/dev/null 2>&1 </dev/null
  echo "wine prefix ready in $(($(date +%s) - start)) s"
  status=0
  # The soak label holds the mating test; the soak_ matches need fairymax. On a
  # loaded machine wine now and then fails to start a program at all (it exits
  # at once, having written nothing), so a failed test is run once more.
  ctest --test-dir $build --output-on-failure --parallel "$(nproc)" -L 'proto|uci|perft|unit|soak' \
    -E '^soak_' --repeat until-pass:2 || status=$?
  wineserver -k || true
  exit $status
fi
