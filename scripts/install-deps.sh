#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the programs need; with the argument
# "fuzz", also clang and libFuzzer for the fuzz preset (scripts/fuzz.sh).
# Idempotent; prints nothing when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache lld pkg-config git python3
  libssl-dev openssl zlib1g-dev libtinyxml-dev libminizip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglib2.0-dev libprotobuf-dev protobuf-compiler
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtwebengine5-dev
  libqt5svg5-dev qt5-image-formats-plugins qtmultimedia5-dev qtpositioning5-dev
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtquick-controls2 qml-module-qtwebengine qml-module-qtgraphicaleffects
  libxcb1-dev libx11-dev libxtst-dev
  xvfb xauth openbox dbus-daemon
  libnss3-tools
  fonts-dejavu-core fonts-roboto
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
