#!/usr/bin/env bash
# Installs the Debian packages Kestrapad needs to build, run and test.
# Idempotent and quiet when everything is already present.
# With the argument "fuzz", also what `make fuzz` needs: clang and its libFuzzer runtime.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-translations-l10n
  qt6-svg-dev qt6-image-formats-plugins libqt6svg6
  libqscintilla2-qt6-dev
  libpcre2-dev
  libchm-dev fp-utils
  libgl-dev libxkbcommon-dev libx11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils
  fonts-liberation fontconfig
  unicode-data
  poppler-utils
  librsvg2-bin dpkg-dev desktop-file-utils appstream lintian libglib2.0-bin
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
