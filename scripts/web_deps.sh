# Sourced by web.sh: installs emscripten and builds, once, the libraries the browser build links
# (SDL2, SDL2_mixer with its own OGG decoder, FreeType, zlib, libpng, and of FFmpeg the AVI
# reader, the clips' decoders and the scaler) from Debian's source packages. Each library is
# built into a cache folder outside the tree, keyed by its version, and reused by every later
# build and every checkout.

QEL_WEB_PACKAGES="emscripten python3-fonttools python3-brotli sox libsox-fmt-base fonts-arphic-ukai fonts-wqy-zenhei cmake make ccache"
QEL_WEB_CACHE="${QEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qel-web}"

qel_web_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; return; fi
    command -v sudo >/dev/null 2>&1 || { echo "error: '$*' needs root or sudo" >&2; return 1; }
    sudo "$@"
}

# apt-get source needs a deb-src entry; a fresh Debian has only binary ones.
qel_web_enable_sources() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "Adding a deb-src entry for Debian $codename"
    qel_web_sudo tee /etc/apt/sources.list.d/qel-web-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

qel_web_install_deps() {
    local missing=() p
    for p in $QEL_WEB_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
        qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
    fi
    qel_web_enable_sources
}

# The version apt-get source would fetch, made safe for a folder name.
qel_web_source_version() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -1 | tr ':~' '__'
}

# Fetches source package $1 into the cache and prints the unpacked folder.
qel_web_fetch_source() {
    local pkg=$1 version dir
    version=$(qel_web_source_version "$pkg")
    [ -n "$version" ] || { echo "error: no source package '$pkg' (is a deb-src entry there?)" >&2; return 1; }
    dir="$QEL_WEB_CACHE/src/$pkg-$version"
    if [ ! -f "$dir/.fetched" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1 && dpkg-source -x ./*.dsc tree >/dev/null 2>&1) || {
            echo "error: could not fetch the source of $pkg" >&2; return 1; }
        touch "$dir/.fetched"
    fi
    echo "$dir/tree"
}

# Builds source package $1 with emcmake cmake (extra arguments follow) and installs it into the
# shared prefix. A stamp keyed by the version makes it happen once.
qel_web_build_library() {
    local pkg=$1; shift
    local version stamp src
    version=$(qel_web_source_version "$pkg")
    # The stamp names the options too: a change of them builds the library again.
    stamp="$QEL_WEB_CACHE/prefix/.built-$pkg-$version-$(echo "$*" | md5sum | cut -c1-8)"
    [ -f "$stamp" ] && return 0
    src=$(qel_web_fetch_source "$pkg") || return 1
    echo "Building $pkg $version for the browser (once)"
    local build="$QEL_WEB_CACHE/build/$pkg-$version"
    rm -rf "$build" && mkdir -p "$QEL_WEB_CACHE/build"
    if [ "${1:-}" = "--own-configure" ]; then
        # A package with a configure script of its own that takes the compilers as options.
        shift
        mkdir -p "$build"
        (cd "$build" && "$src/configure" --prefix="$QEL_WEB_CACHE/prefix" "$@" &&
            emmake make -j"$(nproc)" && emmake make install) >"$build.log" 2>&1 || {
            echo "error: building $pkg for the browser failed; see $build.log" >&2; return 1; }
        touch "$stamp"
        return 0
    fi
    if [ "${1:-}" = "--configure" ]; then
        # Debian's zlib source has no Windows resource its CMake file wants: use its own configure.
        cp -r "$src" "$build"
        (cd "$build" && emconfigure ./configure --static --prefix="$QEL_WEB_CACHE/prefix" &&
            emmake make -j"$(nproc)" libz.a && emmake make install) >"$build.log" 2>&1 || {
            echo "error: building $pkg for the browser failed; see $build.log" >&2; return 1; }
        touch "$stamp"
        return 0
    fi
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$QEL_WEB_CACHE/prefix" -DCMAKE_PREFIX_PATH="$QEL_WEB_CACHE/prefix" \
        -DCMAKE_FIND_ROOT_PATH="$QEL_WEB_CACHE/prefix" "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" -j"$(nproc)" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 || {
        echo "error: building $pkg for the browser failed; see $build.log" >&2; return 1; }
    touch "$stamp"
}

# The libraries in three chains that need nothing of each other, built side by side: most of a
# first build is their configure checks, each a compiler run after another, which leave the other
# cores idle.
qel_web_build_libraries() {
    mkdir -p "$QEL_WEB_CACHE/prefix"
    qel_web_build_fonts_and_pictures & local fonts=$!
    qel_web_build_sdl & local sdl=$!
    qel_web_build_clip_libraries & local clips=$!
    local failed=0
    wait "$fonts" || failed=1
    wait "$sdl" || failed=1
    wait "$clips" || failed=1
    return "$failed"
}

qel_web_build_fonts_and_pictures() {
    qel_web_build_library zlib --configure || return 1
    qel_web_build_library libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$QEL_WEB_CACHE/prefix" || return 1
    # FreeType's own copy of zlib would clash with the zlib libpng links.
    qel_web_build_library freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$QEL_WEB_CACHE/prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

qel_web_build_sdl() {
    qel_web_build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF || return 1
    qel_web_build_library libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2_DIR="$QEL_WEB_CACHE/prefix/lib/cmake/SDL2"
}

# The clips are MPEG-4 Part 2 (MJPEG where the data tool had no MPEG-4 encoder) in AVI: only
# those, plain C, no threads, built for size (a quarter smaller; 640 x 480 at 10 pictures a second
# decodes with time to spare).
qel_web_build_clip_libraries() {
    qel_web_build_library ffmpeg --own-configure --enable-cross-compile --target-os=none --arch=x86_32 --cpu=generic \
        --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=emnm --enable-static --disable-shared \
        --disable-asm --disable-inline-asm --disable-x86asm --disable-stripping --disable-debug \
        --disable-programs --disable-doc --disable-everything --disable-autodetect --disable-network \
        --disable-pthreads --disable-avdevice --disable-avfilter --disable-swresample --disable-postproc \
        --enable-demuxer=avi --enable-protocol=file --enable-decoder=mpeg4,mjpeg \
        --enable-parser=mpeg4video,mjpeg --enable-swscale --enable-small
}
