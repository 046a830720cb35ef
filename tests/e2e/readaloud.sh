#!/usr/bin/env bash
# Reading aloud, headless (the counting speech output; the trace has each utterance as `say`):
# V turns it on and says so; the start menu's highlighted item, the opening's narration, the
# guardian arrows' descriptions, the main screen's first lines, the hovered commands with their
# hints, and a question with its answers are said, each once, on the tick they appear. The same script without V says nothing,
# and every other trace line and the record are the same: speaking changes no timing. A settings
# file's `speech = on` starts the mode, and V turning it off is kept there.
. "$(dirname "$0")/support/gamedir.bash" "$1"

run() {  # run NAME [ARGS...]: plays $dir/NAME.txt, trace in $dir/NAME.log, record in $dir/NAME.json
    local name=$1
    shift
    "$game" --headless --seed 1 --data-dir "$play" --script "$dir/$name.txt" --trace --dump-state "$dir/$name.json" \
        "$@" >"$dir/$name.log" || fail "$name: headless run exited $?: $(cat "$dir/$name.log")"
}
said() {  # said NAME LINE: the trace of NAME has the utterance LINE
    grep -qxF "$2" "$dir/$1.log" || fail "$1: no '$2' in what was said: $(grep ' say ' "$dir/$1.log")"
}

# The logo ends at tick 3, the new-game item at tick 6, the arrows show from tick 1047; the turtle
# starts the game and the main screen's first lines take a click each.
events() {
    cat <<SCRIPT
3 lclick 300 200
5 move 60 270
6 lclick 60 270
1060 move 217 46
1070 move 283 46
1080 move 379 46
1090 lclick 379 46
1230 lclick 300 200
1250 lclick 300 200
1270 lclick 300 200
1290 lclick 300 200
1310 lclick 300 200
1330 lclick 300 200
1380 lclick 300 200
1390 move 587 330
1400 move 300 300
1410 lclick 202 443
1430 lclick 234 336
1450 quit
SCRIPT
}
{ echo "1 key 86"; events; } >"$dir/on.txt"
events >"$dir/off.txt"
run on
run off

said on 'T1 reading aloud on'
said on 'T1 say "朗讀已開啟"'
said on 'T3 say "新的開始"'
said on 'T6 say "天界瑤池之畔有一座蟠桃園， 園中仙桃三千年開花，三千年結果。 仙鶴、靈龜與玉兔三隻靈獸奉命在此看守， 日日不敢怠慢。"'
said on 'T145 say "這一日春風和暖，三隻靈獸竟都沉沉睡去。"'
said on 'T1080 say "靈龜沉穩厚道，教出的女兒品行端正、身體強健。 起始：道德30 智慧20 體魄30 氣質10 才藝10 魅力20 體力120"'
said on 'T1150 say "小姑娘，別怕。我是從天上下來的守護神獸。"'
said on 'T1230 say "守護……神獸？你是來找我的嗎？"'
said on 'T1390 say "勞動：安排打工：花體力賺錢"'
said on 'T1410 say "取消：清空行程表"'
said on 'T1412 say "確定要取消所有行程嗎？　選項：確定、取消"'
# Each appearance is said once, however many ticks it stays.
dupes=$(grep ' say ' "$dir/on.log" | sed -E 's/^T[0-9]+ //' | sort | uniq -d)
[ -z "$dupes" ] || fail "said more than once: $dupes"
[ "$(grep -c ' say ' "$dir/on.log")" -ge 15 ] || fail "too little was said: $(grep ' say ' "$dir/on.log")"

grep -E ' (say|reading aloud) ' "$dir/off.log" && fail "something was said with the mode off"
diff <(grep -vE '^T[0-9]+ (say |reading aloud )' "$dir/on.log") "$dir/off.log" >"$dir/diff" ||
    fail "reading aloud changed what the game did or when: $(head -20 "$dir/diff")"
cmp -s "$dir/on.json" "$dir/off.json" || fail "reading aloud changed the record"

# The setting: on from the file (the narration is said without V), V turns it off and the file
# keeps that; the next scene's narration is not said.
printf 'music = off\nspeech = on\n' >"$dir/settings.ini"
printf '3 lclick 300 200\n5 move 60 270\n6 lclick 60 270\n20 key 86\n150 quit\n' >"$dir/kept.txt"
run kept --settings "$dir/settings.ini"
grep -qE '^T6 say "天界' "$dir/kept.log" || fail "speech = on did not start the mode: $(cat "$dir/kept.log")"
said kept 'T20 reading aloud off'
grep -E '^T(2[1-9]|[3-9][0-9]|1[0-9][0-9]) say ' "$dir/kept.log" && fail "something was said after V turned the mode off"
grep -qx 'speech = off' "$dir/settings.ini" || fail "V's choice was not kept: $(cat "$dir/settings.ini")"
grep -qx 'music = off' "$dir/settings.ini" || fail "keeping V's choice lost another setting: $(cat "$dir/settings.ini")"
echo ok
