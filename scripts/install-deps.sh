#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test.
# Idempotent: packages already installed are skipped, and apt-get runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  lld
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  qt6-declarative-dev
  qt6-multimedia-dev qt6-image-formats-plugins qt6-svg-dev qt6-tools-dev qt6-l10n-tools
  qt6-qpa-plugins libgl-dev libxkbcommon-dev libxcb1-dev libx11-dev libxfixes-dev
  libqscintilla2-qt6-dev
  libtidy-dev tidy
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  libcurl4 libcurl4-openssl-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-pyftpdlib xvfb xauth xdotool poppler-utils
  tango-icon-theme
  qtkeychain-qt6-dev gnome-keyring dbus
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
