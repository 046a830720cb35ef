#!/usr/bin/env bash
# Extracts every catalogue text (TEXT and PLURAL) of game/ and tools/gamedata/ into the template
# po/heavenly-ward.pot and merges the template into every po/*.po; the reference zh_TW.po gets
# each new text as its own translation.
#   scripts/update_catalogues.sh            rewrite the template and the catalogues
#   scripts/update_catalogues.sh --check    only say whether the committed template is current
# The template has no creation date and no line numbers, so it changes only when a text does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
template=po/heavenly-ward.pot
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

find game tools/gamedata \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort >"$scratch/files"
xgettext -C --from-code=UTF-8 -k --keyword=TEXT:1c,2 --keyword=PLURAL:1c,2,3 \
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap --force-po \
    --package-name=heavenly-ward --msgid-bugs-address=maintainers@heavenlyward.invalid --files-from="$scratch/files" -o "$scratch/raw.pot"
# The creation date would change the template at every run.
sed -e '/^"POT-Creation-Date: /d' -e '1s/.*/# The texts of the game, extracted by scripts\/update_catalogues.sh: edit the sources, not this file./' \
    "$scratch/raw.pot" >"$scratch/template.pot"
count() { echo $(($(grep -c '^msgid ' "$1") - 1)); }

if [ "${1:-}" = "--check" ]; then
    if ! diff -u "$template" "$scratch/template.pot" >"$scratch/diff"; then
        echo "$template is not what the sources hold; run scripts/update_catalogues.sh and commit:" >&2
        head -n 60 "$scratch/diff" >&2
        exit 1
    fi
    echo "$template is current: $(count "$template") messages"
    exit 0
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
