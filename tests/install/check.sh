#!/usr/bin/env bash
# The installed game, checked from the Release build ./test.sh made (nothing is built again):
#   1. `cmake --install` into a DESTDIR under an unusual prefix; the tree is listed;
#      the compiled catalogues are in the installed data's Locale/;
#   2. the desktop entry and the AppStream metainfo pass their validators; both carry the zh_TW
#      translations beside the English texts, and the English and the zh_TW man pages render with
#      `man -l`, without a warning, and list --lang and the language setting;
#   3. the installed game, with its installed (read-only) data and a fresh HOME, saves and turns
#      the music off in one headless run and loads the save with the music still off in the next;
#      its settings file is written and read back, and a damaged one is tolerated;
#   4. a program written outside the tree is built against the installed library, with
#      pkg-config and with find_package(QEL), and run headless with its shot; so are the
#      examples of examples/ (find_package), each shot compared with its reference;
#   5. with --deb: CPack makes the three packages (libqel1, libqel-dev, the game), lintian checks
#      them when it is there, each is shown with `dpkg -I`; all three are installed with
#      `apt-get install ./file.deb`, the game is run headless the same way, the outside program
#      and the examples are built against /usr, and the three are removed (purged).
# Usage: tests/install/check.sh BUILD_DIR [--deb]
set -euo pipefail
build=$(cd "$1" && pwd)
deb=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

# Runs the game at $1 headless twice in the fresh home $2: a new game saved in slot 3 with the
# music turned off, then a start that loads slot 3. Checks the saves, the settings and the record.
play_twice() {
    local bin=$1 home=$2
    mkdir -p "$home"
    local envs=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u QEL_GAME_DIR HOME="$home"
                SDL_AUDIODRIVER=dummy)
    local settings="$home/.config/heavenly-ward/settings.ini"
    cat >"$work/save.txt" <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
20 lclick 300 200
30 lclick 379 46
92 lclick 200 100
94 lclick 200 100
96 lclick 200 100
98 lclick 200 100
100 lclick 200 100
102 lclick 200 100
104 lclick 200 100
106 lclick 200 100
108 lclick 200 100
110 lclick 200 100
150 lclick 560 360
154 lclick 490 283
158 lclick 500 270
163 lclick 200 100
166 lclick 540 430
170 lclick 490 320
174 lclick 560 283
300 quit
SCRIPT
    cat >"$work/load.txt" <<SCRIPT
3 lclick 300 200
5 move 60 300
6 lclick 60 300
8 lclick 240 225
300 quit
SCRIPT
    local out
    out=$("${envs[@]}" "$bin" --headless --seed 7 --settings "$settings" --script "$work/save.txt" --trace \
          --dump-state "$work/saved.json" 2>&1) || fail "the first run exited $?: $out"
    echo "$out" | grep -q 'missing' && fail "the installed data lacks what the game asks for: $out"
    echo "$out" | grep -qx 'T[0-9]* save 3 ok' || fail "no save in the first run: $out"
    local slot="$home/.local/share/heavenly-ward/saves/rui03.sav"
    [ "$(stat -c %s "$slot")" -eq 591 ] || fail "no 591-byte save at $slot"
    echo "saved: $slot"
    grep -qx 'music = off' "$settings" || fail "the settings file does not keep the music off: $(cat "$settings")"
    echo "settings written by the game ($settings):"
    sed 's/^/    /' "$settings"

    out=$("${envs[@]}" "$bin" --headless --seed 7 --settings "$settings" --script "$work/load.txt" --trace \
          --dump-state "$work/loaded.json" 2>&1) || fail "the second run exited $?: $out"
    echo "$out" | grep -qx 'T[0-9]* load 3 ok' || fail "the second run did not load slot 3: $out"
    # Slot 3 was saved with the music on: the record keeps that, and the settings keep it silent.
    grep -q '"musicOn": *1' "$work/loaded.json" || fail "the loaded record lost the music switch its save holds"
    echo "$out" | sed -n '/load 3 ok/,$p' | grep -q 'cd play' && fail "music played after the load: $out"
    echo "loaded slot 3 in a second run, the music still off as the settings say"

    printf 'scale = 99\n\x01\x02garbage\nmusic = maybe\nfuture_key = 1\n' >"$settings"
    out=$("${envs[@]}" "$bin" --headless --settings "$settings" --ticks 50 2>&1) \
        || fail "a damaged settings file stopped the game: $out"
    echo "$out" | grep -q "settings.ini:1: setting 'scale' needs" || fail "no warning for the damaged scale: $out"
    echo "a damaged settings file, tolerated:"
    echo "$out" | sed 's/^/    /'
}

step "install into a DESTDIR, prefix /opt/heavenly-ward"
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /opt/heavenly-ward >/dev/null
root="$dest/opt/heavenly-ward"
(cd "$dest" && find . -path '*/Data/*' -prune -o -path '*/Music/*' -prune -o -print | sort)
echo "Data: $(ls "$root/share/heavenly-ward/Data" | wc -l) files, Music: $(ls "$root/share/heavenly-ward/Music" | wc -l) tracks"
for size in 48 128 256; do
    file "$root/share/icons/hicolor/${size}x${size}/apps/heavenly-ward.png" | grep -q "$size x $size" \
        || fail "no ${size}px icon"
done
for code in zh_TW en; do
    [ -s "$root/share/heavenly-ward/Locale/$code.mo" ] || fail "no $code catalogue in the installed data"
done
# The test pseudo-language stays in the build.
[ -z "$(find "$root/share/heavenly-ward" -name 'qps*' -print -quit)" ] || fail "the test pseudo-language was installed"
echo "Locale: $(cd "$root/share/heavenly-ward/Locale" && echo *.mo)"
[ "$("$root/games/heavenly-ward" --version)" = "heavenly-ward $(sed -n 's/^project(QelGame VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")" ] \
    || fail "--version does not print the project version"

step "validators"
desktop-file-validate "$root/share/applications/"*.desktop
appstreamcli validate --no-net "$root/share/metainfo/"*.metainfo.xml

step "both languages in the desktop entry, the metainfo and the man pages"
desktop_file="$root/share/applications/org.heavenlyward.HeavenlyWard.desktop"
metainfo_file="$root/share/metainfo/org.heavenlyward.HeavenlyWard.metainfo.xml"
# Each translated key beside its English one, and the game's Chinese title as the zh_TW name.
for key in Name Comment GenericName Keywords; do
    grep -q "^$key=[^ ]" "$desktop_file" || fail "the desktop entry has no $key"
    grep -q "^$key\[zh_TW\]=[^ ]" "$desktop_file" || fail "the desktop entry has no $key[zh_TW]"
done
grep -qx 'Name\[zh_TW\]=天降仙緣' "$desktop_file" || fail "the desktop entry's zh_TW name is not 天降仙緣: $(grep '^Name' "$desktop_file")"
grep -qx 'Keywords\[zh_TW\]=.*;' "$desktop_file" || fail "the zh_TW keywords do not end in ';'"
grep '\[zh_TW\]=' "$desktop_file" | sed 's/^/    /'
grep -q '<name xml:lang="zh_TW">天降仙緣</name>' "$metainfo_file" || fail "the metainfo has no zh_TW name 天降仙緣"
grep -q '<summary xml:lang="zh_TW">.' "$metainfo_file" || fail "the metainfo has no zh_TW summary"
paragraphs=$(grep -c '<p>' "$metainfo_file") translated=$(grep -c '<p xml:lang="zh_TW">.' "$metainfo_file")
[ "$paragraphs" -gt 0 ] && [ "$translated" -eq "$paragraphs" ] \
    || fail "the metainfo translates $translated of its $paragraphs paragraphs into zh_TW"
echo "metainfo: name, summary and $translated of $paragraphs paragraphs in zh_TW"
command -v man >/dev/null || fail "man (man-db) is needed to render the man pages"
for page in man/man6 man/zh_TW/man6; do
    file="$root/share/$page/heavenly-ward.6.gz"
    [ -s "$file" ] || fail "no $page/heavenly-ward.6.gz"
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>"$work/man.err") || fail "man -l $file failed: $(cat "$work/man.err")"
    [ -s "$work/man.err" ] && fail "man -l $file warned: $(cat "$work/man.err")"
    echo "$shown" | grep -q '^ *--lang CODE$' || fail "$page/heavenly-ward.6 lists no --lang CODE"
    echo "$shown" | grep -q 'language' || fail "$page/heavenly-ward.6 names no language setting"
    echo "$page/heavenly-ward.6.gz: $(echo "$shown" | grep -m1 '^ *heavenly-ward - ' | sed 's/^ *//')"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/zh_TW/man6/heavenly-ward.6.gz" 2>/dev/null | grep -q '天降仙緣' \
    || fail "the zh_TW man page is not in Chinese"
# A line of the Chinese page no wider than the page: its lines break between Chinese characters.
wide=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/zh_TW/man6/heavenly-ward.6.gz" 2>/dev/null | wc -L)
[ "$wide" -le 80 ] || fail "the zh_TW man page has a line $wide columns wide"
# The tools' pages: rendered without a warning in 80 columns, each command of --help on its page.
for tool in qeltool gamedata; do
    file="$root/share/man/man1/$tool.1.gz"
    [ -s "$file" ] || fail "no man1/$tool.1.gz"
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>"$work/man.err") || fail "man -l $file failed: $(cat "$work/man.err")"
    [ -s "$work/man.err" ] && fail "man -l $file warned: $(cat "$work/man.err")"
    [ "$(echo "$shown" | wc -L)" -le 80 ] || fail "$tool.1 has a line wider than 80 columns"
    "$root/games/$tool" --help >"$work/help.txt" || fail "$tool --help exited $?"
    commands=$(grep -oP "^  (qeltool |gamedata )?\K-?-?[a-z][a-z-]*( [a-z]+)?" "$work/help.txt" | sort -u)
    [ "$(echo "$commands" | wc -l)" -ge 8 ] || fail "$tool --help lists too few commands: $commands"
    while read -r command; do
        echo "$shown" | grep -qF -- "$command" || fail "$tool.1 lacks '$command' of $tool --help"
    done <<<"$commands"
    echo "man1/$tool.1: $(echo "$commands" | wc -l) commands of --help"
done

step "the installed game, read-only data, fresh HOME"
chmod -R a-w "$root/share/heavenly-ward"
play_twice "$root/games/heavenly-ward" "$work/home"

step "a program outside the tree, built against the installed library"
"$here/consumer/build_and_run.sh" "$root" "$work/consumer"
"$here/../../examples/build_installed.sh" "$root"

packages=(libqel1 libqel-dev heavenly-ward)
installed=$(for p in "${packages[@]}"; do
                if dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'ok installed'; then echo "$p"; fi
            done)
if [ "$deb" = "--deb" ] && [ -n "$installed" ]; then
    echo "== the Debian packages: not checked, $(echo $installed) installed on this machine and left alone"
elif [ "$deb" = "--deb" ]; then
    step "the Debian packages"
    rm -f "$build"/packages/*.deb
    (cd "$build" && cpack -G DEB >/dev/null)
    debs=()
    for p in "${packages[@]}"; do
        debs+=("$(ls "$build"/packages/${p}_*.deb | head -n 1)")
    done
    command -v lintian >/dev/null || fail "lintian is needed to check the packages"
    # No error and no warning but this one: only an upload to Debian itself closes a bug (its ITP).
    lintian "${debs[@]}" | tee "$work/lintian.txt" || true
    unexplained=$(grep -E '^[EW]: ' "$work/lintian.txt" \
        | grep -Ev ': initial-upload-closes-no-bugs' || true)
    [ -z "$unexplained" ] || fail "lintian: $unexplained"
    for d in "${debs[@]}"; do dpkg -I "$d"; done
    dpkg-deb -c "${debs[2]}" | grep -q '/usr/lib/.*libqel' && fail "the game's package holds the library"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    purge() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${packages[@]}" >/dev/null; }
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" >/dev/null
    trap 'purge; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
    dpkg -L heavenly-ward | grep -q '^/usr/games/heavenly-ward$' || fail "the package has no /usr/games/heavenly-ward"
    ldconfig -p | grep -q 'libqel\.so\.1 ' || fail "ldconfig does not know libqel.so.1 once libqel1 is installed"
    play_twice /usr/games/heavenly-ward "$work/debhome"
    "$here/consumer/build_and_run.sh" /usr "$work/debconsumer"
    "$here/../../examples/build_installed.sh" /usr
    purge
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && fail "$p is still installed after its removal"
    done
    [ -e /usr/games/heavenly-ward ] && fail "/usr/games/heavenly-ward is left after the removal"
    ldconfig -p | grep -q 'libqel\.so\.1 ' && fail "ldconfig still knows libqel.so.1 after the removal"
    trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
    echo "installed with apt-get, run, built against, removed"
fi
echo ok
