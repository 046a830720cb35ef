#include "web/PageTexts.h"

#include <cstdio>

#include "game/shell/Language.h"

namespace page_text {

std::string HtmlLanguage(const std::string& code) {
    // Traditional Chinese by its script, as the page has always said; the pseudo-language is the
    // accented English it is made for.
    if (code == "zh_TW") return "zh-Hant";
    if (code == "qps") return "en-XA";
    std::string tag = code;
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;  // UTF-8 passes as it is
        }
    }
    return out + '"';
}

std::string TextsJson() {
    std::string out = "{\"lang\":" + JsonString(HtmlLanguage(lang::Current().code)) +
                      ",\"code\":" + JsonString(lang::Current().code) + ",\"texts\":{";
    bool first = true;
    for (const Entry& e : kTexts) {
        if (!first) out += ',';
        first = false;
        out += JsonString(e.id) + ':' + JsonString(lang::Shown(e.text));
    }
    return out + "}}";
}

}  // namespace page_text
