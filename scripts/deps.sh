# Sourced by play.sh and test.sh: installs the Debian packages the build, the game and the tests
# need, when any is missing (apt-get, as root or through sudo). xfonts-base gives the test display
# the fonts the error window draws with; a desktop has them. fonts-dejavu-core gives the game its
# Latin face (DejaVu Serif), fonts-arphic-ukai its Chinese one and fonts-wqy-zenhei the face with
# hand-tuned bitmaps that draws the small texts. gettext compiles the catalogues
# and translates the desktop entry and the metainfo, po4a the man page; the install check renders
# the man pages with man-db and checks the Debian packages with lintian; doxygen builds the API
# reference. libespeak-ng-dev gives the speech synthesiser's header (the library is opened at run
# time), espeak-ng-data its voices. libx11-dev gives the header of the window manager check
# (libX11 is opened at run time); openbox is the window manager of the F11 test.
QEL_PACKAGES="g++ cmake make pkg-config libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev
gettext po4a libpng-dev libespeak-ng-dev espeak-ng-data libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libvorbis-dev fonts-arphic-ukai fonts-dejavu-core
fonts-wqy-zenhei fontconfig libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xfonts-base x11-utils desktop-file-utils appstream man-db dpkg-dev lintian file xdotool clang python3 libx11-dev openbox doxygen"

qel_install_deps() {
    local missing=()
    local p
    for p in $QEL_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# The game directory: pictures, music and clips. It survives rebuilds.
qel_game_dir() {
    echo "${QEL_GAME_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/qelgame}"
}

# The save folder: the one the installed game uses, so both see the same saves; a game directory
# chosen with QEL_GAME_DIR keeps its own.
qel_save_dir() {
    echo "${QEL_GAME_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/heavenly-ward/saves}"
}

# Turns the build's output into one line of progress ("Building the game: 42%"); errors and
# warnings are shown in full. Make counts each of the $1 targets from 0 to 100% in turn: a count
# that starts again is the next target's, and the line shows the whole.
qel_build_progress() {
    local targets=${1:-1} line pct last=0 done=0
    while IFS= read -r line; do
        case "$line" in
            \[*%\]*)
                pct=${line#\[}
                pct=${pct%%%*}
                pct=${pct// /}
                if [ "$pct" -lt "$last" ] && [ "$done" -lt $((targets - 1)) ]; then done=$((done + 1)); fi
                last=$pct
                printf '\rBuilding the game: %3d%%' $(((done * 100 + pct) / targets))
                ;;
            *error*|*Error*|*warning:*)
                printf '\n%s\n' "$line"
                ;;
        esac
    done
    printf '\n'
}
