#!/usr/bin/env bash
# Extracts every catalogue text (TEXT and PLURAL) of game/, tools/gamedata/ and web/ (the words
# of the browser page's own controls) into the template
# po/heavenly-ward.pot and merges the template into every po/*.po; the reference zh_TW.po gets
# each new text as its own translation.
# Then the same for the texts around the game, whose sources are English: the desktop entry, the
# AppStream metainfo and the man page (packaging/*.in) into po/packaging/heavenly-ward-packaging.pot,
# merged into every po/packaging/*.po.
#   scripts/update_catalogues.sh            rewrite the template and the catalogues
#   scripts/update_catalogues.sh --check    only say whether the committed template is current
# The templates have no creation date and no line numbers, so they change only when a text does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
template=po/heavenly-ward.pot
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

find game tools/gamedata web \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort >"$scratch/files"
xgettext -C --from-code=UTF-8 -k --keyword=TEXT:1c,2 --keyword=PLURAL:1c,2,3 \
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap --force-po \
    --package-name=heavenly-ward --msgid-bugs-address=maintainers@heavenlyward.invalid --files-from="$scratch/files" -o "$scratch/raw.pot"
# The creation date would change the template at every run.
sed -e '/^"POT-Creation-Date: /d' -e '1s/.*/# The texts of the game, extracted by scripts\/update_catalogues.sh: edit the sources, not this file./' \
    "$scratch/raw.pot" >"$scratch/template.pot"
count() { echo $(($(grep -c '^msgid ' "$1") - 1)); }

# The texts around the game: the desktop entry's keys, the metainfo's name, summary and paragraphs
# (by appstream's or gettext's ITS rules for metainfo), the man page's paragraphs (po4a).
packaging_template=po/packaging/heavenly-ward-packaging.pot
desktop=packaging/org.heavenlyward.HeavenlyWard.desktop.in
metainfo=packaging/org.heavenlyward.HeavenlyWard.metainfo.xml.in
manpage=packaging/heavenly-ward.6.in
common=(--from-code=UTF-8 --add-location=file --no-wrap --force-po --package-name=heavenly-ward
        --msgid-bugs-address=maintainers@heavenlyward.invalid)
xgettext -L Desktop "${common[@]}" -o "$scratch/desktop.pot" "$desktop"
xgettext "${common[@]}" -o "$scratch/metainfo.pot" "$metainfo"
# (the page's line-breaking requests for Chinese, .class and .cflags, are kept as they are; the
# build translates the page with the same options)
po4a-updatepo -f man -M UTF-8 -o untranslated=class,cflags --porefs file --wrap-po no -m "$manpage" \
    -p "$scratch/man.pot" --package-name heavenly-ward --msgid-bugs-address maintainers@heavenlyward.invalid \
    2>&1 | { grep -v 'is deprecated' || true; } >&2
msgcat --use-first --no-wrap --add-location=file -o "$scratch/packaging.raw.pot" \
    "$scratch/desktop.pot" "$scratch/metainfo.pot" "$scratch/man.pot"
sed -e '/^"POT-Creation-Date: /d' -e '/^#, fuzzy$/,$!{/^#/d}' "$scratch/packaging.raw.pot" | {
    echo '# The texts around the game (the desktop entry, the AppStream metainfo, the man page), extracted'
    echo '# by scripts/update_catalogues.sh from packaging/*.in: edit those, not this file. Their sources'
    echo '# are English, as desktop files are, so every language translates them, the reference too.'
    cat
} >"$scratch/packaging.pot"

if [ "${1:-}" = "--check" ]; then
    stale=0
    for pair in "$template:$scratch/template.pot" "$packaging_template:$scratch/packaging.pot"; do
        committed=${pair%%:*} extracted=${pair#*:}
        if ! diff -u "$committed" "$extracted" >"$scratch/diff"; then
            echo "$committed is not what the sources hold; run scripts/update_catalogues.sh and commit:" >&2
            head -n 60 "$scratch/diff" >&2
            stale=1
        else
            echo "$committed is current: $(count "$committed") messages"
        fi
    done
    exit $stale
fi

cp "$scratch/template.pot" "$template"
for po in po/*.po; do
    msgmerge --quiet --no-fuzzy-matching --no-wrap --add-location=file \
        -o "$scratch/merged.po" "$po" "$template"
    # The reference language's translation of a text is the text itself.
    if [ "$(basename "$po")" = zh_TW.po ]; then
        msgen --no-wrap --add-location=file -o "$scratch/merged.po" "$scratch/merged.po"
    fi
    # Texts no longer in the sources are dropped rather than kept as obsolete entries.
    msgattrib --no-obsolete --no-wrap --add-location=file -o "$po" "$scratch/merged.po"
done
echo "$template: $(count "$template") messages; merged into $(ls po/*.po | wc -l) catalogues"

cp "$scratch/packaging.pot" "$packaging_template"
for po in po/packaging/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --no-fuzzy-matching --no-wrap --add-location=file -o "$scratch/merged.po" "$po" "$packaging_template"
    msgattrib --no-obsolete --no-wrap --add-location=file -o "$po" "$scratch/merged.po"
done
echo "$packaging_template: $(count "$packaging_template") messages; merged into $(ls po/packaging/*.po 2>/dev/null | wc -l) catalogues"
