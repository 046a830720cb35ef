/*
 * Turns MO bytes into a hash map from message key to texts and answers lookups in it. Load reads
 * the file into memory and passes it to LoadBytes, where Reader checks the header and hands out
 * bounds-checked views that are copied into a local map. The entry with the empty key is the
 * header: it supplies the plural rule and is not stored as a message. Local map and rule replace
 * the members only after the last entry has passed. Lookups go through FindForms; FindPlural then
 * lets the rule pick the text.
 */
#include "qel/core/QelMessageCatalogue.h"

#include <cstdint>

#include "qel/core/QelFile.h"

namespace {

// An MO header is seven 32-bit words. ReadHeader uses the first five; the hash table's size and
// place after them must be present but are not read.
constexpr size_t kHeaderBytes = 28;

// True for well-formed UTF-8 without overlong forms or surrogates.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t code = 0, lowest = 0;
        // A zero byte passes as plain ASCII, which plural entries need, as it separates their
        // parts.
        if (c < 0x80) { ++i; continue; }
        // `lowest` is the smallest code that needs this many bytes. For C3 A9 the code starts as 3
        // and becomes (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) { extra = 1; code = c & 0x1F; lowest = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; code = c & 0x0F; lowest = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; code = c & 0x07; lowest = 0x10000; }
        else return false;
        // The last continuation byte sits at i + extra, so a sequence cut off by the end is
        // refused before it is read.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // C0 80 decodes to 0, below its lowest code 0x80, and is refused here.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Folds ASCII letters only, whatever the locale, and keeps the length, so a position found in the
// result also holds in the original text.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The value of the header line `name: value`, or false.
bool HeaderField(std::string_view header, std::string_view name, std::string_view& value) {
    while (!header.empty()) {
        const size_t end = header.find('\n');
        std::string_view line = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        // The strict size test keeps line[name.size()] inside the line.
        if (line.size() > name.size() && Lower(line.substr(0, name.size())) == Lower(name) && line[name.size()] == ':') {
            // The value keeps its leading space and a trailing '\r'; trimming is left to the
            // caller.
            value = line.substr(name.size() + 1);
            return true;
        }
    }
    return false;
}

// Reads MO bytes it does not own. ReadHeader has to succeed before String is called, since it sets
// the byte order and checks the tables that String indexes without a test of its own.
class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data(data), size(size) {}

    bool ReadHeader(std::string& error) {
        if (size < kHeaderBytes) return Fail(error, "too short for a message catalogue (" + std::to_string(size) + " bytes)");
        // The byte order is not known yet, so the first word is read both ways and the match
        // decides how later words are read.
        const uint32_t little = Word(0, false), big = Word(0, true);
        if (little == QelMessageCatalogue::kMagic) bigEndian = false;
        else if (big == QelMessageCatalogue::kMagic) bigEndian = true;
        else return Fail(error, "not a message catalogue (no MO magic number)");
        const uint32_t revision = Word(4);
        // The upper half is the major revision: 0x00010001 gives 1 and is accepted, 0x00020000
        // gives 2 and is refused.
        if ((revision >> 16) > 1) return Fail(error, "unknown MO revision " + std::to_string(revision >> 16));
        count = Word(8);
        originals = Word(12);
        translations = Word(16);
        if (!TableFits(originals) || !TableFits(translations))
            return Fail(error, "a string table of " + std::to_string(count) + " entries runs past the end of the file");
        return true;
    }

    // The string of entry `index` of the table at `table`, its terminator checked.
    bool String(uint32_t table, uint32_t index, std::string_view& out, std::string& error) const {
        // Each table entry is two words, length and then offset. `index` must be below Count() for
        // both to lie inside the file.
        const size_t at = static_cast<size_t>(table) + static_cast<size_t>(index) * 8;
        const uint32_t length = Word(at), offset = Word(at + 4);
        // With >= the terminator must fit too: in 100 bytes, offset 90 takes length 9 (terminator
        // at 99) but not 10. The 64-bit sum cannot wrap.
        if (static_cast<uint64_t>(offset) + length >= size)
            return Fail(error, "string " + std::to_string(index) + " lies outside the file");
        if (data[static_cast<size_t>(offset) + length] != '\0')
            return Fail(error, "string " + std::to_string(index) + " is not terminated");
        // The view points into the caller's bytes and may hold zero bytes inside, as plural
        // entries do.
        out = std::string_view(reinterpret_cast<const char*>(data) + offset, length);
        return true;
    }

    uint32_t Count() const { return count; }
    uint32_t Originals() const { return originals; }
    uint32_t Translations() const { return translations; }

private:
    static bool Fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }
    bool TableFits(uint32_t table) const {
        // Computed in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
        return static_cast<uint64_t>(table) + static_cast<uint64_t>(count) * 8 <= size;
    }
    uint32_t Word(size_t at) const { return Word(at, bigEndian); }
    uint32_t Word(size_t at, bool big) const {
        const unsigned char* p = data + at;
        return big ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                   : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }

    const unsigned char* data;
    size_t size;
    bool bigEndian = false;
    uint32_t count = 0, originals = 0, translations = 0;
};

// The '\0'-separated parts of a string.
std::vector<std::string> Parts(std::string_view s) {
    // Even an empty string yields one (empty) part, so a stored message has at least one form and
    // front() is valid on it.
    std::vector<std::string> parts;
    for (;;) {
        const size_t end = s.find('\0');
        parts.emplace_back(s.substr(0, end));
        if (end == std::string_view::npos) return parts;
        s.remove_prefix(end + 1);
    }
}

}  // namespace

bool QelMessageCatalogue::Load(const char* path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = std::string(path) + ": " + what;
        return false;
    };
    QelFile file;
    if (!file.Open(path, QelFile::modeRead)) return fail("cannot be opened");
    const unsigned long length = file.GetFileLength();
    if (length > kMaxFileBytes)
        return fail("too large for a message catalogue (" + std::to_string(length) + " bytes, at most " +
                    std::to_string(kMaxFileBytes) + ")");
    std::vector<unsigned char> bytes(length);
    // An empty file skips the read and is refused by ReadHeader as too short.
    if (length > 0 && file.Read(bytes.data(), length) != length) return fail("cannot be read whole");
    return LoadBytes(bytes.data(), bytes.size(), path, error);
}

bool QelMessageCatalogue::LoadBytes(const unsigned char* data, size_t size, const std::string& name, std::string* error) {
    std::string what;
    auto fail = [&](const std::string& reason) {
        if (error) *error = name + ": " + reason;
        return false;
    };
    if (size > kMaxFileBytes) return fail("too large for a message catalogue");
    Reader reader(data, size);
    if (!reader.ReadHeader(what)) return fail(what);

    std::unordered_map<std::string, Message, KeyHash, std::equal_to<>> read;
    QelPluralRule rule;
    bool sawHeader = false;
    for (uint32_t i = 0; i < reader.Count(); ++i) {
        std::string_view original, translation;
        if (!reader.String(reader.Originals(), i, original, what)) return fail("original " + what);
        if (!reader.String(reader.Translations(), i, translation, what)) return fail("translation " + what);
        if (!IsUtf8(original) || !IsUtf8(translation))
            return fail("message " + std::to_string(i) + " is not UTF-8");
        // msgid '\0' msgid_plural: the key is the singular, with its context
        const size_t cut = original.find('\0');
        // With a context, the key is context, separator and singular, the same layout FindForms
        // builds.
        std::string key(original.substr(0, cut));
        if (key.empty()) {
            if (sawHeader) return fail("two headers");
            sawHeader = true;
            std::string_view value;
            if (HeaderField(translation, "Content-Type", value)) {
                const size_t at = Lower(value).find("charset=");
                // Lower keeps positions, so `at` indexes `value` as well. In " text/plain;
                // charset=UTF-8" it is 13, and the name starts at 21. A header without a charset
                // is accepted.
                std::string charset = at == std::string::npos ? "" : Lower(value.substr(at + 8));
                while (!charset.empty() && (charset.back() == ' ' || charset.back() == ';' || charset.back() == '\r'))
                    charset.pop_back();
                if (at != std::string::npos && charset != "utf-8" && charset != "utf8")
                    return fail("charset " + std::string(value.substr(at + 8)) + " is not UTF-8");
            }
            if (HeaderField(translation, "Plural-Forms", value) && !rule.Parse(value, &what)) return fail(what);
            continue;
        }
        // The plural is not part of the key, so two entries that differ only in their plural count
        // as duplicates.
        if (read.count(key)) return fail("message " + std::to_string(i) + " appears twice");
        std::string plural(cut == std::string_view::npos ? std::string_view() : original.substr(cut + 1));
        read.emplace(std::move(key), Message{std::move(plural), Parts(translation)});
    }
    // Nothing can be refused from here on. Pointers handed out by earlier lookups end with the old
    // map.
    messages = std::move(read);
    pluralRule = rule;
    return true;
}

void QelMessageCatalogue::Clear() {
    messages.clear();
    pluralRule = QelPluralRule();
}

// Without a context the source alone is the key. The pointer lasts until the messages are replaced
// or cleared.
const QelMessageCatalogue::Forms* QelMessageCatalogue::FindForms(std::string_view context, std::string_view source) const {
    // Keys are short: joined on the stack, so a lookup allocates nothing.
    char joined[512];
    // One byte for the separator: "menu" and "Open" make 4 + 1 + 4 = 9.
    const size_t length = context.size() + 1 + source.size();
    if (context.empty()) {
        auto it = messages.find(source);
        return it == messages.end() ? nullptr : &it->second.forms;
    }
    if (length > sizeof joined) {
        auto it = messages.find(std::string(context) + kContextSeparator + std::string(source));
        return it == messages.end() ? nullptr : &it->second.forms;
    }
    // copy() writes no terminator, so the key is passed on with its length.
    context.copy(joined, context.size());
    joined[context.size()] = kContextSeparator;
    source.copy(joined + context.size() + 1, source.size());
    auto it = messages.find(std::string_view(joined, length));
    return it == messages.end() ? nullptr : &it->second.forms;
}

const std::string* QelMessageCatalogue::Find(std::string_view context, std::string_view source) const {
    const Forms* forms = FindForms(context, source);
    return forms && !forms->front().empty() ? &forms->front() : nullptr;
}

const std::string* QelMessageCatalogue::FindPlural(std::string_view context, std::string_view source, unsigned long n) const {
    const Forms* forms = FindForms(context, source);
    if (!forms) return nullptr;
    const unsigned form = pluralRule.FormFor(n);
    // The rule may name a form this message lacks: form 2 of a message with two texts gives null,
    // as does an empty text.
    return form < forms->size() && !(*forms)[form].empty() ? &(*forms)[form] : nullptr;
}
