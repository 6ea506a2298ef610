#!/usr/bin/env bash
# Installs what the Windows build and its tests under Wine need, and only what
# is missing: the mingw-w64 cross compilers with the POSIX thread model, Wine
# with its 32-bit part, and GoogleTest's sources (built here for Windows).
set -euo pipefail

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# 32-bit Windows programs need wine32, an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture for wine32"
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get update -qq
fi

packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools
  wine wine64 wine32:i386
  googletest file
  xvfb imagemagick
)
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
case " ${missing[*]} " in
  *" wine32:i386 "*)
    echo "Note: installing wine32:i386 upgrades many amd64 base packages (libc6 among them) to match the i386 ones" ;;
esac
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
