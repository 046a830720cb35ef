#pragma once
// A compiled message catalogue (the MO form msgfmt writes), read whole and checked before any of
// it is used: a file that is too large, cut short, points outside itself, is not UTF-8 or has a
// malformed plural rule is refused with a message and leaves the catalogue as it was.
// Messages are found by context and source text; a message with a plural has one text a form.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qel/core/QelExport.h"
#include "qel/core/QelPluralRule.h"

class QEL_API QelMessageCatalogue {
public:
    static constexpr unsigned long kMaxFileBytes = 16ul << 20;
    static constexpr unsigned long kMagic = 0x950412de;
    // What separates a context from its source text in the file's keys.
    static constexpr char kContextSeparator = '\x04';

    // Reads `path` whole. False with "path: what is wrong" in `error`, the catalogue unchanged.
    bool Load(const char* path, std::string* error);
    // The same from bytes already in memory; `name` heads the message.
    bool LoadBytes(const unsigned char* data, size_t size, const std::string& name, std::string* error);
    void Clear();

    // The translation of a message, or null when the catalogue has none (or an empty one).
    const std::string* Find(std::string_view context, std::string_view source) const;
    // The form of a plural message for `n`, or null when the catalogue has no such form.
    const std::string* FindPlural(std::string_view context, std::string_view source, unsigned long n) const;

    size_t MessageCount() const { return messages.size(); }  // the header not counted
    const QelPluralRule& PluralRule() const { return pluralRule; }
    // Every message: its key (context, kContextSeparator, source; the source alone without a
    // context), its plural source ("" for none) and its texts, one a plural form. For tools and
    // for comparing two catalogues; in no particular order.
    template <class Visit>
    void ForEachMessage(Visit visit) const {
        for (const auto& [key, message] : messages)
            visit(std::string_view(key), std::string_view(message.plural), message.forms);
    }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using Forms = std::vector<std::string>;
    struct Message {
        std::string plural;
        Forms forms;
    };
    const Forms* FindForms(std::string_view context, std::string_view source) const;

    std::unordered_map<std::string, Message, KeyHash, std::equal_to<>> messages;
    QelPluralRule pluralRule;
};
