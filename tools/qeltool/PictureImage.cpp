/*
 * Converts pictures to RGBA and back by treating each pixel as a little-endian integer of 1 to 4
 * bytes. Going out, the value is split into colours and a pixel equal to the mask gets alpha 0,
 * while the entry records what RGBA cannot hold: type, exact mask and spare bits. Coming back, the
 * entry is checked in full before the picture is reset, then each pixel is packed again or
 * replaced by the mask bytes. The two directions must stay exact inverses, or a rebuilt picture
 * would differ from its source. The hex helpers serve both mask values and raw name bytes.
 */
#include "tools/qeltool/PictureImage.h"

#include <cstdio>
#include <cstring>

namespace qeltool {

namespace {

struct TypeName {
    QelPicBlock::ColorType type;
    const char* name;
};
// One table serves both directions, so a name written to a manifest can be read back. Renaming an
// entry makes existing manifests unreadable.
constexpr TypeName TypeNames[] = {
    {QelPicBlock::Color8, "Color8"},
    {QelPicBlock::Color16, "Color16"},
    {QelPicBlock::Color24, "Color24"},
    {QelPicBlock::Color32, "Color32"},
};

const char* NameOfType(QelPicBlock::ColorType type)
{
    for (const auto& t : TypeNames)
        if (t.type == type)
            return t.name;
    // A type outside the table gets a name that TypeOfName refuses.
    return "?";
}

bool TypeOfName(const std::string& name, QelPicBlock::ColorType& type)
{
    for (const auto& t : TypeNames)
        if (name == t.name) {
            type = t.type;
            return true;
        }
    return false;
}

unsigned BytesOf(QelPicBlock::ColorType type)
{
    return unsigned(type);  // the four types are 1 to 4 bytes a pixel
}

// A pixel's bytes as one little-endian value.
uint32_t ValueAt(const unsigned char* p, unsigned bytes)
{
    // The first byte is the lowest: bytes 1f 7c give 0x7c1f, whatever the host's byte order.
    uint32_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void StoreValue(unsigned char* p, unsigned bytes, uint32_t v)
{
    for (unsigned i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The bits of a pixel no colour uses.
uint32_t SpareBits(QelPicBlock::ColorType type)
{
    // Zero for Color8 and Color24, which makes DescribePicture skip its scan and RgbaToPicture
    // refuse any non-zero "spare".
    return type == QelPicBlock::Color16 ? 0x8000u : type == QelPicBlock::Color32 ? 0xFF000000u : 0;
}

std::string HexValue(uint32_t v, unsigned bytes)
{
    char text[16];
    // Padded to the full pixel width: 0x1f in a two-byte type becomes "0x001f". The longest
    // result, ten characters for four bytes, fits the buffer.
    std::snprintf(text, sizeof text, "0x%0*x", int(bytes * 2), v);
    return text;
}

bool ParseHexValue(const std::string& text, unsigned bytes, uint32_t& value)
{
    // Needs the prefix and at least one digit, and at most two digits a byte, so the shifts below
    // cannot overflow. For two bytes "0x1f" gives 31 and "0x12345" is refused. On a bad digit
    // value is left partly built.
    if (text.size() < 3 || text.size() > 2 + 2 * bytes || text[0] != '0' ||
        (text[1] != 'x' && text[1] != 'X'))
        return false;
    value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        value = value << 4 | d;
    }
    return true;
}

uint8_t Widen5(unsigned v)
{
    // Repeats the top bits in the low ones so the range is filled: 31 becomes 255 and 16 becomes
    // 132. The upper five bits are untouched, so ValueOf gets v back with a shift by 3.
    return static_cast<uint8_t>(v << 3 | v >> 2);
}

// The colour of a stored pixel value, as red, green, blue.
void ColourOf(QelPicBlock::ColorType type, uint32_t v, uint8_t* rgb)
{
    switch (type) {
    case QelPicBlock::Color8: rgb[0] = rgb[1] = rgb[2] = uint8_t(v); break;
    case QelPicBlock::Color16:
        rgb[0] = Widen5(v >> 10 & 31);
        rgb[1] = Widen5(v >> 5 & 31);
        rgb[2] = Widen5(v & 31);
        break;
    // Color24 and Color32 share this layout; the fourth byte of a Color32 pixel is dropped here
    // and travels as "spare" instead.
    default:
        rgb[0] = uint8_t(v >> 16);
        rgb[1] = uint8_t(v >> 8);
        rgb[2] = uint8_t(v);
        break;
    }
}

uint32_t ValueOf(QelPicBlock::ColorType type, const uint8_t* rgb)
{
    switch (type) {
    case QelPicBlock::Color8:
        // Equal channels are returned as they are, so an index written out as grey comes back
        // exactly. The grey conversion is used only for an image that holds real colours.
        return rgb[0] == rgb[1] && rgb[1] == rgb[2]
                   ? rgb[0]
                   : QelPicBlock::ColorToGray(rgb[0], rgb[1], rgb[2]);
    case QelPicBlock::Color16:
        // Red 255, green 0, blue 255 packs to 0x7c1f. Bit 15 stays clear, which lets the caller OR
        // the spare bits in.
        return uint32_t(rgb[0] >> 3) << 10 | uint32_t(rgb[1] >> 3) << 5 | uint32_t(rgb[2] >> 3);
    default: return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    }
}

bool Fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Both bounds are inclusive, and out is written only on success.
bool GetInt(const JsonValue& entry, const char* key, int64_t lo, int64_t hi, int64_t& out,
            std::string* error)
{
    const JsonValue* v = entry.Find(key);
    if (!v || !v->IsNumber())
        return Fail(error, std::string("\"") + key + "\" is missing or not a number");
    if (v->GetNumber() < lo || v->GetNumber() > hi)
        return Fail(error, std::string("\"") + key + "\" is out of range");
    out = v->GetNumber();
    return true;
}

}  // namespace

qel::platform::RgbaImage PictureToRgba(const QelPicBlock& picture)
{
    qel::platform::RgbaImage image;
    image.width = int(picture.GetWidth());
    image.height = int(picture.GetHeight());
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
    const auto type = picture.GetType();
    const unsigned bytes = BytesOf(type);
    const unsigned char* mask = picture.GetMask();
    const unsigned char* in = picture.GetDataPtr();
    // A picture without pixel data yields an image of its size with all pixels zero, that is,
    // transparent black.
    if (!in)
        return image;
    uint8_t* out = image.pixels.data();
    const size_t count = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < count; ++i, in += bytes, out += 4) {
        ColourOf(type, ValueAt(in, bytes), out);
        // Compares raw bytes, spare bits included: with mask 0x7c1f a pixel 0xfc1f has the same
        // colour but stays opaque. DescribePicture uses the same test, so both agree on which
        // pixels are masked.
        out[3] = mask && std::memcmp(in, mask, bytes) == 0 ? 0 : 255;
    }
    return image;
}

JsonValue DescribePicture(const QelPicBlock& picture, std::string* warning)
{
    const auto type = picture.GetType();
    const unsigned bytes = BytesOf(type);
    JsonValue entry = JsonValue::Object();
    entry.Set("type", JsonValue::String(NameOfType(type)));
    entry.Set("width", JsonValue::Number(picture.GetWidth()));
    entry.Set("height", JsonValue::Number(picture.GetHeight()));
    entry.Set("mask", JsonValue::String(HexValue(ValueAt(picture.GetMask(), bytes), bytes)));

    const uint32_t spareMask = SpareBits(type);
    const unsigned char* in = picture.GetDataPtr();
    const size_t count = size_t(picture.GetWidth()) * size_t(picture.GetHeight());
    if (spareMask && in && count > 0) {
        const unsigned char* mask = picture.GetMask();
        // The first unmasked pixel sets the recorded value and later ones are compared with it.
        // Color16 pixels 0x8001 and 0x8002 give spare 0x8000; a further 0x0003 triggers the
        // warning but leaves that value. When it is zero no key is written.
        bool first = true, uniform = true;
        uint32_t spare = 0;
        for (size_t i = 0; i < count; ++i, in += bytes) {
            // Masked pixels come back as the exact mask bytes, spare bits included.
            if (std::memcmp(in, mask, bytes) == 0)
                continue;
            const uint32_t s = ValueAt(in, bytes) & spareMask;
            if (first)
                spare = s, first = false;
            else if (s != spare)
                uniform = false;
        }
        if (spare)
            entry.Set("spare", JsonValue::String(HexValue(spare, bytes)));
        if (!uniform && warning)
            *warning = "the unused pixel bits differ between pixels and are not kept";
    }
    return entry;
}

bool RgbaToPicture(const qel::platform::RgbaImage& image, const JsonValue& entry,
                   QelPicBlock& picture, std::string* error)
{
    const JsonValue* typeValue = entry.Find("type");
    QelPicBlock::ColorType type;
    if (!typeValue || !typeValue->IsString() || !TypeOfName(typeValue->GetString(), type))
        return Fail(error, "\"type\" must be Color8, Color16, Color24 or Color32");
    const unsigned bytes = BytesOf(type);
    int64_t width, height;
    if (!GetInt(entry, "width", 0, QelPicBlock::MaxStoredSide, width, error) ||
        !GetInt(entry, "height", 0, QelPicBlock::MaxStoredSide, height, error))
        return false;
    const JsonValue* maskValue = entry.Find("mask");
    uint32_t mask;
    if (!maskValue || !maskValue->IsString() || !ParseHexValue(maskValue->GetString(), bytes, mask))
        return Fail(error, "\"mask\" must be a hex value of " + std::to_string(bytes) + " bytes");
    uint32_t spare = 0;
    // An absent key means zero. Bits outside the spare ones are refused because they would be ORed
    // into each opaque pixel and change its colour.
    if (const JsonValue* spareValue = entry.Find("spare")) {
        if (!spareValue->IsString() || !ParseHexValue(spareValue->GetString(), bytes, spare) ||
            (spare & ~SpareBits(type)) != 0)
            return Fail(error, "\"spare\" must hold only the type's unused bits");
    }
    // An empty picture has no image file; any other needs one of exactly its size.
    if (width * height > 0 && (image.width != width || image.height != height))
        return Fail(error, "the image is " + std::to_string(image.width) + " x " +
                               std::to_string(image.height) + ", the manifest says " +
                               std::to_string(width) + " x " + std::to_string(height));

    picture.Reset(type, long(width), long(height));
    // Reset's outcome is read back from the picture: the size must match, and a picture with
    // pixels must have a buffer.
    if (picture.GetWidth() != width || picture.GetHeight() != height ||
        (width * height > 0 && !picture.GetDataPtr()))
        return Fail(error, "out of memory for the picture");
    // Four bytes fit the widest type; narrower types fill and use only the first ones.
    unsigned char maskBytes[4];
    StoreValue(maskBytes, bytes, mask);
    picture.SetMask(maskBytes);

    const uint8_t* in = image.pixels.data();
    unsigned char* out = picture.GetDataPtr();
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i, in += 4, out += bytes) {
        // The colour under a transparent pixel is ignored, and the mask bytes are copied without
        // adding spare, since the mask already carries its own spare bits.
        if (in[3] < 128)
            std::memcpy(out, maskBytes, bytes);
        else
            StoreValue(out, bytes, ValueOf(type, in) | spare);
    }
    return true;
}

std::string HexBytes(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned loop variable keeps bytes from 0x80 up from becoming negative indexes: a4 40
    // gives "a440".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool ParseHexBytes(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2)
        return false;
    // Collected separately so that bytes is unchanged when a later digit pair is bad.
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        uint32_t v;
        if (!ParseHexValue("0x" + hex.substr(i, 2), 1, v))
            return false;
        out += char(v);
    }
    bytes = std::move(out);
    return true;
}

}  // namespace qeltool
