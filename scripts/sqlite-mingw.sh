#!/usr/bin/env bash
# sqlite-mingw.sh OUTDIR: makes OUTDIR/sqlite3.h and OUTDIR/libsqlite3.a, SQLite
# built for 32-bit Windows from Debian's own source package (Debian has no mingw
# build of it). The source is fetched once with `apt-get source` (a deb-src line
# for the release is added when none is there), the amalgamation is made with
# the package's own configure and make, and compiled with the mingw compiler.
# A second run with the library in place does nothing.
set -euo pipefail
out=${1:?usage: sqlite-mingw.sh OUTDIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
[ -f "$out/libsqlite3.a" ] && [ -f "$out/sqlite3.h" ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
cc=i686-w64-mingw32-gcc-posix
ar=i686-w64-mingw32-ar

need=()
for tool in tclsh:tclsh dpkg-source:dpkg-dev "$cc":gcc-mingw-w64-i686-posix; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

has_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! has_deb_src; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding a deb-src line for $codename (SQLite's source package)"
  # In the deb822 form with the archive key, like Debian 12's own sources:
  # a one-line entry for the same archive without Signed-By conflicts with it.
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/vlsinet-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

work="$out/src"
tree=$(find "$work" -maxdepth 1 -type d -name 'sqlite3-*' 2>/dev/null | head -n1 || true)
if [ -z "$tree" ]; then
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq sqlite3 >/dev/null 2>&1 || (cd "$work" && apt-get source sqlite3))
  tree=$(find "$work" -maxdepth 1 -type d -name 'sqlite3-*' | head -n1)
fi
[ -n "$tree" ] || { echo "sqlite-mingw.sh: no SQLite source in $work" >&2; exit 1; }

if [ ! -f "$tree/sqlite3.c" ]; then
  (cd "$tree" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
fi

# The options the program relies on: threads for the runtime's own locks, no
# extension loading (nothing is ever loaded), and the usual safe defaults.
"$cc" -O2 -c "$tree/sqlite3.c" -o "$out/sqlite3.o" \
  -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
  -DSQLITE_DQS=0 -DSQLITE_WIN32_MALLOC=0
rm -f "$out/libsqlite3.a"
"$ar" rcs "$out/libsqlite3.a" "$out/sqlite3.o"
cp "$tree/sqlite3.h" "$out/sqlite3.h"
rm -f "$out/sqlite3.o"
