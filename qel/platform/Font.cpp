#include "qel/platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "qel/platform/TextCodec.h"

namespace qel::platform {
namespace {

// Face names the system asks for and the installed family that stands in for each.
struct FaceAlias {
    const char* utf8Name;
    const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"標楷體", "AR PL UKai TW"},
    {"DFKai-SB", "AR PL UKai TW"},
};
constexpr const char* kFallbackFamily = "AR PL UKai TW";

// The library lives as long as the process: fonts held by static objects may be destroyed after
// any other static, and their faces must still be freeable then.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c != 0xFF; }

std::string ResolveFamily(const char* faceName) {
    if (!faceName || !*faceName) return kFallbackFamily;
    std::string asGiven(faceName);
    std::string fromBig5 = Big5ToUtf8(asGiven);
    for (const auto& alias : kFaceAliases) {
        if (asGiven == alias.utf8Name || fromBig5 == alias.utf8Name) return alias.family;
    }
    return fromBig5.find("\xEF\xBF\xBD") == std::string::npos ? fromBig5 : asGiven;
}

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: it carries one font file, cut down to the characters the game
// shows, at the path the page names (QEL_FONT_FILE) or the one it is built with.
bool FindFace(const std::string& family, bool bold, std::string& file, int& index) {
    const char* named = std::getenv("QEL_FONT_FILE");
    file = named && *named ? named : "/game/font.ttf";
    index = 0;
    return true;
}
#else
// Asks fontconfig for the file and face index of a family; false when nothing at all matches.
bool FindFace(const std::string& family, bool bold, std::string& file, int& index) {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            file = reinterpret_cast<const char*>(path);
            index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}
#endif

struct Glyph {
    int left = 0;     // from the pen position
    int top = 0;      // from the top of the cell
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels
    std::vector<uint8_t> bits;  // one byte per pixel
};

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    TextMetrics metrics;
    bool emboldened = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string family;
    mutable std::unordered_map<uint32_t, Glyph> glyphs;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    const Glyph& GetGlyph(uint32_t codePoint) const {
        auto it = glyphs.find(codePoint);
        if (it != glyphs.end()) return it->second;
        Glyph glyph;
        FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) {
            FT_GlyphSlot slot = face->glyph;
            if (italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
            if (emboldened) FT_GlyphSlot_Embolden(slot);
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
                const FT_Bitmap& bm = slot->bitmap;
                glyph.left = slot->bitmap_left;
                glyph.top = metrics.ascent - slot->bitmap_top;
                glyph.width = static_cast<int>(bm.width);
                glyph.rows = static_cast<int>(bm.rows);
                glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
                glyph.bits.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
                for (int y = 0; y < glyph.rows; ++y) {
                    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                    for (int x = 0; x < glyph.width; ++x) {
                        bool lit = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                        : row[x] >= 128;
                        glyph.bits[static_cast<size_t>(y) * glyph.width + x] = lit ? 1 : 0;
                    }
                }
            }
        }
        return glyphs.emplace(codePoint, std::move(glyph)).first->second;
    }
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Create(const char* faceName, int height, int width, int weight, bool italic, bool underline,
                  bool strikeout) {
    Delete();
    FT_Library library = Library();
    if (!library) return false;
    height = std::abs(height);
    if (height == 0) height = 16;
    width = std::abs(width);
    if (width == 0) width = (height + 1) / 2;
    bool bold = weight >= 600;

    std::string file;
    int index = 0;
    if (!FindFace(ResolveFamily(faceName), bold, file, index)) return false;
    auto impl = std::make_unique<Impl>();
    if (FT_New_Face(library, file.c_str(), index, &impl->face) != 0) {
        impl->face = nullptr;
        return false;
    }
    FT_Face face = impl->face;
    // The requested height is the whole cell (ascent + descent), as the system's fonts are sized;
    // a two-byte character is drawn in a cell two widths wide.
    int unitsHigh = face->ascender - face->descender;
    if (!FT_IS_SCALABLE(face) || unitsHigh <= 0) unitsHigh = face->units_per_EM ? face->units_per_EM : 1;
    long emY = static_cast<long>(height) * 64 * face->units_per_EM / unitsHigh;
    long emX = emY * 2 * width / height;
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Char_Size(face, emX, emY, 72, 72);
    } else {
        FT_Set_Pixel_Sizes(face, 2 * width, height);
    }
    impl->metrics.height = height;
    impl->metrics.ascent = static_cast<int>((static_cast<long>(face->ascender) * height + unitsHigh / 2) / unitsHigh);
    impl->metrics.descent = height - impl->metrics.ascent;
    impl->metrics.maxCharWidth = width;
    impl->metrics.aveCharWidth = width;
    impl->metrics.weight = weight;
    impl->emboldened = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    impl->italic = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    impl->underline = underline;
    impl->strikeout = strikeout;
    impl->family = face->family_name ? face->family_name : "";
    this->impl = std::move(impl);
    return true;
}

void Font::Delete() { impl.reset(); }

bool Font::IsCreated() const { return impl != nullptr; }

TextMetrics Font::GetTextMetrics() const { return impl ? impl->metrics : TextMetrics{}; }

std::string Font::GetFamily() const { return impl ? impl->family : std::string(); }

int Font::LineWidth(size_t len) const { return impl ? static_cast<int>(len) * impl->metrics.maxCharWidth : 0; }

void Font::RenderLine(const char* big5, size_t len, MonoBitmap& out) const {
    out.width = LineWidth(len);
    out.height = impl ? impl->metrics.height : 0;
    out.bits.assign(static_cast<size_t>(out.width) * out.height, 0);
    DrawLine(big5, len, 0, 0, out);
}

void Font::DrawLine(const char* big5, size_t len, int x, int y, MonoBitmap& into) const {
    if (!impl || !big5 || len == 0) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(big5);

    // Split into characters first; the code points come from one conversion of the whole line
    // when it yields one per character, else character by character.
    std::vector<std::pair<size_t, size_t>> chars;  // (offset, byte count)
    for (size_t i = 0; i < len;) {
        size_t n = (IsLeadByte(bytes[i]) && i + 1 < len) ? 2 : 1;
        chars.emplace_back(i, n);
        i += n;
    }
    std::vector<uint32_t> codes = Big5ToCodePoints(big5, len);
    if (codes.size() != chars.size()) {
        codes.clear();
        for (const auto& [offset, n] : chars) {
            auto one = Big5ToCodePoints(big5 + offset, n);
            codes.push_back(one.size() == 1 ? one[0] : 0xFFFD);
        }
    }

    const TextMetrics& m = impl->metrics;
    auto plot = [&](int px, int py) {
        if (px >= 0 && py >= 0 && px < into.width && py < into.height)
            into.bits[static_cast<size_t>(py) * into.width + px] = 1;
    };
    for (size_t c = 0; c < chars.size(); ++c) {
        int cellX = x + static_cast<int>(chars[c].first) * m.maxCharWidth;
        int cellWidth = static_cast<int>(chars[c].second) * m.maxCharWidth;
        uint32_t code = codes[c];
        if (code == 0x20 || code == 0x3000 || code < 0x20) continue;
        const Glyph& glyph = impl->GetGlyph(code);
        // Centre the glyph's advance in its cell so full-width characters sit evenly.
        int penX = cellX + std::max(0, (cellWidth - glyph.advance) / 2);
        // The glyph's rows and columns that fall inside the bitmap.
        const int originX = penX + glyph.left, originY = y + glyph.top;
        const int fromX = std::max(0, -originX), toX = std::min(glyph.width, into.width - originX);
        const int fromY = std::max(0, -originY), toY = std::min(glyph.rows, into.height - originY);
        for (int gy = fromY; gy < toY; ++gy) {
            const uint8_t* row = glyph.bits.data() + static_cast<size_t>(gy) * glyph.width;
            uint8_t* out = into.bits.data() + static_cast<size_t>(originY + gy) * into.width;
            for (int gx = fromX; gx < toX; ++gx)
                out[originX + gx] |= row[gx] ? 1 : 0;
        }
    }
    int lineWidth = static_cast<int>(len) * m.maxCharWidth;
    auto rule = [&](int row) {
        for (int px = 0; px < lineWidth; ++px) plot(x + px, y + row);
    };
    if (impl->underline) rule(std::min(m.height - 1, m.ascent + 1));
    if (impl->strikeout) rule(m.ascent - m.ascent / 3);
}

Font& DefaultFont() {
    static Font font;
    if (!font.IsCreated()) font.Create("標楷體", 16, 8, 400);
    return font;
}

}  // namespace qel::platform
