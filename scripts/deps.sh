#!/usr/bin/env bash
# Installs the Debian packages KELVA needs when any is missing (Debian 12, as root).
set -euo pipefail

KELVA_PACKAGES=(
    build-essential cmake ccache
    qtbase5-dev libqt5opengl5-dev qttools5-dev qttools5-dev-tools
    libquazip1-qt5-dev zlib1g-dev libglu1-mesa-dev libgl1-mesa-dri
    qt5-image-formats-plugins libqt5svg5
    fonts-noto-cjk fonts-dejavu-core
    xvfb xauth
    libbenchmark-dev
)

kelva_install_missing() {
    local missing=()
    local pkg
    for pkg in "${KELVA_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
