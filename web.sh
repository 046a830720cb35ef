#!/usr/bin/env bash
# Builds the game for a browser into build-web/site (a static site: index.html, game.js,
# game.wasm, files.json and the game's data in data/, each with .br and .gz copies beside it) and
# serves it on 127.0.0.1 with web/serve.py.
#   ./web.sh                 build, then serve (Ctrl+C stops the server)
#   ./web.sh --build-only    just build
#   ./web.sh --port N        serve on port N (default 8019)
# The first run installs emscripten and builds the libraries the page links from Debian's source
# packages, once, into ${XDG_CACHE_HOME:-~/.cache}/qel-web.
set -euo pipefail
cd "$(dirname "$0")"
build_only=0
port=8019
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) build_only=1 ;;
        --port) port=$2; shift ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

. scripts/deps.sh
. scripts/web_deps.sh
qel_install_deps
qel_web_install_deps
qel_web_build_libraries
# Debian's emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

# The data comes from the native data tool, as for the desktop game.
echo "Building the data tools"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target gamedata qeltool >/dev/null
game_dir=build-web/gamedir
mkdir -p "$game_dir"
# The test pseudo-language keeps its catalogue for the stage but not its pictures: players never see it.
build/gamedata "$game_dir" --offered-only >/dev/null
# The page's music: mono, 16 kHz, Vorbis at its lowest quality (sox -C -1, libvorbis -0.1: about
# 15 kbit/s against the desktop's 39):
# the pieces' plucked strings, flutes and bells keep their sound under 8 kHz, and a whole game's
# music comes in 2 MB instead of 5. (gamedata writes its 44.1 kHz stereo tracks again whenever
# it refreshes them.)
for track in "$game_dir"/Music/track*.ogg; do
    if [ "$(soxi -r "$track")" != 16000 ]; then
        sox "$track" -r 16000 -c 1 -C -1 "$track.page.ogg" && mv "$track.page.ogg" "$track" ||
            { echo "error: could not make the page's $track" >&2; exit 1; }
    fi
done
# The page streams its data in and so skips the game's start-up check of it: it is checked here.
build/gamedata --check "$game_dir" >build-web/check.log 2>&1 || { cat build-web/check.log >&2; echo "error: the page's data is damaged" >&2; exit 1; }
# The fonts, cut down to the game's characters (those of every catalogue too): the main face, and
# the faces fontconfig gives for the characters it lacks, as the desktop draws them.
echo "Cutting the fonts down to the game's characters"
font=$(fc-match -f '%{file}' 'AR PL UKai TW')
rm -rf build-web/fonts
# (fontTools warns of each table it drops, as it should: said only when the cut fails)
# The Latin face: the family game/shell/GameApp.cpp sets for Latin, Greek and Cyrillic letters.
latin_face="DejaVu Serif"
# The small face: the family qel/platform/Font.cpp draws the small cells with (fonts-wqy-zenhei).
small_face="WenQuanYi Zen Hei Sharp"
/usr/bin/python3 web/font_characters.py . "$game_dir" "$font" build-web/fonts "$latin_face" "$small_face" \
    >build-web/fonts.txt 2>build-web/fonts.log ||
    { cat build-web/fonts.log >&2; echo "error: cutting the fonts failed" >&2; exit 1; }
sed 's/^/  /' build-web/fonts.txt
# Replaced only when they differ: a new file links the page again.
cmp -s build-web/fonts/font.ttf "$game_dir/font.ttf" || mv build-web/fonts/font.ttf "$game_dir/font.ttf"
mkdir -p "$game_dir/faces"
latin_file="$game_dir/faces/${latin_face// /-}.ttf"
cmp -s build-web/fonts/latin.ttf "$latin_file" || mv build-web/fonts/latin.ttf "$latin_file"
small_file="$game_dir/faces/${small_face// /-}.ttf"
cmp -s build-web/fonts/small.ttf "$small_file" || mv build-web/fonts/small.ttf "$small_file"
mkdir -p "$game_dir/fallback-fonts"
for f in "$game_dir"/fallback-fonts/*.ttf; do
    # a face no longer needed links the page again too
    if [ -e "$f" ] && [ ! -e "build-web/fonts/fallback/${f##*/}" ]; then rm -f "$f" build-web/cmake/game.js; fi
done
for f in build-web/fonts/fallback/*.ttf; do
    if [ -e "$f" ] && ! cmp -s "$f" "$game_dir/fallback-fonts/${f##*/}"; then mv "$f" "$game_dir/fallback-fonts/"; fi
done

echo "Building the game for the browser"
emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release -DQEL_WEB_PREFIX="$QEL_WEB_CACHE/prefix" \
    >build-web/configure.log 2>&1 || {
    cat build-web/configure.log >&2; echo "error: configuring the browser build failed" >&2; exit 1; }
cmake --build build-web/cmake -j"$(nproc)" --target game 2>&1 | qel_build_progress 1
[ "${PIPESTATUS[0]}" -eq 0 ] && [ -f build-web/cmake/game.wasm ] || { echo "error: the browser build failed" >&2; exit 1; }

site=build-web/site
echo "Building the site"
# (the old single preloaded game.data goes)
rm -f "$site/game.data"
/usr/bin/python3 web/build_site.py "$game_dir" build-web/cmake "$site" --qeltool build/qeltool --check ||
    { echo "error: building the site failed" >&2; exit 1; }
# Installable and offline: the icons gamedata draws (those the desktop install ships), the web
# app manifest, and the service worker, which keeps the page's own files at once and the data
# files files.json lists once the page asks (web/service_worker.js).
rm -rf build-web/icons
build/gamedata --icons build-web/icons >/dev/null
mkdir -p "$site/icons"
icon_sizes="48 128 256"
for n in $icon_sizes; do cp "build-web/icons/hicolor/${n}x$n/apps/heavenly-ward.png" "$site/icons/heavenly-ward-$n.png"; done
# shellcheck disable=SC2086  # the sizes are words
/usr/bin/python3 web/offline_site.py "$site" packaging/org.heavenlyward.HeavenlyWard.desktop.in web/service_worker.js $icon_sizes
echo "The site is in $site:"
/usr/bin/python3 web/build_site.py --summary "$site" | sed 's/^/  /'
[ "$build_only" -eq 1 ] && exit 0
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 web/serve.py "$site" --port "$port"
