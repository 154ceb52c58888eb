#!/usr/bin/env bash
# Builds Korvatin in the browser into build/web/ as static files:
#   web/build_site.sh [BUILD_DIR]
# nec2c's C sources come from Debian's source package, fetched through a
# private apt configuration made from this machine's own apt sources; the
# engine and the simulation are compiled from the program's own sources.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build/web}
work=build/web-work
mkdir -p "$work" "$out"

# Debian's emscripten runs its JavaScript tools with the node on the path;
# they need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- nec2c's sources, from the distribution's source package ------------
nec2c_src=$work/nec2c
if [ ! -f "$nec2c_src/main.c" ]; then
    apt=$root/$work/apt
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    # The machine's own entries, in either of apt's formats, turned to sources.
    shopt -s nullglob
    rm -f "$apt/sources.list.d/"*
    for file in /etc/apt/sources.list.d/*.sources; do
        sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt/sources.list.d/$(basename "$file")"
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n 's/^deb \(.*\)/deb-src \1/p' > "$apt/sources.list" || true
    shopt -u nullglob
    aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
             -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
             -o APT::Sandbox::User=root)
    echo "Henter nec2c's kildekode fra Debians kildepakker"
    apt-get "${aptopts[@]}" update -qq
    rm -rf "$work/nec2c-source" && mkdir -p "$work/nec2c-source"
    (cd "$work/nec2c-source" && apt-get "${aptopts[@]}" source -qq nec2c >/dev/null)
    rm -rf "$nec2c_src"
    mv "$(find "$work/nec2c-source" -mindepth 1 -maxdepth 1 -type d -name 'nec2c-*' | head -1)" "$nec2c_src"
fi

# --- nec2c as WebAssembly, for the workers ------------------------------
if [ ! -f "$work/nec2c.wasm" ] || [ -n "$(find "$nec2c_src" -name '*.c' -newer "$work/nec2c.wasm")" ]; then
    echo "Oversætter nec2c til WebAssembly"
    emcc -O3 "$nec2c_src"/*.c -lm -DPACKAGE_STRING='"nec2c 1.3"' \
        -sMODULARIZE=1 -sEXPORT_NAME=Nec2cModule -sEXPORT_ES6=1 -sENVIRONMENT=worker \
        -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 \
        "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -o "$work/nec2c.js"
fi

# --- the engine and the simulation, from the program's sources ----------
# Built for size: the page waits for this module before its first report,
# while the heavy arithmetic is nec2c's, built for speed above.
emcmake cmake -S web -B "$work/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$work/wasm" -j 2

# --- the faces, cut down to the characters the program writes -----------
# The memo is measured in DejaVu Sans, the printed pages are measured and
# drawn in Liberation Sans. Every glyph kept keeps its advance, kerning and
# ligatures, so the lines break and the words sit where they did: Latin-1
# and Latin Extended-A, Greek, the dashes and quotes, the euro and trade
# marks, the arrows, the mathematical operators (≤ ≥ ≈ × − …) and the
# geometric shapes. The measure is never drawn, so it needs no hinting.
faces="U+0020-007E,U+00A0-017F,U+0391-03A9,U+03B1-03C9,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2195,U+2200-22FF,U+25A0-25FF,U+FFFD"
fonttools=/usr/bin/python3
if ! "$fonttools" -c 'import fontTools.subset' 2>/dev/null; then
    echo "fontTools mangler: installer Debians python3-fonttools, og kør igen." >&2
    exit 1
fi
mkdir -p "$work/fonts"
for face in DejaVuSans LiberationSans-Regular LiberationSans-Bold; do
    from=resources/fonts/$face.ttf to=$work/fonts/$face.ttf
    if [ ! -f "$to" ] || [ "$from" -nt "$to" ] || [ web/build_site.sh -nt "$to" ]; then
        hinting=()
        [ "$face" = DejaVuSans ] && hinting=(--no-hinting)
        "$fonttools" -m fontTools.subset "$from" --unicodes="$faces" --layout-features='*' \
            --drop-tables+=FFTM "${hinting[@]}" --output-file="$to.new"
        mv "$to.new" "$to"
    fi
done

# --- the page ------------------------------------------------------------
stamp=web/node_modules/.installed-from-lock
if [ ! -f "$stamp" ] || [ web/package-lock.json -nt "$stamp" ]; then
    (cd web && npm ci --no-audit --no-fund)
    touch "$stamp"
fi
node web/bundle.mjs "$out" "$work"
