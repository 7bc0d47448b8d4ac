#!/usr/bin/env bash
# Builds the Debian package from the working tree with Debian's own tools and
# leaves it in dist/ (morvane_VERSION_ARCH.deb with its .changes and .buildinfo).
# As root it first installs what the build needs. DEB_BUILD_OPTIONS passes on
# (nocheck skips the unit tests the package build runs otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
# git lists the files of the working tree to build from.
bash tools/deps.sh build-essential dpkg-dev debhelper lintian git

# dpkg-buildpackage writes its results next to the source folder and leaves
# build files in it, so build a copy of the tracked and new files in dist/.
rm -rf dist
mkdir -p dist/src/morvane
git ls-files -z --cached --others --exclude-standard |
  xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar -c --null -T - | tar -x -C dist/src/morvane
# At most six jobs unless asked otherwise: the build machine is shared. The
# options are separated by single blanks: dpkg-buildpackage warns of an empty one.
case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=6" ;;
esac
(cd dist/src/morvane && dpkg-buildpackage -us -uc -b)
find dist/src -maxdepth 1 -type f -exec mv {} dist/ \;
rm -rf dist/src
echo "Built: $(ls dist/morvane_*.deb)"
lintian --fail-on error dist/*.changes
