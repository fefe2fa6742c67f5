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
apt_update() { if [ $apt_updated -eq 0 ]; then $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=1200; apt_updated=1; fi; }
need_pkgs() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt_update
    $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=1200 --no-install-recommends "${missing[@]}" >/dev/null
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

# Wine runs the 32-bit stand-in game as 32-bit Linux processes. Some kernels execute no 32-bit x86
# code at all (no IA32 emulation); there Debian's qemu-user from the backports suite runs them,
# registered through binfmt_misc (bookworm's own qemu 7.2 cannot start Wine).
runs_32bit_programs() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

# A deb822 entry for the backports suite of the archive that debian.sources uses for the release.
add_backports_source() {
  local codename list=/etc/apt/sources.list.d/gripwise-backports.sources
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ -f "$list" ] && return 0
  awk -v suite="$codename" -v RS= '
    !done && /(^|\n)Types:[^\n]* deb( |\n|$)/ && $0 ~ ("(^|\n)Suites:([^\n]* )?" suite "( |\n|$)") {
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] ~ /^#/) continue
        if (lines[i] ~ /^Types:/) lines[i] = "Types: deb"
        if (lines[i] ~ /^Suites:/) lines[i] = "Suites: " suite "-backports"
        print lines[i]
      }
      done = 1
    }' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$list.new" >/dev/null
  grep -q "^Suites: $codename-backports$" "$list.new" ||
    { echo "no Debian entry for $codename in /etc/apt/sources.list.d/debian.sources" >&2; $sudo_cmd rm -f "$list.new"; exit 1; }
  $sudo_cmd mv "$list.new" "$list"
  apt_updated=0
}

install_qemu_i386() {
  local version codename
  version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
  if [ -z "$version" ] || dpkg --compare-versions "$version" lt 1:8; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    add_backports_source
    apt_update
    $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=1200 --no-install-recommends -t "$codename-backports" qemu-user >/dev/null
  fi
}

# Kernel state, gone after every reboot: checked and redone at every setup.
register_qemu_i386() {
  local dir=/proc/sys/fs/binfmt_misc entry=/proc/sys/fs/binfmt_misc/qemu-i386
  [ -e "$dir/register" ] || $sudo_cmd mount -t binfmt_misc binfmt_misc "$dir"
  if [ -e "$entry" ]; then
    if grep -qx enabled "$entry" && grep -qx 'interpreter /usr/bin/qemu-i386' "$entry"; then return 0; fi
    echo -1 | $sudo_cmd tee "$entry" >/dev/null
  fi
  printf '%s\n' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' \
    | $sudo_cmd tee "$dir/register" >/dev/null
}

# The stand-in sessions run under the Russian and the US English locale (Windows-1251 and -1252 as the
# ANSI code page); Wine names files on the Linux side in the locale's character set, so both must
# exist as UTF-8 locales, or names beyond ASCII cannot be created.
generate_locales() {
  need_pkgs locales
  local missing=() name
  for name in ru_RU en_US; do
    locale -a 2>/dev/null | grep -qix "$name.utf-\?8" || missing+=("$name")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  for name in "${missing[@]}"; do
    grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$name.UTF-8 UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  done
  $sudo_cmd locale-gen >/dev/null
}

install_windows() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo_cmd dpkg --add-architecture i386
    apt_updated=0
  fi
  need_pkgs g++-mingw-w64-i686 libc6:i386
  if ! runs_32bit_programs; then
    install_qemu_i386
    register_qemu_i386
    if ! runs_32bit_programs; then
      echo "32-bit x86 programs do not run here, even through qemu-i386 registered in binfmt_misc: the Windows runs cannot execute" >&2
      exit 1
    fi
  fi
  need_pkgs wine wine32:i386 xvfb xauth \
    libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libxrender1:i386 libxrandr2:i386 \
    libxcomposite1:i386 libxi6:i386 libxcursor1:i386 libxxf86vm1:i386 libxinerama1:i386
  generate_locales
}

case "$what" in
  linux) need_pkgs "${linux_pkgs[@]}"; install_imgui_sources ;;
  windows) need_pkgs dpkg-dev; install_imgui_sources; install_windows ;;
  all) need_pkgs "${linux_pkgs[@]}"; install_imgui_sources; install_windows ;;
  *) echo "usage: $0 [linux|windows|all]" >&2; exit 2 ;;
esac
