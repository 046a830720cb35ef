// Text sprites: a sprite gets a picture of its own and a line of text is rendered into it. Each
// text sprite remembers what it shows and the box it was placed in, for the text audit.

#include <algorithm>
#include <cstdio>

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/DeviceContext.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextAudit.h"
#include "qel/platform/TextCodec.h"

namespace {
// Stands in for both the text and the mask colour when a caller passes none.
constexpr unsigned char kDefaultColour[4] = {0xFF, 0xFF, 0xFF, 0xFF};

// A JSON string of valid UTF-8: quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        // Plain char may be signed, and then a UTF-8 byte such as 0xC3 would be negative and pass
        // the test below 0x20. The cast keeps multi-byte characters out of the escape branch.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A box side of 0 means no limit is known, so it is written as null and not as a size.
void AppendNumberOrNull(std::string& out, long value) { out += value > 0 ? std::to_string(value) : "null"; }
}  // namespace

// Gives the sprite a new picture on the first call and returns the same one afterwards, with the
// type as the marker. Without the swap, text would be drawn into a picture that other sprites may
// also show. The result can be null, so callers test it.
QelPicBlock* QelOffScreenBuffer::OwnPicture(QelSprite* sprite) {
    if (sprite->type != QelSprite::OwnsPicture) {
        QelGuider picture = CreateNewPic();
        ChangePicBlock(HandleOf(sprite), picture);
        sprite->type = QelSprite::OwnsPicture;
    }
    return sprite->pic;
}

void QelOffScreenBuffer::RenderText(QelSprite* sprite, const char* text, const unsigned char* colour,
                                    const unsigned char* maskColour, qel::platform::Font* font) {
    // The first text swaps the sprite's picture for one of its own, and that swap already keeps
    // the old picture's area; a later text changes the own picture's size in place, so the old
    // text area is kept here for the redraw to clear.
    const bool ownedBefore = sprite->type == QelSprite::OwnsPicture;
    // OwnPicture changes the type, so ownedBefore has to be read before this call.
    QelPicBlock* picture = OwnPicture(sprite);
    if (!picture) return;
    if (ownedBefore) sprite->KeepLastRect();
    // Noted once with the old size and again after the text has set the new one, so that both
    // areas are covered when the line grows or shrinks.
    NoteSprite(sprite);
    qel::platform::DeviceContext dc;
    dc.SelectFont(font);
    // SetText receives only the text colour, so the mask has to be in the picture beforehand.
    picture->SetMask(maskColour ? maskColour : kDefaultColour);
    picture->SetText(&dc, QelString(text ? text : ""), colour ? colour : kDefaultColour);
    NoteSprite(sprite);
    NoteText(sprite, text ? text : "", true);
}

// Stores the bytes as given, with their encoding, and leaves conversion to the readers. The box
// fields are left alone, so a box set earlier survives a change of text.
void QelOffScreenBuffer::NoteText(const QelSprite* sprite, std::string_view text, bool big5) {
    TextRecord& record = textRecords[sprite->id];
    record.text.assign(text);
    record.big5 = big5;
    record.shown = true;
}

// Follows the same steps as RenderText, but draws the line into a bitmap through the font itself
// instead of a device context. Returns false for an unknown sprite or when there is no picture to
// draw into.
bool QelOffScreenBuffer::SetTextUtf8(const QelGuider& sprite, std::string_view utf8, const unsigned char* colour,
                                     const unsigned char* maskColour, qel::platform::Font* font) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    const bool ownedBefore = s->type == QelSprite::OwnsPicture;
    QelPicBlock* picture = OwnPicture(s);
    if (!picture) return false;
    if (ownedBefore) s->KeepLastRect();
    NoteSprite(s);
    // The validated copy is both drawn and recorded, because AppendJsonString passes bytes from
    // 0x80 up through unchecked.
    const std::string text = qel::platform::ValidUtf8(utf8);
    const qel::platform::Font& face = font ? *font : qel::platform::DefaultFont();
    qel::platform::MonoBitmap line;
    face.RenderUtf8(text, line);
    picture->SetMask(maskColour ? maskColour : kDefaultColour);
    picture->SetText(line, colour ? colour : kDefaultColour);
    NoteSprite(s);
    NoteText(s, text, false);
    return true;
}

// Needs no text yet, since the record is created on demand. Negative sizes become 0, so a width of
// -5 is reported as null.
bool QelOffScreenBuffer::SetTextBox(const QelGuider& sprite, long widthPx, long heightPx) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    TextRecord& record = textRecords[s->id];
    record.boxWidth = std::max(0L, widthPx);
    record.boxHeight = std::max(0L, heightPx);
    return true;
}

// An empty result can mean an unknown sprite, no text shown, or a text that is itself empty.
std::string QelOffScreenBuffer::GetTextUtf8(const QelGuider& sprite) const {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return {};
    auto it = textRecords.find(s->id);
    if (it == textRecords.end() || !it->second.shown) return {};
    return it->second.big5 ? qel::platform::Big5ToUtf8(it->second.text) : it->second.text;
}

std::vector<QelOffScreenBuffer::ShownText> QelOffScreenBuffer::ShownTexts() const {
    std::vector<ShownText> shown;
    const QelRect& view = MainBuf()->visibleRect;
    // The rectangle's right and bottom edges are inclusive: 0 to 799 is 800 pixels wide.
    const long frameWidth = view.right - view.left + 1, frameHeight = view.bottom - view.top + 1;
    for (const auto& buffer : buffers) {
        const bool isMain = buffer.get() == MainBuf();
        // Any buffer but the main one is seen through the sprite that holds it, so its texts count
        // only while that sprite exists and is shown.
        if (!isMain) {
            const QelSprite* holder = SpriteOf(buffer->sprite);
            if (!holder || !holder->Show) continue;
        }
        const Point<long> origin = BufferOrigin(buffer.get());
        for (const auto& sprite : buffer->sprites) {
            const QelSprite& s = *sprite;
            auto it = textRecords.find(s.id);
            if (it == textRecords.end() || !it->second.shown || !s.Show || !s.pic) continue;
            const long width = s.GetWidth(), height = s.GetHeight();
            if (width <= 0 || height <= 0) continue;
            // Converts buffer coordinates to frame coordinates: origin 100, sprite x 20 and view
            // left 50 give 70.
            const long x = origin.x + s.x - view.left, y = origin.y + s.y - view.top;
            // Partly visible texts stay in the list with their full size. At width 40, x = -30 is
            // kept, while x = -40 is dropped.
            if (x + width <= 0 || y + height <= 0 || x >= frameWidth || y >= frameHeight) continue;
            const TextRecord& record = it->second;
            shown.push_back(ShownText{record.big5 ? qel::platform::Big5ToUtf8(record.text) : record.text, x, y,
                                      width, height, record.boxWidth, record.boxHeight});
        }
    }
    return shown;
}

// Writes one JSON object per line, not an array; with no text shown the result is empty.
std::string QelOffScreenBuffer::ShownTextsJson() const {
    std::string out;
    for (const ShownText& text : ShownTexts()) {
        out += "{\"text\":";
        AppendJsonString(out, text.utf8);
        out += ",\"x\":" + std::to_string(text.x) + ",\"y\":" + std::to_string(text.y);
        out += ",\"width\":" + std::to_string(text.width) + ",\"height\":" + std::to_string(text.height);
        out += ",\"boxWidth\":";
        AppendNumberOrNull(out, text.boxWidth);
        out += ",\"boxHeight\":";
        AppendNumberOrNull(out, text.boxHeight);
        out += text.Overflows() ? ",\"overflow\":true}\n" : ",\"overflow\":false}\n";
    }
    return out;
}

void QelOffScreenBuffer::RegisterTextAudit() {
    // The lambda captures nothing and gets the buffer back as its owner argument. Texts are
    // collected at each call, so the buffer must stay alive as long as the source can be called.
    qel::platform::SetTextAuditSource(this, [](const void* owner) {
        return static_cast<const QelOffScreenBuffer*>(owner)->ShownTextsJson();
    });
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text) {
    return SetText(sprite, text, kDefaultColour, kDefaultColour, nullptr);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour) {
    return SetText(sprite, text, colour, kDefaultColour, nullptr);
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const unsigned char* maskColour) {
    return SetText(sprite, text, colour, maskColour, nullptr);
}

// A bare nullptr as fourth argument is ambiguous between this overload and the mask colour one; it
// needs a typed pointer.
bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 qel::platform::Font* font) {
    return SetText(sprite, text, colour, kDefaultColour, font);
}

// The shorter overloads end here. True means the sprite was found, even if RenderText returned
// early for want of a picture.
bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const unsigned char* maskColour, qel::platform::Font* font) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    RenderText(s, text, colour, maskColour, font);
    return true;
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const char* text, const unsigned char* colour,
                                 const char* faceName, long height, long width, long weight, bool italic,
                                 bool underline, bool strikeout) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    // The font lives only for this call, so it must be used up by the time RenderText returns.
    qel::platform::Font font;
    font.Create(faceName, static_cast<int>(height), static_cast<int>(width), static_cast<int>(weight), italic,
                underline, strikeout);
    RenderText(s, text, colour, kDefaultColour, &font);
    return true;
}

bool QelOffScreenBuffer::SetText(const QelGuider& sprite, const QelGuider& otherSprite) {
    QelSprite* s = SpriteOf(sprite);
    if (!s) return false;
    QelSprite* other = SpriteOf(otherSprite);
    QelPicBlock* picture = OwnPicture(s);
    // Only an unknown target gives false; a missing source, or the sprite itself as source,
    // changes no text and still returns true.
    if (!picture || !other || other == s) return true;
    NoteSprite(s);
    if (other->pic && other->pic->GetWidth() > 0 && other->pic->GetHeight() > 0) {
        *picture = *other->pic;
    } else {
        picture->Reset(0, 0);
    }
    NoteSprite(s);
    // The copy shows the other sprite's text, if it shows one.
    auto from = textRecords.find(other->id);
    if (from != textRecords.end() && from->second.shown) {
        NoteText(s, from->second.text, from->second.big5);
    } else if (auto own = textRecords.find(s->id); own != textRecords.end()) {
        // The record is kept for its box and only marked as not shown, so GetTextUtf8 and
        // ShownTexts pass over the old text.
        own->second.shown = false;
    }
    return true;
}
