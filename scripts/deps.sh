# Installs the Debian packages that building, running and testing need, when any is missing.
# Sourced by scripts/run and scripts/test.
quendral_packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev qt6-base-dev qt6-serialport-dev
    qt6-multimedia-dev libgl-dev xvfb xauth fonts-liberation fonts-dejavu-core locales
    desktop-file-utils appstream mandoc dpkg-dev lintian shared-mime-info file)

quendral_install_deps() {
    local missing=()
    for p in "${quendral_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A locale with a decimal comma, so that tests can show numbers do not follow the user's locale.
quendral_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || echo "No de_DE.UTF-8 locale: the tests that need one will skip."
}

quendral_build() {
    local build_dir=$1
    cmake -S "$quendral_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build_dir"
}
