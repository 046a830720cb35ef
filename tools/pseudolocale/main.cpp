// Writes the pseudo-language catalogue qps.po from the compiled reference catalogue:
//   pseudolocale REFERENCE.mo OUT.po
// Every reference message gets its pseudo form (tools/pseudolocale/Pseudo.h); the build compiles
// the result like any other catalogue.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qel/core/QelMessageCatalogue.h"
#include "qel/util/AtomicFile.h"
#include "qel/util/PrintableText.h"
#include "tools/pseudolocale/Pseudo.h"

namespace {

// Turns the messages of a compiled catalogue into PO text whose translations are pseudo forms.
// main loads the reference, copies its messages into Entry records, sorts them, and appends one PO
// block for each to a single string, which is handed to the file writer only once it is complete.
// Every message text passes through Quoted, which escapes quotes, backslashes, newlines and tabs;
// other bytes, including UTF-8 sequences, go through unchanged.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

struct Entry {
    std::string context, source, plural;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pseudolocale REFERENCE.mo OUT.po\n", stderr);
        return 2;
    }
    QelMessageCatalogue reference;
    std::string error;
    if (!reference.Load(argv[1], &error)) {
        std::fprintf(stderr, "pseudolocale: %s\n", qel::util::PrintableText(error).c_str());
        return 1;
    }
    std::vector<Entry> entries;
    // The catalogue's own translations are ignored: the pseudo form is made from the source text
    // in the key. The views are copied into strings, because the entries are used after the walk
    // has ended.
    reference.ForEachMessage([&](std::string_view key, std::string_view plural, const std::vector<std::string>&) {
        // A key with a context is the context, the separator and the source; a key without the
        // separator is all source.
        const size_t cut = key.find(QelMessageCatalogue::kContextSeparator);
        if (cut == std::string_view::npos) entries.push_back({"", std::string(key), std::string(plural)});
        else entries.push_back({std::string(key.substr(0, cut)), std::string(key.substr(cut + 1)), std::string(plural)});
    });
    // The catalogue keeps no order; the file is sorted so that it changes only when a text does.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.context != b.context ? a.context < b.context : a.source < b.source;
    });
    std::string po =
        "# The pseudo-language for testing, made by pseudolocale from the reference catalogue.\n"
        "msgid \"\"\nmsgstr \"\"\n"
        "\"Project-Id-Version: heavenly-ward\\n\"\n\"PO-Revision-Date: 2027-01-03 00:00+0000\\n\"\n"
        "\"Last-Translator: pseudolocale\\n\"\n\"Language-Team: none\\n\"\n\"Language: qps\\n\"\n\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n";
    for (const Entry& e : entries) {
        po += "\n";
        if (!e.context.empty()) po += "msgctxt " + Quoted(e.context) + "\n";
        po += "msgid " + Quoted(e.source) + "\n";
        if (e.plural.empty()) {
            // "OK" becomes "[ÖĶ ƥ]": two accented letters, then (2 * 4 + 9) / 10 = 1 letter of
            // filler.
            po += "msgstr " + Quoted(pseudo::Pseudo(e.source)) + "\n";
        } else {
            po += "msgid_plural " + Quoted(e.plural) + "\n";
            // The two forms match nplurals=2 in the header: n = 1 picks msgstr[0], made from the
            // singular, and every other n picks msgstr[1].
            po += "msgstr[0] " + Quoted(pseudo::Pseudo(e.source)) + "\n";
            po += "msgstr[1] " + Quoted(pseudo::Pseudo(e.plural)) + "\n";
        }
    }
    if (!qel::util::WriteFileAtomically(argv[2], po, &error)) {
        std::fprintf(stderr, "pseudolocale: %s\n", qel::util::PrintableText(error).c_str());
        return 1;
    }
    std::printf("pseudolocale: %zu messages into %s\n", entries.size(), argv[2]);
    return 0;
}
