#!/usr/bin/env bash
# The browser build's stage (slow; test.sh runs it with QEL_RUN_SLOW_STAGES=1): builds the site
# with web.sh and drives it in headless Chromium over five loads of the page in one tab. The
# page's own controls speak the game's language: in every load their words are checked.
#  1. Opened with ?lang=qps in a browser whose language is en-US: the start menu and its help page
#     must be the native headless run's shots in qps (and the help page unlike the Chinese one).
#     The loads after it are in a browser whose language is zh-TW, which the game is given as
#     its LANGUAGE, and are compared with native runs in zh_TW: the Chinese screens of today.
#  2. From the start menu to a new game's main screen, whose frame must be the native headless
#     run's shot of the same ticks (identical bytes of the same PNG writer over the same pixels),
#     and the canvas on screen must show that frame.
#  3. Reloaded, with sound: the logo clip over the frame, the start menu's music once a click has
#     let the page play sound, and the autosave written before the reload resumed; then the save
#     controls: the autosave downloaded is the native run's autosave, a damaged file is refused,
#     the native run's slot file is taken and downloaded again as the same bytes; an upload over
#     it asks first, and leaves it as it was when declined; files of 590, 592 bytes and 50 MB are
#     refused unread; an upload whose memory cannot be had is refused; the upload accepted
#     replaces it; and a save of the last half month goes into the empty slot 1 without a question.
#  4. Reloaded: that save loaded from slot 1 and played to its ending and the staff clip.
#  5. Reloaded with ?lang=en (the browser's language still zh-TW): the page's controls in English,
#     in Chinese once the start menu's language control switches the game to zh_TW, in English
#     again when it switches back; then the question before an upload replaces slot 5 and the
#     refusal of a wrong file in English.
#  6. On a phone's screen, with touch (tests/web/phone_and_offline.js, a copy of the site served by
#     the driver itself): the picture fitted at 4:3 in portrait and landscape, the mouse mapped onto
#     the game's pixels at a scale of 0.6, the line saying the sound waits until the first tap, a
#     new game saved and a half month planned and run with taps and a long press; then offline (no
#     server, the browser offline) the page from its service worker, slot 1 loaded to the main
#     screen; and a new build's worker replacing the cached files.
#  7. tests/web/measure_load.js: the first screens' times at 10 Mbit/s + 40 ms and 1.6 Mbit/s +
#     150 ms, the cache off, against their budgets and the transfer floor, and the bytes by file.
# Before them all, the bytes a whole game fetches in each language, against their budget of 8 MB.
# A budget listed in tests/web/budgets.pending is known to be unmet: the stage says by how much and
# goes on, and fails once it is met until its line is taken out.
# QEL_WEB_SHOTS=DIR keeps the shots of the page and the files it downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
./web.sh --build-only
# The native game the page is compared with (test.sh has built it already; alone, this builds it).
cmake --build build -j"$(nproc)" --target game >/dev/null
fail() { echo "stage_web: FAILED: $*" >&2; exit 1; }
pending_budgets=$(sed 's/#.*//; s/[[:space:]]*$//; /^$/d' tests/web/budgets.pending 2>/dev/null || true)
is_pending() { grep -qxF "$1" <<<"$pending_budgets"; }
# The whole game over the wire, in each language the site carries (build_site.py's own sum).
whole_game_budget=8000000
bytes_budgets=""
while read -r language bytes; do
    name="whole game in $language"
    bytes_budgets+="$name"$'\n'
    figures="$bytes bytes over the wire, budget $whole_game_budget"
    if [ "$bytes" -gt "$whole_game_budget" ]; then
        is_pending "$name" || fail "$name: $figures, over by $((bytes - whole_game_budget)) bytes"
        echo "stage_web: budget PENDING: $name: $figures, over by $((bytes - whole_game_budget)) bytes (tests/web/budgets.pending)"
    else
        ! is_pending "$name" || fail "$name: $figures, met: take its line out of tests/web/budgets.pending"
        echo "stage_web: budget met: $name: $figures"
    fi
done < <(/usr/bin/python3 web/build_site.py --summary build-web/site |
         sed -nE 's/^a whole game in (the reference language|[^ ]+) fetches ([0-9]+) bytes.*/\1 \2/p' |
         sed 's/^the reference language /zh_TW /')
. scripts/web_deps.sh
driver_dir="$QEL_WEB_CACHE/driver"
puppeteer_version=26.1.0
if [ ! -d "$driver_dir/node_modules/puppeteer-core" ]; then
    echo "Installing puppeteer-core $puppeteer_version into $driver_dir"
    mkdir -p "$driver_dir"
    npm install --no-audit --no-fund --silent --prefix "$driver_dir" "puppeteer-core@$puppeteer_version" >/dev/null
fi
if ! command -v chromium >/dev/null; then
    echo "Installing chromium"
    qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    qel_web_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi

out=$(mktemp -d)
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$out"; }
trap cleanup EXIT
port=$((20000 + RANDOM % 20000))
/usr/bin/python3 web/serve.py build-web/site --port "$port" >"$out/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
# The native run in language $1 (the page's own are told theirs by the browser or by ?lang=).
native_in() { local code=$1; shift; SDL_AUDIODRIVER=dummy build/game --headless --lang "$code" --data-dir build-web/gamedir "$@" >/dev/null 2>&1; }
native() { native_in zh_TW "$@"; }
# A script for the native run: the page's own events left out, the shots into DIR.
native_script() { sed -E '/^[0-9]+ (pageshot|listen|upload|download|labels)( |$)/d; s|^([0-9]+) shot |\1 shot '"$2"'/|' "$1"; }

# The files the page is given: the native run's slot 3, a damaged file of its size, and a save in
# the last half month (the calendar's three values follow 444 bytes of other fields).
mkdir -p "$out/native/slot" "$out/native/new_game" "$out/web"
printf '3 lclick 300 200\n6 lclick 60 270\n20 lclick 300 200\n30 lclick 379 46\n' >"$out/native/slot.txt"
for t in 92 94 96 98 100 102 104 106 108 110; do echo "$t lclick 200 100"; done >>"$out/native/slot.txt"
printf '124 lclick 560 360\n128 lclick 490 283\n132 lclick 500 270\n137 lclick 200 100\n140 quit\n' >>"$out/native/slot.txt"
native --seed 1 --save-dir "$out/native/slot" --script "$out/native/slot.txt" && [ -f "$out/native/slot/rui03.sav" ] ||
    fail "the native run saved nothing"
cp "$out/native/slot/rui03.sav" "$out/web/native.sav"
# Files of the wrong size: a byte short, a byte over, and 50 MB (never read, so never copied).
head -c 590 "$out/web/native.sav" >"$out/web/short.sav"
{ cat "$out/web/native.sav"; printf 'Z'; } >"$out/web/long.sav"
truncate -s 50M "$out/web/huge.bin"
head -c "$(stat -c %s "$out/web/native.sav")" /dev/zero | tr '\0' 'Z' >"$out/web/damaged.sav"
/usr/bin/python3 -c '
import struct, sys
data = struct.pack("<11i", *range(10), 1) + bytes(444 - 44) + struct.pack("<3i", 23, 12, 16)
sys.stdout.buffer.write(data + bytes(591 - len(data)))' >"$out/web/last_half_month.sav"

# The third load: slot 1 from the start menu's load list, its line clicked away, the half month
# run to the ending, and its pages clicked through (the clicks go to the waits meanwhile; six
# ticks apart, so that none is a double click); the click at 602 ends the last page and the staff
# clip starts. No click ends it.
{
    echo "3 lclick 300 200"; echo "5 move 60 300"; echo "6 lclick 60 300"; echo "8 move 240 155"; echo "9 lclick 240 155"
    echo "15 lclick 234 335"; echo "44 lclick 70 446"
    for t in $(seq 50 6 602); do echo "$t lclick 234 335"; done
    echo "630 pageshot staff.png"; echo "632 quit"
} >"$out/staff.script"

NODE_PATH="$driver_dir/node_modules" node tests/web/drive_page.js "$out/web" \
    --browser-language en-US "http://127.0.0.1:$port/?lang=qps&seed=1&trace&mute" tests/web/start_menu_qps.script \
    --browser-language zh-TW "?seed=1&trace&mute" tests/web/new_game.script \
    "?seed=1&trace" tests/web/resume_after_reload.script \
    "?seed=2&trace&mute" "$out/staff.script" \
    "?lang=en&seed=1&trace&mute" tests/web/page_words_en.script >"$out/trace.txt" 2>&1 ||
    { cat "$out/trace.txt" >&2; fail "the page could not be driven"; }
if [ -n "${QEL_WEB_SHOTS:-}" ]; then
    mkdir -p "$QEL_WEB_SHOTS" && cp "$out/web/"*.png "$out/web/"*.sav "$out/trace.txt" "$QEL_WEB_SHOTS/"
fi
grep -E '^(first frame|fetched) ' "$out/trace.txt" | sed 's/^/stage_web: /'
# The lines of load N of the page.
load() { awk -v n="$1" '/^load [0-9]+ /{on = ($2 == n)} on' "$out/trace.txt"; }
# Checks a pageshot line of load $1: the share of the canvas unlike the game's frame must be
# below 1% ("frame") or above 50% with top rows within 12 of colour $4 $5 $6 ("clip").
pageshot() {
    local line share r g b
    line=$(load "$1" | grep " pageshot $2: ") || fail "no shot of the page as $2"
    read -r share r g b <<<"$(echo "$line" | sed -E 's/.*: ([0-9.]+)% unlike the frame, top rows ([0-9]+) ([0-9]+) ([0-9]+)$/\1 \2 \3 \4/')"
    [[ "$share" =~ ^[0-9.]+$ ]] || fail "$line"
    if [ "$3" = frame ]; then
        awk -v s="$share" 'BEGIN { exit !(s < 1) }' || fail "the page does not show the game's frame: $line"
    else
        awk -v s="$share" -v r="$r" -v g="$g" -v b="$b" -v R="$4" -v G="$5" -v B="$6" 'function d(x) { return x < 0 ? -x : x }
            BEGIN { exit !(s > 50 && d(r - R) <= 12 && d(g - G) <= 12 && d(b - B) <= 12) }' ||
            fail "the page does not show the clip over the frame: $line"
    fi
}

# 1. The start menu and its help page in qps, as the native run in qps shows them and on screen;
# the help page's text is the pseudo-language's, unlike the Chinese run's.
load 1 | grep -qx "browser languages en-US; the game's LANGUAGE en_US" ||
    fail "the first load's browser language did not reach the game: $(load 1 | grep '^browser languages')"
mkdir -p "$out/native/qps" "$out/native/zh_TW"
native_script tests/web/start_menu_qps.script "$out/native/qps" >"$out/native/qps.txt"
native_in qps --seed 1 --save-dir "$out/native/qps" --script "$out/native/qps.txt" || fail "the native run in qps failed"
native_script tests/web/start_menu_qps.script "$out/native/zh_TW" >"$out/native/zh_TW.txt"
native --seed 1 --save-dir "$out/native/zh_TW" --script "$out/native/zh_TW.txt" || fail "the native run in zh_TW failed"
for shot in menu_qps help_qps; do
    cmp -s "$out/native/qps/$shot.png" "$out/web/$shot.png" ||
        fail "the page's $shot differs from the native run's in qps (kept in /tmp/stage_web_*.png)" \
             "$(cp "$out/native/qps/$shot.png" /tmp/stage_web_native.png; cp "$out/web/$shot.png" /tmp/stage_web_page.png)"
    pageshot 1 "${shot}_page.png" frame
done
cmp -s "$out/native/zh_TW/help_qps.png" "$out/web/help_qps.png" && fail "the page opened with ?lang=qps shows the Chinese help page"
echo "stage_web: with ?lang=qps the page's start menu and help page are the native run's in qps, pixel for pixel, and shown as they are"
# The page's controls in the pseudo-language: its own tag, words neither the reference's nor
# English, and none left as "…".
qps_labels=$(load 1 | sed -n 's/^T18 labels //p')
[[ "$qps_labels" == "lang=en-XA | title="* ]] && [[ "$qps_labels" != *…* ]] && [[ "$qps_labels" != *天降仙緣* ]] &&
    [[ "$qps_labels" != *"Raising the Heavenly Ward"* ]] && [[ "$qps_labels" != *"| no=Cancel"* ]] ||
    fail "the page's controls are not in qps with ?lang=qps: $qps_labels"
echo "stage_web: with ?lang=qps the page's controls say $qps_labels"

# 2. The main screen, as the native run shows it and on screen, in the browser's language zh-TW.
load 2 | grep -qx "browser languages zh-TW; the game's LANGUAGE zh_TW" ||
    fail "the browser's language did not reach the game: $(load 2 | grep '^browser languages')"
native_script tests/web/new_game.script "$out/native/new_game" >"$out/native/new_game.txt"
native --seed 1 --save-dir "$out/native/new_game" --script "$out/native/new_game.txt" || fail "the native run failed"
cmp -s "$out/native/new_game/main.png" "$out/web/main.png" ||
    fail "the page's main screen differs from the native run's (kept in /tmp/stage_web_*.png)" \
         "$(cp "$out/native/new_game/main.png" /tmp/stage_web_native.png; cp "$out/web/main.png" /tmp/stage_web_page.png)"
pageshot 2 main_page.png frame
load 2 | grep -qx 'T3 movie close' || fail "the page did not open the logo clip"
echo "stage_web: in a browser whose language is zh-TW the page's main screen is the native run's in zh_TW, pixel for pixel, and shown as it is"
zh_labels='lang=zh-Hant | title=天降仙緣 | heading=天降仙緣 | saves=存檔檔案： | slot1=存檔1 | autosave=自動存檔 | download=下載 | upload=上傳存檔… | yes=確定 | no=取消'
load 2 | grep -qxF "T162 labels $zh_labels" ||
    fail "in a zh-TW browser the page's controls are not the Chinese ones: $(load 2 | grep ' labels ')"
echo "stage_web: in a zh-TW browser the page's controls say $zh_labels"

# 3. The logo clip (its title card's top colour), the music, the resumed autosave, the controls.
pageshot 3 logo.png clip 30 20 60
pageshot 3 start_menu.png frame
echo "stage_web: the logo clip plays over the frame; the start menu shows the frame"
load 3 | grep -qx 'T32 cd play 14' || fail "the start menu did not start its music"
heard=$(load 3 | sed -nE 's/^T44 heard peak ([0-9.]+) in ([0-9]+) samples$/\1 \2/p')
awk -v h="$heard" 'BEGIN { split(h, v, " "); exit !(v[1] > 0.01 && v[2] > 22050) }' ||
    fail "the start menu's music was not heard: $(load 3 | grep ' heard ')"
# The logo has no sound: what the page sent meanwhile must be silence.
load 3 | grep -qE '^T28 heard peak 0\.000 in [0-9]+ samples$' || fail "the page was heard during the logo: $(load 3 | grep ' heard ')"
echo "stage_web: during the logo the page sent silence: $(load 3 | grep '^T28 heard' | cut -d' ' -f3-)"
echo "stage_web: the start menu's music (track 14, OGG) reached the speakers: $(load 3 | grep '^T44 heard' | cut -d' ' -f3-)"
load 3 | grep -q '^T[0-9]* load auto ok$' || { cat "$out/trace.txt" >&2; fail "the reloaded page did not resume the autosave"; }
load 3 | grep -q '^T[0-9]* view 10006$' || fail "the resumed game did not reach the main screen"
pageshot 3 loaded_page.png frame
echo "stage_web: after a reload the page resumed the autosave written before it"
cmp -s "$out/native/new_game/autosave.sav" "$out/web/autosave.sav" ||
    fail "the autosave downloaded from the page is not the native run's ($(load 3 | grep ' download 0 '))"
load 3 | grep -qx 'T75 upload damaged.sav into 5: asked nothing; read 1 times: damaged.sav不是本遊戲的存檔檔案：存檔沒有改變。 The slot is as it was.' ||
    fail "a damaged upload was not refused: $(load 3 | grep ' upload damaged')"
load 3 | grep -qx 'T76 upload native.sav into 5: asked nothing; read 1 times: native.sav已放入存檔5。 The slot holds its bytes.' ||
    fail "the native slot file was not taken: $(load 3 | grep ' upload native')"
cmp -s "$out/web/native.sav" "$out/web/slot5.sav" || fail "slot 5 downloaded is not the file uploaded into it"
echo "stage_web: the autosave downloads as the native run's $(stat -c %s "$out/web/autosave.sav") bytes; a damaged upload is refused; the native slot file uploads and downloads as the same $(stat -c %s "$out/web/slot5.sav") bytes"
# Over the occupied slot 5: the question names the game there, as the game's own save asks; the
# page's lines are in the game's language, here the browser's zh-TW.
question='"要覆蓋存檔5嗎？\\n(仙鶴|靈龜|玉兔)，[0-9]+歲，[0-9]+年[0-9]+月(上|下)半"'
load 3 | grep -qE "^T78 upload last_half_month.sav into 5: asked $question answered no; read 0 times: last_half_month.sav沒有上傳：存檔5沒有改變。 The slot is as it was\.$" ||
    fail "a declined upload over slot 5 did not ask, or changed the slot: $(load 3 | grep '^T78 ')"
for wrong in 79:short.sav:590 80:long.sav:592 81:huge.bin:52428800; do
    IFS=: read -r tick name size <<<"$wrong"
    load 3 | grep -qxF "T$tick upload $name into 5: asked nothing; read 0 times: $name不是本遊戲的存檔檔案（$size位元組，應為591位元組）：存檔沒有改變。 The slot is as it was." ||
        fail "a file of $size bytes was not refused unread: $(load 3 | grep "^T$tick ")"
done
load 3 | grep -qE "^T83 upload last_half_month.sav into 5: asked $question answered yes; read 1 times: 網頁沒有足夠的記憶體接收last_half_month.sav：存檔沒有改變。 The slot is as it was\.$" ||
    fail "a failed allocation was not reported, or was used: $(load 3 | grep '^T83 ')"
load 3 | grep -qE "^T84 upload last_half_month.sav into 5: asked $question answered yes; read 1 times: last_half_month.sav已放入存檔5。 The slot holds its bytes\.$" ||
    fail "an accepted upload did not replace slot 5: $(load 3 | grep '^T84 ')"
load 3 | grep -qx 'T85 upload last_half_month.sav into 1: asked nothing; read 1 times: last_half_month.sav已放入存檔1。 The slot holds its bytes.' ||
    fail "the last half month's save was not taken into the empty slot 1 without a question: $(load 3 | grep '^T85 ')"
echo "stage_web: an upload over slot 5 asked $(load 3 | sed -nE 's/^T78 .* asked ("[^"]*").*/\1/p'); declined, the slot stayed as it was; accepted, it was replaced"
echo "stage_web: files of 590, 592 and 52428800 bytes were refused unread, the slot unchanged; a failed allocation was reported and the slot unchanged"

# 4. The uploaded save, kept across the reload, played to the staff clip.
load 4 | grep -qx 'T9 load 1 ok' || fail "the reloaded page did not load the uploaded save: $(load 4 | head -n 20)"
load 4 | grep -qE '^T[0-9]+ ending [0-7]$' || fail "no ending was reached: $(load 4 | tail -n 20)"
load 4 | grep -q '^T[0-9]* movie STAFF.AVI$' || fail "the staff clip did not start: $(load 4 | tail -n 20)"
pageshot 4 staff.png clip 10 10 30
# The native run of the same events reaches the same ending.
mkdir -p "$out/native/staff" && cp "$out/web/last_half_month.sav" "$out/native/staff/rui01.sav"
native_script "$out/staff.script" "$out/native/staff" >"$out/native/staff.txt"
SDL_AUDIODRIVER=dummy build/game --headless --lang zh_TW --seed 2 --data-dir build-web/gamedir --save-dir "$out/native/staff" \
    --script "$out/native/staff.txt" --trace >"$out/native/staff.trace" 2>/dev/null || fail "the native run to the ending failed"
[ "$(load 4 | grep -E '^T[0-9]+ ending [0-7]$' | cut -d' ' -f2-)" = "$(grep -E '^T[0-9]+ ending [0-7]$' "$out/native/staff.trace" | cut -d' ' -f2-)" ] ||
    fail "the page reached another ending than the native run: $(grep ' ending [0-7]$' "$out/native/staff.trace")"
echo "stage_web: the uploaded save loads after a reload and plays to the native run's ending ($(load 4 | grep -E ' ending [0-7]$' | cut -d' ' -f2-)); the staff clip plays over the frame"

# 5. With ?lang=en the page's controls, its question and its lines are the English catalogue's,
# though the browser's language is zh-TW; the game's own switch of its language switches them.
en_labels='lang=en | title=Raising the Heavenly Ward | heading=Raising the Heavenly Ward | saves=Save file: | slot1=Slot 1 | autosave=Autosave | download=Download | upload=Upload a save… | yes=OK | no=Cancel'
load 5 | grep -qx "browser languages zh-TW; the game's LANGUAGE zh_TW" || fail "the fifth load's browser language is not zh-TW"
load 5 | grep -qxF "T1 labels $en_labels" || fail "with ?lang=en the page's controls are not the English ones: $(load 5 | grep ' labels ')"
load 5 | grep -qx 'T6 language zh_TW' && load 5 | grep -qx 'T12 language en' ||
    fail "the start menu's language control did not switch to zh_TW and back: $(load 5 | grep ' language ')"
load 5 | grep -qxF "T8 labels $zh_labels" || fail "switched to zh_TW, the page's controls are not the Chinese ones: $(load 5 | grep '^T8 ')"
load 5 | grep -qxF "T14 labels $en_labels" || fail "switched back to en, the page's controls are not the English ones: $(load 5 | grep '^T14 ')"
en_question='"Overwrite slot 5\?\\nThe (Crane|Turtle|Rabbit), age [0-9]+, year [0-9]+, month [0-9]+, (first|second) half"'
load 5 | grep -qE "^T15 upload last_half_month.sav into 5: asked $en_question answered no; read 0 times: last_half_month.sav was not uploaded: slot 5 is unchanged\. The slot is as it was\.$" ||
    fail "with ?lang=en the question before replacing slot 5, or the answer, is not the English one: $(load 5 | grep '^T15 ')"
load 5 | grep -qxF "T16 upload short.sav into 5: asked nothing; read 0 times: short.sav is not a save file of this game (590 bytes, not 591): the slot is unchanged. The slot is as it was." ||
    fail "with ?lang=en a file of the wrong size is not refused in English: $(load 5 | grep '^T16 ')"
[ "$(load 3 | sed -nE 's/^T78 .* asked ("[^"]*").*/\1/p')" != "$(load 5 | sed -nE 's/^T15 .* asked ("[^"]*").*/\1/p')" ] ||
    fail "the question is the same in both languages"
echo "stage_web: with ?lang=en in a zh-TW browser the page's controls say $en_labels, in Chinese once the start menu switched to zh_TW, in English again once back; it asked $(load 5 | sed -nE 's/^T15 .* asked ("[^"]*").*/\1/p')"
# 6. The phone, offline, and a new build.
NODE_PATH="$driver_dir/node_modules" node tests/web/phone_and_offline.js "$out/phone" build-web/site . >"$out/phone.txt" 2>&1 ||
    { cat "$out/phone.txt" >&2; fail "the page could not be played on a phone's screen, or offline"; }
if [ -n "${QEL_WEB_SHOTS:-}" ]; then cp "$out/phone/"*.png "$out/phone.txt" "$QEL_WEB_SHOTS/"; fi
sed -n 's/^phone: /stage_web: phone: /p' "$out/phone.txt"

# 7. The first screens over throttled networks, the cache off, three loads each: the logo's first
# picture and the start menu ready for a click, against their budgets and the transfer floor of
# the same load, and what each file took over the wire.
measured=0
NODE_PATH="$driver_dir/node_modules" node tests/web/measure_load.js "http://127.0.0.1:$port/" 3 >"$out/measure.txt" 2>&1 || measured=$?
sed 's/^/stage_web: /' "$out/measure.txt"
[ "$measured" -eq 0 ] || fail "the page's first screens came later than their budgets, or a pending one is met"
# Every pending budget is one the stage measures (a misspelt line would hide nothing and pass).
while read -r name; do
    [ -z "$name" ] || grep -qF ": $name: " "$out/measure.txt" || grep -qxF "$name" <<<"$bytes_budgets" ||
        fail "tests/web/budgets.pending names a budget the stage does not measure: $name"
done <<<"$pending_budgets"
echo "stage_web: $(($(date +%s) - started)) s"
