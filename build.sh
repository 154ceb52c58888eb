#!/usr/bin/env bash
# Sets up, builds and runs Korvatin on Debian 12.
#   ./build.sh run    installs what is missing, builds and starts the program
#   ./build.sh test   installs what is missing, builds with warnings as errors and
#                     runs the tests (the page's in headless Chromium among them),
#                     then again under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./build.sh bench  installs what is missing, builds an optimised program with
#                     the benchmarks and runs them
#   ./build.sh web    installs what is missing, builds Korvatin in the browser
#                     into build/web/ and serves it on http://127.0.0.1:8080/
# Safe to run again: it installs only what is missing and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev libgtest-dev
          poppler-utils xvfb xauth desktop-file-utils appstream libbenchmark-dev dpkg-dev
          qt6-translations-l10n lintian nec2c qt6-charts-dev ccache)
# Qt Charts' CMake package needs OpenGL's, which Debian 12's qt6-charts-dev
# does not bring along.
packages+=(libqt6opengl6-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installerer: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Korvatin in the browser: emscripten, fontTools (to cut the faces down) and
# the three browser engines the page is tested in (Chromium, Firefox ESR, and
# WebKit as WebKitGTK's MiniBrowser under WebKitWebDriver and Xvfb) from
# Debian; node and npm are whatever the machine has (Debian's own conflict
# with a newer node).
web_packages=(emscripten chromium firefox-esr webkit2gtk-driver xvfb dpkg-dev python3-fonttools)

install_web() {
    local packages=("${web_packages[@]}")
    install_missing
    for tool in node npm; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool mangler: installer Node.js 18 eller nyere med npm, og kør igen." >&2
            exit 1
        fi
    done
    echo "Bruger node $(node --version) og npm $(npm --version) fra $(dirname "$(command -v node)")"
}

build_web() {
    install_web
    web/build_site.sh build/web
}

jobs=$(nproc)

# ccache keeps what a build compiled, so a second build of the same sources,
# in this folder or in another clone, compiles only what changed. Paths are
# taken relative to the checkout, so clones in other folders share it.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

case "${1:-}" in
run)
    install_missing
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVATIN_BUILD_TESTS=OFF "${launcher[@]}"
    cmake --build build/release --target korvatin -j "$jobs"
    exec build/release/korvatin
    ;;
test)
    install_missing
    # The page's tests drive the built site in Chromium, Firefox ESR and WebKit.
    build_web
    cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=Debug -DKORVATIN_WERROR=ON "${launcher[@]}"
    cmake --build build/ci -j "$jobs"
    ctest --test-dir build/ci --output-on-failure -j "$jobs"

    # The optimiser of a release build sees through the string building
    # and warns where a debug build does not: the plain C++ libraries, which
    # the page compiles optimised too, are built once more as a release.
    cmake -S . -B build/ci-release -DCMAKE_BUILD_TYPE=Release -DKORVATIN_WERROR=ON \
        -DKORVATIN_BUILD_TESTS=OFF "${launcher[@]}"
    cmake --build build/ci-release -j "$jobs" --target korvatin_engine korvatin_inputs \
        korvatin_nec korvatin_building korvatin_analysis korvatin_presentation

    sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKORVATIN_WERROR=ON "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
    cmake --build build/asan -j "$jobs"
    # The sanitizers reach neither into nec2c nor into the browser, so the
    # tests whose time goes there run in the plain pass alone.
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE 'web|nec2c'
    ;;
bench)
    install_missing
    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKORVATIN_BUILD_TESTS=OFF \
        -DKORVATIN_BUILD_BENCHMARKS=ON
    cmake --build build/bench --target korvatin_bench korvatin_startup_bench \
        korvatin_simulation_bench korvatin_correction_bench korvatin_cli_startup_bench -j "$jobs"
    build/bench/bench/korvatin_bench
    build/bench/bench/korvatin_startup_bench
    build/bench/bench/korvatin_simulation_bench
    build/bench/bench/korvatin_correction_bench
    build/bench/bench/korvatin_cli_startup_bench
    ;;
web)
    build_web
    exec node web/serve.mjs build/web 8080
    ;;
*)
    echo "Brug: $0 run | test | bench | web" >&2
    exit 2
    ;;
esac
