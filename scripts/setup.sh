#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Idempotent: each step checks what is already there. Usage: scripts/setup.sh [linux|windows|all]
set -euo pipefail
what=${1:-linux}
root=$(cd "$(dirname "$0")/.." && pwd)
third="$root/third_party"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive

apt_updated=0
apt_update() { if [ $apt_updated -eq 0 ]; then $sudo_cmd apt-get update -qq; apt_updated=1; fi; }
need_pkgs() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt_update
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

linux_pkgs=(build-essential cmake pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsdl2-dev libgl-dev libstb-dev fonts-dejavu-core
  clang libclang-rt-14-dev dpkg-dev)

install_imgui_sources() {
  [ -f "$third/imgui/imgui.cpp" ] && return 0
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list 2>/dev/null; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | $sudo_cmd tee /etc/apt/sources.list.d/gripwise-src.sources >/dev/null
    apt_updated=0
  fi
  apt_update
  local tmp
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq imgui >/dev/null 2>&1)
  mkdir -p "$third"
  rm -rf "$third/imgui"
  mv "$tmp"/imgui-*/ "$third/imgui"
  rm -rf "$tmp"
  test -f "$third/imgui/imgui.cpp"
}

# Wine runs the 32-bit stand-in game only where the kernel executes 32-bit x86 programs; some
# kernels are built without that (no IA32 emulation), and there the Windows runs are skipped.
runs_32bit_programs() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

install_windows() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo_cmd dpkg --add-architecture i386
    apt_updated=0
  fi
  need_pkgs g++-mingw-w64-i686 libc6:i386
  if ! runs_32bit_programs; then
    echo "This machine cannot run 32-bit x86 programs: Wine is left out and the Windows runs will be skipped." >&2
    return 0
  fi
  need_pkgs wine wine32:i386 xvfb xauth \
    libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libxrender1:i386 libxrandr2:i386 \
    libxcomposite1:i386 libxi6:i386 libxcursor1:i386 libxxf86vm1:i386 libxinerama1:i386
}

case "$what" in
  linux) need_pkgs "${linux_pkgs[@]}"; install_imgui_sources ;;
  windows) need_pkgs dpkg-dev; install_imgui_sources; install_windows ;;
  all) need_pkgs "${linux_pkgs[@]}"; install_imgui_sources; install_windows ;;
  *) echo "usage: $0 [linux|windows|all]" >&2; exit 2 ;;
esac
