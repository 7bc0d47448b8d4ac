#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing. As root it
# runs apt-get; otherwise it names the packages and stops. Extra package names
# given as arguments are installed as well.
# With --no-recommends first, the packages come without what they only recommend
# (the GUIs' help browsers and the like).
set -euo pipefail
recommends=()
if [ "${1:-}" = "--no-recommends" ]; then
  recommends=(--no-install-recommends)
  shift
fi
# python3 runs the transcripts, which the default build configures as tests.
packages=(g++ cmake ninja-build libncurses-dev googletest libgtest-dev libbenchmark-dev python3 "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${recommends[@]}" "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
