#!/usr/bin/env bash
# Installs the Debian packages a step needs, when they are missing.
#   install-deps.sh build   what building and running the programs needs
#   install-deps.sh test    the above, and the tools the tests drive
#                           (X terminal and window dumps, manual-page lint, a peer tosser)
#   install-deps.sh fuzz    the above, and clang with libFuzzer
set -euo pipefail

build_packages=(g++ make cmake pkg-config libncurses-dev libvterm-dev zlib1g-dev libzip-dev libgtest-dev libgmock-dev libbenchmark-dev)
test_packages=(xvfb xterm x11-apps rxvt-unicode stterm xdotool ncurses-term mandoc crashmail binkd tmux screen mosh lintian dpkg-dev file locales)
fuzz_packages=(clang libclang-rt-dev)

packages=("${build_packages[@]}")
case "${1:-build}" in
  build) ;;
  test) packages+=("${test_packages[@]}") ;;
  fuzz) packages+=("${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [build|test|fuzz]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install these Debian packages first: ${missing[*]}" >&2
  exit 1
fi
