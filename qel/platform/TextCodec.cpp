#include "qel/platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel::platform {
namespace {

// The conversion descriptors of this thread, one for each pair of encodings, opened at the first
// conversion and kept: opening one loads the C library's conversion module each time, which costs
// more than converting a line of text.
class Converters {
public:
    ~Converters() {
        for (const Entry& e : entries) iconv_close(e.cd);
    }
    // The descriptor from `from` to `to` in its initial state, or (iconv_t)-1.
    iconv_t Get(const char* to, const char* from) {
        for (const Entry& e : entries) {
            if (e.to == to && e.from == from) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
                return e.cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) entries.push_back({to, from, cd});
        return cd;
    }

private:
    struct Entry {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Entry> entries;
};

// Runs iconv over the whole input. Unconvertible or invalid input is replaced by `replacement`
// (already in the target encoding) and reported through *clean.
std::string Convert(const char* to, const char* from, const std::string& in, const std::string& replacement,
                    size_t badInputStep, bool* clean) {
    thread_local Converters converters;
    iconv_t cd = converters.Get(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (clean) *clean = false;
        return std::string();
    }
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            ok = false;
            out += replacement;
            // Skip one whole UTF-8 character, or a fixed step of Big5 bytes.
            size_t step = badInputStep;
            if (badInputStep == 0) {
                auto lead = static_cast<unsigned char>(*src);
                step = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            } else if (static_cast<unsigned char>(*src) < 0xA0) {
                step = 1;
            }
            step = std::min(step, srcLeft);
            src += step;
            srcLeft -= step;
        }
    }
    if (clean) *clean = ok;
    return out;
}

std::vector<uint32_t> CodePointsOf(const std::string& u32) {
    std::vector<uint32_t> cps(u32.size() / 4);
    for (size_t i = 0; i < cps.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(u32.data() + i * 4);
        cps[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    return cps;
}

#ifdef __EMSCRIPTEN__
// The browser's C library decodes Big5 but cannot encode it: every two-byte Big5 code is decoded
// once and the table turned around. The common area (leads A1..F9) comes first, so a character
// that also has a code elsewhere gets the code page 950 one.
const std::unordered_map<uint32_t, uint16_t>& Big5Codes() {
    static const std::unordered_map<uint32_t, uint16_t> table = [] {
        std::unordered_map<uint32_t, uint16_t> codes;
        auto addLead = [&](unsigned lead) {
            std::string pairs;
            std::vector<uint16_t> order;
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail > 0x7E && trail < 0xA1) continue;
                pairs += static_cast<char>(lead);
                pairs += static_cast<char>(trail);
                order.push_back(static_cast<uint16_t>(lead << 8 | trail));
            }
            const auto cps = CodePointsOf(Convert("UTF-32LE", "CP950", pairs, std::string("\xFD\xFF\x00\x00", 4), 2, nullptr));
            if (cps.size() != order.size()) return;  // a lead whose codes do not decode one to one
            for (size_t k = 0; k < cps.size(); ++k)
                if (cps[k] != 0xFFFD) codes.emplace(cps[k], order[k]);
        };
        for (unsigned lead = 0xA1; lead <= 0xF9; ++lead) addLead(lead);
        return codes;
    }();
    return table;
}

std::string EncodeBig5(const std::string& utf8, bool* ok) {
    bool clean = true;
    const auto cps = CodePointsOf(Convert("UTF-32LE", "UTF-8", utf8, std::string("?\0\0\0", 4), 0, &clean));
    const auto& codes = Big5Codes();
    std::string out;
    out.reserve(cps.size() * 2);
    for (uint32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto found = codes.find(cp);
        if (found == codes.end()) {
            clean = false;
            out += '?';
            continue;
        }
        out += static_cast<char>(found->second >> 8);
        out += static_cast<char>(found->second & 0xFF);
    }
    if (ok) *ok = clean;
    return out;
}
#endif

}  // namespace

std::string Utf8ToBig5(const std::string& utf8, bool* ok) {
#ifdef __EMSCRIPTEN__
    return EncodeBig5(utf8, ok);
#else
    return Convert("CP950", "UTF-8", utf8, "?", 0, ok);
#endif
}

std::string Big5ToUtf8(const std::string& big5) {
    return Convert("UTF-8", "CP950", big5, "\xEF\xBF\xBD", 2, nullptr);
}

std::vector<uint32_t> Big5ToCodePoints(const char* big5, size_t len) {
    std::string in(big5, len);
    return CodePointsOf(Convert("UTF-32LE", "CP950", in, std::string("\xFD\xFF\x00\x00", 4), 2, nullptr));
}

uint32_t DecodeUtf8(std::string_view utf8, size_t* length) {
    *length = 1;
    const auto b0 = static_cast<unsigned char>(utf8[0]);
    if (b0 < 0x80) return b0;
    size_t len = 0;
    uint32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    if (utf8.size() < len) return 0xFFFD;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    *length = len;
    return cp;
}

std::vector<uint32_t> Utf8ToCodePoints(std::string_view utf8) {
    std::vector<uint32_t> codes;
    codes.reserve(utf8.size());
    while (!utf8.empty()) {
        size_t n = 1;
        codes.push_back(DecodeUtf8(utf8, &n));
        utf8.remove_prefix(n);
    }
    return codes;
}

std::string ValidUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        size_t n = 1;
        const uint32_t codePoint = DecodeUtf8(utf8, &n);
        if (codePoint == 0xFFFD && n == 1 && static_cast<unsigned char>(utf8[0]) >= 0x80) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(utf8.substr(0, n));
        }
        utf8.remove_prefix(n);
    }
    return out;
}

const char* Big5(const char* utf8Literal) {
    // Keyed by the literal's address: every literal is converted once for the whole run.
    static std::mutex guard;
    // The text behind a pointer must never change: a reused buffer would get its first conversion
    // back.
    static std::unordered_map<const char*, std::unique_ptr<std::string>> cache;
    std::lock_guard<std::mutex> lock(guard);
    auto& slot = cache[utf8Literal];
    if (!slot) slot = std::make_unique<std::string>(Utf8ToBig5(utf8Literal));
    return slot->c_str();
}

}  // namespace qel::platform
