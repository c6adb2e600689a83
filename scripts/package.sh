#!/usr/bin/env bash
# Makes the Debian package: a release build of the program alone in build/release (with
# dpkg-buildflags' hardening, as every build has: cmake/VantoraHardening.cmake), packed by
# CPack (its binaries stripped) into build/vantora-branch_<version>_<arch>.deb; the package's
# path is the last line printed. Install it with: apt install ./build/vantora-branch_*.deb
#   --from DIR   pack the build in DIR instead of making one (the package test packs its own)
#   --out DIR    write the package into DIR instead of build/
set -euo pipefail
from="" out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from=${2:?--from needs a build folder}; shift 2 ;;
    --out) out=${2:?--out needs a folder}; shift 2 ;;
    *) echo "usage: scripts/package.sh [--from BUILD_DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
[ -z "$from" ] || from=$(realpath "$from")
[ -z "$out" ] || out=$(realpath -m "$out")
cd "$(dirname "$0")/.."
out=${out:-$PWD/build}
if [ -z "$from" ]; then
  scripts/install-deps.sh
  from=build/release
  cmake -S . -B "$from" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVANTORA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$from" -j"$(nproc)"
fi
mkdir -p "$out"
cpack --config "$from/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$out/cpack.log" | tail -1)
[ -n "$deb" ] && [ -f "$deb" ] || { cat "$out/cpack.log" >&2; echo "cpack made no package" >&2; exit 1; }
echo "$deb"
