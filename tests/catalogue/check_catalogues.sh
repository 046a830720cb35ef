#!/usr/bin/env bash
# Every catalogue of po/ and the pseudo-language the build made pass `msgfmt --check --statistics`;
# every translation keeps the placeholders ({0} .. {9}) of its source, each as often; the reference
# zh_TW.po translates every text as itself; the catalogues of po/packaging/ are sound and listed.
# Usage: tests/catalogue/check_catalogues.sh BUILD_DIR
set -uo pipefail
build="$1"
root=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
catalogues=("$root"/po/*.po "$build/po/qps.po")
[ -f "$build/po/qps.po" ] || { echo "FAIL: the build made no $build/po/qps.po"; exit 1; }

for po in "${catalogues[@]}"; do
    name=${po#"$root"/}
    if ! stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
        echo "FAIL: $name: msgfmt --check: $stats"
        fail=1
        continue
    fi
    echo "$name: $stats"
    # One line a string (msgcat --no-wrap), then each message's source and translations compared.
    problems=$(msgcat --no-wrap --no-location "$po" | awk -v reference="$([ "$(basename "$po")" = zh_TW.po ] && echo 1)" '
        function unquote(s) { sub(/^[^"]*"/, "", s); sub(/"$/, "", s); return s }
        # the placeholders of a text, sorted, each as often as it occurs
        function holes(s,   out, n, i, list) {
            n = 0
            while (match(s, /\{[0-9]\}/)) { list[++n] = substr(s, RSTART, 3); s = substr(s, RSTART + 3) }
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
            out = ""
            for (i = 1; i <= n; i++) out = out list[i]
            return out
        }
        function check(   k, want) {
            if (id == "" && ctx == "") { reset(); return }
            for (k in str) {
                if (str[k] == "") continue
                want = (k == 0 || plural == "") ? id : plural
                if (holes(str[k]) != holes(want) && holes(str[k]) != holes(id plural))
                    printf "%s: msgstr%s \"%s\" does not keep the placeholders of \"%s\"\n", ctx, (plural == "" ? "" : "[" k "]"), str[k], want
                if (reference && str[k] != want)
                    printf "%s: the reference translates \"%s\" as \"%s\"\n", ctx, want, str[k]
            }
            reset()
        }
        function reset() { ctx = ""; id = ""; plural = ""; delete str; field = "" }
        /^msgctxt / { check(); ctx = unquote($0); field = "ctx"; next }
        /^msgid / { if (field != "ctx") check(); id = unquote($0); field = "id"; next }
        /^msgid_plural / { plural = unquote($0); field = "plural"; next }
        /^msgstr\[/ { k = $0; sub(/^msgstr\[/, "", k); sub(/\].*/, "", k); str[k] = unquote($0); field = "str" k; next }
        /^msgstr / { str[0] = unquote($0); field = "str0"; next }
        /^"/ { s = unquote($0)
               if (field == "ctx") ctx = ctx s; else if (field == "id") id = id s; else if (field == "plural") plural = plural s
               else if (field ~ /^str/) { k = substr(field, 4); str[k] = str[k] s } ; next }
        END { check() }')
    if [ -n "$problems" ]; then
        echo "FAIL: $name:"
        echo "$problems" | sed 's/^/    /'
        fail=1
    fi
done

# The catalogues of the texts around the game (the desktop entry, the metainfo, the man page):
# each sound, and each one listed in po/packaging/LINGUAS, which msgfmt --desktop and --xml and the
# build read; a catalogue left out of the list would silently not be used.
linguas=$(grep -v '^#' "$root/po/packaging/LINGUAS" | tr -s ' \n' ' ')
for code in $linguas; do
    [ -f "$root/po/packaging/$code.po" ] || { echo "FAIL: po/packaging/LINGUAS lists $code, which has no $code.po"; fail=1; }
done
for po in "$root"/po/packaging/*.po; do
    name=${po#"$root"/} code=$(basename "$po" .po)
    case " $linguas " in *" $code "*) ;; *) echo "FAIL: $name is not listed in po/packaging/LINGUAS"; fail=1 ;; esac
    if ! stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
        echo "FAIL: $name: msgfmt --check: $stats"
        fail=1
        continue
    fi
    echo "$name: $stats"
done
exit $fail
