#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs; skips what is already there. The last line
# holds the checkers of the installed program and its package.
set -euo pipefail
pkgs=(build-essential cmake pkg-config
      qt6-base-dev qt6-base-private-dev qt6-svg-dev libcurl4-openssl-dev libzip-dev libsqlcipher-dev libssl-dev
      googletest libgtest-dev python3-pyftpdlib sqlite3 sqlcipher curl pmccabe
      fonts-liberation2 fonts-dejavu-core fonts-urw-base35
      desktop-file-utils appstream man-db dpkg-dev lintian)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
