#include "game/shell/ShownText.h"

#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Font.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"

bool ShowText(QelOffScreenBuffer& osb, const QelGuider& sprite, std::string_view utf8, const unsigned char* colour,
              const unsigned char* mask, qel::platform::Font* font, lang::Script script, long boxWidthPx) {
    const bool shown = script == lang::Script::ChineseCells
                           ? osb.SetText(sprite, qel::platform::Utf8ToBig5(std::string(utf8)).c_str(), colour, mask, font)
                           : osb.SetTextUtf8(sprite, utf8, colour, mask, font);
    if (shown) osb.SetTextBox(sprite, boxWidthPx, 0);
    return shown;
}

std::vector<std::string> BreakShownLines(std::string_view utf8, lang::Script script, long boxWidthPx,
                                         long chineseBytesPerLine, const qel::platform::Font& font) {
    if (script == lang::Script::SpacedWords)
        return qel::util::BreakWords(utf8, boxWidthPx,
                                     [&font](std::string_view line) { return long{font.Utf8Width(line)}; });
    std::vector<std::string> lines =
        qel::util::BreakLines(qel::platform::Utf8ToBig5(std::string(utf8)), chineseBytesPerLine);
    for (std::string& line : lines) line = qel::platform::Big5ToUtf8(line);
    return lines;
}
