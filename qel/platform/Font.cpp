#include "qel/platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "qel/platform/StreamedFiles.h"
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

// The brush face's strokes run together in small cells: a cell this high or lower is drawn by a
// face with hand-tuned bitmaps at the size given (fonts-wqy-zenhei's "Sharp" face has them at 12
// to 16 pixels per em), in its place whenever the Kai face is asked for.
struct SmallFaceRule {
    int cellHeight;
    const char* family;
    int pixelsPerEm;
};
constexpr SmallFaceRule kSmallFaceRules[] = {
    {12, "WenQuanYi Zen Hei Sharp", 12},
    {13, "WenQuanYi Zen Hei Sharp", 12},
    {14, "WenQuanYi Zen Hei Sharp", 13},
};

const SmallFaceRule* SmallFaceRuleFor(const std::string& family, int cellHeight) {
    if (family != kFallbackFamily) return nullptr;
    for (const SmallFaceRule& rule : kSmallFaceRules)
        if (rule.cellHeight == cellHeight) return &rule;
    return nullptr;
}

// The library lives as long as the process: fonts held by static objects may be destroyed after
// any other static, and their faces must still be freeable then.
FT_Library Library() {
    // Initialised once, on the first call. A failure is kept as null and not tried again, so each
    // later Create fails too.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Opens a face of a font file: in the page the file may still be arriving (the fonts come after
// the logo's first picture), and the face is read whole, so it waits for all of it first.
FT_Error OpenFace(const std::string& file, FT_Long index, FT_Face* face) {
    AwaitFile(file);
    return FT_New_Face(Library(), file.c_str(), index, face);
}

// Bytes 0x81 to 0xFE open a two-byte character; 0x80 and 0xFF stand alone.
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
    (void)family;
    (void)bold;
    const char* named = std::getenv("QEL_FONT_FILE");
    file = named && *named ? named : "/game/font.ttf";
    index = 0;
    return true;
}

// A family the page carries beside its font, in faces/ under its name with dashes for spaces
// ("faces/DejaVu-Serif.ttf"), cut down to the game's characters as the font is: the Latin face.
bool FindFamily(const std::string& family, bool bold, std::string& file, int& index) {
    std::string main;
    if (family.empty() || !FindFace("", bold, main, index)) return false;
    std::string name = family;
    std::replace(name.begin(), name.end(), ' ', '-');
    file = main.substr(0, main.find_last_of('/') + 1) + "faces/" + name + ".ttf";
    index = 0;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}
#else
FcConfig* Config() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

// Asks fontconfig for the file and face index of a family; false when nothing at all matches, or,
// with `exactFamily`, when the best match is another family.
bool FindFace(const std::string& family, bool bold, std::string& file, int& index, bool exactFamily = false) {
    FcConfig* config = Config();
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
        FcChar8* matched = nullptr;
        const bool sameFamily = !exactFamily ||
                                (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched &&
                                 FcStrCmpIgnoreCase(matched, reinterpret_cast<const FcChar8*>(family.c_str())) == 0);
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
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

// The installed face of exactly this family: fontconfig's nearest other family would be a guess.
bool FindFamily(const std::string& family, bool bold, std::string& file, int& index) {
    return FindFace(family, bold, file, index, true);
}
#endif

// The family SetLatinFace named; read by Font::Create.
std::mutex latinFaceMutex;
std::string& LatinFaceSetting() {
    static std::string family;
    return family;
}

// Latin, Latin Extended, IPA, spacing modifiers and combining marks, Greek, Cyrillic and general
// punctuation: what a Latin face draws when one is set.
bool DrawnByLatinFace(uint32_t codePoint) {
    struct Range {
        uint32_t first, last;
    };
    constexpr Range kRanges[] = {
        {0x0020, 0x007E}, {0x00A0, 0x052F}, {0x1D00, 0x1DBF}, {0x1E00, 0x1FFF},
        {0x2000, 0x206F}, {0x2C60, 0x2C7F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}, {0xA720, 0xA7FF},
    };
    for (const Range& range : kRanges)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

// A face that has a character the font's own face lacks: its file and face index, empty when
// no installed face has it.
struct FaceFile {
    std::string file;
    int index = 0;
};

#ifdef __EMSCRIPTEN__
// The page carries, in fallback-fonts/ beside its font, the faces the desktop's fontconfig gives
// for the characters that font lacks, each cut down to the characters it is given: the one face
// that holds a character is the desktop's choice. Regular faces only (the game draws no bold or
// italic text): a bold or italic font makes its style from them, as from any face without it.
FaceFile FallbackFile(uint32_t codePoint, bool, bool) {
    struct Held {
        std::string file;
        FT_Face face;
    };
    static const std::vector<Held> faces = [] {
        std::string main;
        int index = 0;
        FindFace("", false, main, index);
        const std::string folder = main.substr(0, main.find_last_of('/') + 1) + "fallback-fonts/";
        // numbered 01.ttf, 02.ttf, ... from the first on
        std::vector<Held> held;
        for (int n = 1; n < 100 && Library(); ++n) {
            const std::string file = folder + (n < 10 ? "0" : "") + std::to_string(n) + ".ttf";
            FT_Face face = nullptr;
            if (OpenFace(file, 0, &face) != 0) break;
            held.push_back({file, face});
        }
        return held;  // kept open as long as the library
    }();
    for (const Held& held : faces)
        if (FT_Get_Char_Index(held.face, codePoint) != 0) return {held.file, 0};
    return {};
}
#else
// Asks fontconfig, once for each character and style, for the best scalable face that covers it.
FaceFile FallbackFile(uint32_t codePoint, bool bold, bool italic) {
    static std::mutex mutex;
    static std::unordered_map<uint64_t, FaceFile> known;
    const uint64_t key = uint64_t{codePoint} << 2 | (bold ? 2u : 0u) | (italic ? 1u : 0u);
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = known.find(key); it != known.end()) return it->second;
    FaceFile found;
    if (FcConfig* config = Config()) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, codePoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match) {
            // The best match may still lack the character when no face has it.
            FcCharSet* covered = nullptr;
            FcChar8* path = nullptr;
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
                FcCharSetHasChar(covered, codePoint) &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
                found.file = reinterpret_cast<const char*>(path);
                FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(chars);
        FcPatternDestroy(pattern);
    }
    return known.emplace(key, found).first->second;
}
#endif

struct Glyph {
    int left = 0;     // from the pen position
    int top = 0;      // from the top of the cell
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels
    std::vector<uint8_t> bits;  // one byte per pixel
    FT_Face face = nullptr;  // the face it comes from and its index there, for kerning
    FT_UInt index = 0;
};

// Renders glyph `index` of `face` (already sized) in monochrome, its top measured from the top
// of a cell whose baseline is `ascent` pixels down. An index of 0 gives an empty glyph.
Glyph Rasterise(FT_Face face, FT_UInt index, int ascent, bool oblique, bool embolden) {
    Glyph glyph;
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (oblique && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
        if (embolden) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = ascent - slot->bitmap_top;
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
    glyph.face = face;
    glyph.index = index;
    return glyph;
}

// The largest size in pixels per em at which `latin`'s capitals (accented ones too) stay below
// the top of a cell `height` pixels high and its descenders above the bottom, on the baseline
// `ascent` pixels down; leaves the face set to it. Widths scale as the cell's do.
int FitLatinFace(FT_Face latin, int height, int width, int ascent, bool oblique, bool embolden) {
    constexpr uint32_t kProbes[] = {'H', 0xC9 /* É */, 0xC5 /* Å */, 'g', 'j', 'p', 'q', 'y'};
    int pixels = height;
    for (; pixels > 1; --pixels) {
        const long emY = 64L * pixels;
        if (FT_Set_Char_Size(latin, emY * 2 * width / height, emY, 72, 72) != 0) continue;
        bool fits = true;
        for (uint32_t probe : kProbes) {
            const Glyph glyph = Rasterise(latin, FT_Get_Char_Index(latin, probe), ascent, oblique, embolden);
            if (glyph.rows > 0 && (glyph.top < 0 || glyph.top + glyph.rows > height)) fits = false;
        }
        if (fits) return pixels;
    }
    const long emY = 64L * pixels;
    FT_Set_Char_Size(latin, emY * 2 * width / height, emY, 72, 72);
    return pixels;
}

// The baseline of a small face in a cell `height` pixels high: the tallest of its characters
// touches the top of the cell and what is left under its lowest is shared above and below. The
// bitmaps' own ascender would leave the top row empty and cut the bottom one.
int SmallFaceAscent(FT_Face face, int height) {
    constexpr uint32_t kProbes[] = {0x7121 /* 無 */, 0x9DB4 /* 鶴 */, 0x300C /* 「 */, '0', '/', ':'};
    int above = 0, below = 0;
    for (uint32_t probe : kProbes) {
        const Glyph glyph = Rasterise(face, FT_Get_Char_Index(face, probe), 0, false, false);
        if (glyph.rows == 0) continue;
        above = std::max(above, -glyph.top);
        below = std::max(below, glyph.rows + glyph.top);
    }
    return std::clamp(above + std::max(0, height - above - below) / 2, 1, height);
}

// ORs a glyph's lit pixels into `into` with its pen position at `penX` and the cell's top at `y`.
void Blit(const Glyph& glyph, int penX, int y, MonoBitmap& into) {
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

// What a character no face has is drawn as: an outlined box as wide as a one-byte cell.
Glyph BoxGlyph(const TextMetrics& m) {
    Glyph box;
    box.advance = std::max(4, m.maxCharWidth);
    box.left = 1;
    box.width = box.advance - 2;
    box.top = std::max(0, m.ascent - m.height * 5 / 8);
    box.rows = std::max(2, m.ascent - box.top);
    box.bits.assign(static_cast<size_t>(box.width) * box.rows, 0);
    for (int y = 0; y < box.rows; ++y)
        for (int x = 0; x < box.width; ++x)
            if (y == 0 || y == box.rows - 1 || x == 0 || x == box.width - 1) box.bits[static_cast<size_t>(y) * box.width + x] = 1;
    return box;
}

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    FT_Face latin = nullptr;  // draws the Latin face's ranges on the UTF-8 path; null: none set
    int latinPixels = 0;
    bool latinEmboldened = false;
    bool latinOblique = false;
    TextMetrics metrics;
    bool emboldened = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string family;
    bool bold = false;
    long emX = 0, emY = 0;  // the face's character size (26.6), which fallback faces take too
    mutable std::unordered_map<uint32_t, Glyph> glyphs;
    // The UTF-8 path: each character's glyph, from this face, a fallback face or the box.
    mutable std::unordered_map<uint32_t, const Glyph*> utf8Glyphs;
    mutable std::unordered_map<uint32_t, Glyph> latinGlyphs;
    mutable std::unordered_map<uint32_t, Glyph> fallbackGlyphs;
    mutable std::unordered_map<std::string, FT_Face> fallbackFaces;  // by "file#index"; null when unusable
    mutable std::unique_ptr<Glyph> box;
    const Glyph noGlyph{};

    ~Impl() {
        for (auto& [name, fallback] : fallbackFaces)
            if (fallback) FT_Done_Face(fallback);
        if (latin) FT_Done_Face(latin);
        if (face) FT_Done_Face(face);
    }

    // Loads the Latin face, if the family is installed, sized to this font's cell.
    void LoadLatinFace(const std::string& latinFamily, int height, int width) {
        std::string file;
        int index = 0;
        if (latinFamily.empty() || !FindFamily(latinFamily, bold, file, index)) return;
        if (OpenFace(file, index, &latin) != 0) {
            latin = nullptr;
            return;
        }
        if (!FT_IS_SCALABLE(latin)) {
            FT_Done_Face(latin);
            latin = nullptr;
            return;
        }
        latinEmboldened = bold && !(latin->style_flags & FT_STYLE_FLAG_BOLD);
        latinOblique = italic && !(latin->style_flags & FT_STYLE_FLAG_ITALIC);
        latinPixels = FitLatinFace(latin, height, width, metrics.ascent, latinOblique, latinEmboldened);
    }

    const Glyph& GetGlyph(uint32_t codePoint) const {
        auto it = glyphs.find(codePoint);
        if (it != glyphs.end()) return it->second;
        Glyph glyph = Rasterise(face, FT_Get_Char_Index(face, codePoint), metrics.ascent, italic, emboldened);
        return glyphs.emplace(codePoint, std::move(glyph)).first->second;
    }

    // The fallback face for a character this face lacks, loaded once per file at this font's size.
    FT_Face FallbackFace(uint32_t codePoint) const {
        const FaceFile file = FallbackFile(codePoint, bold, italic);
        if (file.file.empty()) return nullptr;
        const std::string name = file.file + "#" + std::to_string(file.index);
        auto it = fallbackFaces.find(name);
        if (it != fallbackFaces.end()) return it->second;
        FT_Face loaded = nullptr;
        if (OpenFace(file.file, file.index, &loaded) != 0) loaded = nullptr;
        if (loaded && (!FT_IS_SCALABLE(loaded) || FT_Set_Char_Size(loaded, emX, emY, 72, 72) != 0)) {
            FT_Done_Face(loaded);
            loaded = nullptr;
        }
        return fallbackFaces.emplace(name, loaded).first->second;
    }

    const Glyph& Utf8Glyph(uint32_t codePoint) const {
        auto it = utf8Glyphs.find(codePoint);
        if (it != utf8Glyphs.end()) return *it->second;
        const Glyph* glyph = &noGlyph;
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
            glyph = &noGlyph;  // control characters take no room
        } else if (latin && DrawnByLatinFace(codePoint) && FT_Get_Char_Index(latin, codePoint) != 0) {
            glyph = &latinGlyphs
                         .emplace(codePoint, Rasterise(latin, FT_Get_Char_Index(latin, codePoint), metrics.ascent,
                                                       latinOblique, latinEmboldened))
                         .first->second;
        } else if (FT_Get_Char_Index(face, codePoint) != 0) {
            glyph = &GetGlyph(codePoint);
        } else if (FT_Face fallback = FallbackFace(codePoint);
                   fallback && FT_Get_Char_Index(fallback, codePoint) != 0) {
            const bool embolden = bold && !(fallback->style_flags & FT_STYLE_FLAG_BOLD);
            const bool oblique = italic && !(fallback->style_flags & FT_STYLE_FLAG_ITALIC);
            glyph = &fallbackGlyphs
                         .emplace(codePoint, Rasterise(fallback, FT_Get_Char_Index(fallback, codePoint),
                                                       metrics.ascent, oblique, embolden))
                         .first->second;
        } else {
            if (!box) box = std::make_unique<Glyph>(BoxGlyph(metrics));
            glyph = box.get();
        }
        utf8Glyphs.emplace(codePoint, glyph);
        return *glyph;
    }

    // Calls place(glyph, penX) for each character of the line in turn; returns the line's width.
    template <class Place>
    int LayOut(std::string_view utf8, Place&& place) const {
        int pen = 0;
        const Glyph* previous = nullptr;
        while (!utf8.empty()) {
            size_t length = 1;
            const uint32_t codePoint = DecodeUtf8(utf8, &length);
            utf8.remove_prefix(length);
            const Glyph& glyph = Utf8Glyph(codePoint);
            if (previous && previous->face && previous->face == glyph.face && previous->index && glyph.index &&
                FT_HAS_KERNING(glyph.face)) {
                // Unfitted and rounded: grid-fitting drops the pairs closed by under a pixel.
                FT_Vector kern{};
                if (FT_Get_Kerning(glyph.face, previous->index, glyph.index, FT_KERNING_UNFITTED, &kern) == 0)
                    pen += static_cast<int>((kern.x + 32) >> 6);
            }
            place(glyph, pen);
            pen += glyph.advance;
            previous = &glyph;
        }
        return std::max(0, pen);
    }
};

Font::Font() = default;
Font::~Font() = default;

// What Create found, kept until the face is first wanted when the data streams in.
struct Font::Request {
    std::string file;
    int index = 0;
    const SmallFaceRule* small = nullptr;
    int height = 0, width = 0, weight = 0;
    bool bold = false, italic = false, underline = false, strikeout = false;
    std::string latinFamily;  // the Latin face set when the font was made
};

bool Font::Create(const char* faceName, int height, int width, int weight, bool italic, bool underline,
                  bool strikeout) {
    Delete();
    FT_Library library = Library();
    if (!library) return false;
    auto request = std::make_unique<Request>();
    height = std::abs(height);
    if (height == 0) height = 16;
    width = std::abs(width);
    if (width == 0) width = (height + 1) / 2;
    request->bold = weight >= 600;

    const std::string family = ResolveFamily(faceName);
    // The small face when it is installed; else the Kai face draws the small cell too.
    request->small = SmallFaceRuleFor(family, height);
    if (request->small && !FindFamily(request->small->family, request->bold, request->file, request->index))
        request->small = nullptr;
    if (!request->small && !FindFace(family, request->bold, request->file, request->index)) return false;
    request->height = height;
    request->width = width;
    request->weight = weight;
    request->italic = italic;
    request->underline = underline;
    request->strikeout = strikeout;
    request->latinFamily = LatinFace();
    // The page's fonts arrive after the logo's first picture: their files are read when the font
    // is first measured or drawn, not when a view makes it at start-up.
    if (DataStreamsIn()) {
        this->request = std::move(request);
        return true;
    }
    impl = Load(*request);
    return impl != nullptr;
}

std::unique_ptr<Font::Impl> Font::Load(const Request& request) {
    auto impl = std::make_unique<Impl>();
    if (OpenFace(request.file, request.index, &impl->face) != 0) return nullptr;
    const SmallFaceRule* small = request.small;
    const int height = request.height, width = request.width;
    FT_Face face = impl->face;
    // The requested height is the whole cell (ascent + descent), as the system's fonts are sized;
    // a two-byte character is drawn in a cell two widths wide.
    int unitsHigh = face->ascender - face->descender;
    if (!FT_IS_SCALABLE(face) || unitsHigh <= 0) unitsHigh = face->units_per_EM ? face->units_per_EM : 1;
    long emY = static_cast<long>(height) * 64 * face->units_per_EM / unitsHigh;
    long emX = emY * 2 * width / height;
    if (small) {
        // Square, at the size of the face's own bitmaps, which FreeType then draws instead of the
        // outlines; the baseline is the bitmaps' own.
        emX = emY = 64L * small->pixelsPerEm;
        FT_Set_Char_Size(face, emX, emY, 72, 72);
        impl->emX = emX;
        impl->emY = emY;
    } else if (FT_IS_SCALABLE(face)) {
        FT_Set_Char_Size(face, emX, emY, 72, 72);
        impl->emX = emX;
        impl->emY = emY;
    } else {
        FT_Set_Pixel_Sizes(face, 2 * width, height);
    }
    impl->metrics.height = height;
    impl->metrics.ascent = static_cast<int>((static_cast<long>(face->ascender) * height + unitsHigh / 2) / unitsHigh);
    if (small) impl->metrics.ascent = SmallFaceAscent(face, height);
    impl->metrics.descent = height - impl->metrics.ascent;
    impl->metrics.maxCharWidth = width;
    impl->metrics.aveCharWidth = width;
    impl->metrics.weight = request.weight;
    impl->emboldened = request.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    impl->italic = request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    impl->underline = request.underline;
    impl->strikeout = request.strikeout;
    impl->family = face->family_name ? face->family_name : "";
    impl->bold = request.bold;
    if (impl->emY == 0) {  // a bitmap face: fallback faces take its pixel size
        impl->emX = 2L * width * 64;
        impl->emY = 64L * height;
    }
    impl->LoadLatinFace(request.latinFamily, height, width);
    return impl;
}

const Font::Impl* Font::Ready() const {
    if (request) {
        impl = Load(*request);
        request.reset();
    }
    return impl.get();
}

void Font::Delete() {
    impl.reset();
    request.reset();
}

bool Font::IsCreated() const { return impl != nullptr || request != nullptr; }

TextMetrics Font::GetTextMetrics() const {
    const Impl* impl = Ready();
    return impl ? impl->metrics : TextMetrics{};
}

std::string Font::GetFamily() const {
    const Impl* impl = Ready();
    return impl ? impl->family : std::string();
}

int Font::LineWidth(size_t len) const {
    const Impl* impl = Ready();
    return impl ? static_cast<int>(len) * impl->metrics.maxCharWidth : 0;
}

void Font::RenderLine(const char* big5, size_t len, MonoBitmap& out) const {
    const Impl* impl = Ready();
    out.width = LineWidth(len);
    out.height = impl ? impl->metrics.height : 0;
    out.bits.assign(static_cast<size_t>(out.width) * out.height, 0);
    DrawLine(big5, len, 0, 0, out);
}

void Font::DrawLine(const char* big5, size_t len, int x, int y, MonoBitmap& into) const {
    const Impl* impl = Ready();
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
        Blit(glyph, penX, y, into);
    }
    int lineWidth = static_cast<int>(len) * m.maxCharWidth;
    auto rule = [&](int row) {
        for (int px = 0; px < lineWidth; ++px) plot(x + px, y + row);
    };
    if (impl->underline) rule(std::min(m.height - 1, m.ascent + 1));
    if (impl->strikeout) rule(m.ascent - m.ascent / 3);
}

int Font::Utf8Width(std::string_view utf8) const {
    const Impl* impl = Ready();
    if (!impl) return 0;
    return impl->LayOut(utf8, [](const Glyph&, int) {});
}

void Font::RenderUtf8(std::string_view utf8, MonoBitmap& out) const {
    const Impl* impl = Ready();
    out.width = Utf8Width(utf8);
    out.height = impl ? impl->metrics.height : 0;
    out.bits.assign(static_cast<size_t>(out.width) * out.height, 0);
    DrawUtf8(utf8, 0, 0, out);
}

void Font::DrawUtf8(std::string_view utf8, int x, int y, MonoBitmap& into) const {
    const Impl* impl = Ready();
    if (!impl || utf8.empty()) return;
    const int lineWidth = impl->LayOut(utf8, [&](const Glyph& glyph, int pen) { Blit(glyph, x + pen, y, into); });
    const TextMetrics& m = impl->metrics;
    auto rule = [&](int row) {
        const int py = y + row;
        if (py < 0 || py >= into.height) return;
        for (int px = std::max(0, x); px < std::min(into.width, x + lineWidth); ++px)
            into.bits[static_cast<size_t>(py) * into.width + px] = 1;
    };
    if (impl->underline) rule(std::min(m.height - 1, m.ascent + 1));
    if (impl->strikeout) rule(m.ascent - m.ascent / 3);
}

std::string Font::FamilyFor(uint32_t codePoint) const {
    const Impl* impl = Ready();
    if (!impl) return {};
    const Glyph& glyph = impl->Utf8Glyph(codePoint);
    return glyph.face && glyph.face->family_name ? glyph.face->family_name : std::string();
}

std::string Font::GetLatinFamily() const {
    const Impl* impl = Ready();
    return impl && impl->latin && impl->latin->family_name ? impl->latin->family_name : std::string();
}

int Font::GetLatinPixelSize() const {
    const Impl* impl = Ready();
    return impl && impl->latin ? impl->latinPixels : 0;
}

void SetLatinFace(std::string_view family) {
    std::lock_guard<std::mutex> lock(latinFaceMutex);
    LatinFaceSetting() = std::string(family);
}

std::string LatinFace() {
    std::lock_guard<std::mutex> lock(latinFaceMutex);
    return LatinFaceSetting();
}

Font& DefaultFont() {
    static Font font;
    static std::string madeWithLatin;
    // Made again when the Latin face has changed since, so that it follows the setting too.
    if (!font.IsCreated() || madeWithLatin != LatinFace()) {
        madeWithLatin = LatinFace();
        font.Create("標楷體", 16, 8, 400);
    }
    return font;
}

}  // namespace qel::platform
