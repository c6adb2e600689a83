#!/usr/bin/env bash
# scripts/package.sh on the build it is given: the package it names is a Debian package of the
# program, with the fields, dependencies and documents Debian asks for, its files root's and
# its binaries stripped and built with the distribution's hardening, with nothing of the tests in
# it; its copyright file names paths of the source tree; lintian (where installed) finds no error
# and no missing hardening in it; and its program, unpacked into an empty folder, answers --version.
# Skipped where dpkg-deb is missing. Arguments: the source folder, the build folder, the version.
set -euo pipefail
src=$1 build=$2 version=$3
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "dpkg-deb or dpkg-shlibdeps is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$src/scripts/package.sh" --from "$build" --out "$work/out" >"$work/said" 2>&1 || fail "package.sh: $(cat "$work/said")"
deb=$(tail -1 "$work/said")
arch=$(dpkg --print-architecture)
[ "$deb" = "$work/out/vantora-branch_${version}_${arch}.deb" ] || fail "package.sh named: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantora-branch ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = misc ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Maintainer)" == ?*" <"?*@?*">" ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for dep in libqt6widgets6 libsqlcipher0 libzip4 libcurl4 fonts-liberation2 fonts-urw-base35 fonts-dejavu-core; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends has no $dep: $depends"
done
[ "$(field Recommends)" = cups-client ] || fail "Recommends: $(field Recommends)"

dpkg-deb -c "$deb" >"$work/listing"
! grep -v ' root/root ' "$work/listing" || fail "files not root's"
grep -q ' ./usr/bin/vantora$' "$work/listing" || fail "no usr/bin/vantora"
grep -q ' ./usr/libexec/vantora/vantora-query$' "$work/listing" || fail "no usr/libexec/vantora/vantora-query"
grep -q ' ./usr/share/man/man1/vantora.1.gz$' "$work/listing" || fail "no compressed manual page"
grep -q ' ./usr/share/doc/vantora-branch/copyright$' "$work/listing" || fail "no copyright file"
grep -q ' ./usr/share/doc/vantora-branch/changelog.gz$' "$work/listing" || fail "no compressed changelog"
! grep -Ei 'samplegen|_test|qtest|bench' "$work/listing" || fail "the package holds what is not the program's"

mkdir "$work/x"
dpkg-deb -x "$deb" "$work/x"
copyright=$work/x/usr/share/doc/vantora-branch/copyright
grep -q "No licence has been chosen" "$copyright" || fail "the copyright file's terms"
# Its Files patterns are of the source tree, as the machine-readable format has them.
sed -n 's/^Files: *//p' "$copyright" | tr ' ' '\n' >"$work/patterns"
while read -r pattern; do
  compgen -G "$src/$pattern" >/dev/null || fail "the copyright file's Files: $pattern is no path of the source"
done <"$work/patterns"
# The programs read what a server sends: position-independent, relocations read-only and bound at
# the start, a stack protector, and libc calls checked where the buffer's size is known.
for binary in usr/bin/vantora usr/libexec/vantora/vantora-query; do
  elf=$work/x/$binary
  ! readelf -S "$elf" | grep -Eq '\.(symtab|debug_info)' || fail "$binary is not stripped"
  readelf -hldW --dyn-syms "$elf" >"$work/elf"
  grep -Eq '^ *Type: +DYN ' "$work/elf" || fail "$binary is not position-independent"
  grep -Eq '\(FLAGS_1\) +Flags:.* PIE\b' "$work/elf" || fail "$binary is not marked PIE"
  grep -q ' GNU_RELRO ' "$work/elf" || fail "$binary has no GNU_RELRO"
  grep -Eq '\(FLAGS\) +.*\bBIND_NOW\b|\(FLAGS_1\) +Flags:.* NOW\b' "$work/elf" || fail "$binary has no BIND_NOW"
  grep -q ' __stack_chk_fail@' "$work/elf" || fail "$binary has no stack protector"
  grep -Ev ' __stack_chk_fail@' "$work/elf" >"$work/others"
  grep -Eq ' __[a-z0-9_]+_chk@' "$work/others" || fail "$binary has no fortified call"
done
said=$(env -i PATH=/usr/bin:/bin HOME="$work/user" "$work/x/usr/bin/vantora" --version 2>&1) \
  || fail "the unpacked program: $said"
[ "$said" = "vantora $version" ] || fail "the unpacked program said: $said"

if command -v lintian >/dev/null; then
  lintian --fail-on error --display-info --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
  cat "$work/lintian"
  ! grep -q ' hardening-' "$work/lintian" || fail "lintian finds hardening missing"
else
  echo "lintian is not installed: not run"
fi
