#include "game/shell/HelpPage.h"

#include <string>

#include "game/content/HintLines.h"
#include "game/shell/Colour16.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/LineBreak.h"

namespace {

constexpr uint16_t kPaper = Rgb(246, 234, 206);
constexpr uint16_t kBorder = Rgb(110, 35, 30);

// Nearer than what any screen shows while it waits for the player.
constexpr long kPaperZ = 6000, kBorderZ = 5999, kTextZ = 5000;
constexpr long kBorderWidth = 2;
constexpr long kTextX = 78, kTitleY = 50, kFirstLineY = 84, kLineStep = 21, kCloseY = 414, kCloseRightMargin = 20;
constexpr long kGlyphByteWidth = 8;
constexpr long kLineBytes = (HelpPage::kWidth - 2 * (kTextX - HelpPage::kX)) / kGlyphByteWidth;

}  // namespace

void HelpPage::Show(QelOffScreenBuffer& onto, qel::platform::Font& textFont, std::span<const char* const> lines) {
    Hide();
    buffer = &onto;
    font = &textFont;
    AddFilled(kX, kY, kWidth, kHeight, kPaper, kPaperZ);
    AddFilled(kX, kY, kWidth, kBorderWidth, kBorder, kBorderZ);
    AddFilled(kX, kY + kHeight - kBorderWidth, kWidth, kBorderWidth, kBorder, kBorderZ);
    AddFilled(kX, kY, kBorderWidth, kHeight, kBorder, kBorderZ);
    AddFilled(kX + kWidth - kBorderWidth, kY, kBorderWidth, kHeight, kBorder, kBorderZ);

    const std::string title = qel::platform::Utf8ToBig5(content::kHelpTitle);
    AddText(title.c_str(), kX + (kWidth - static_cast<long>(title.size()) * kGlyphByteWidth) / 2, kTitleY, kTitleInk);
    long y = kFirstLineY;
    for (const char* text : lines)
        for (const std::string& row : qel::util::BreakLines(qel::platform::Utf8ToBig5(text), kLineBytes)) {
            AddText(row.c_str(), kTextX, y, kLineInk);
            y += kLineStep;
        }
    const std::string close = qel::platform::Utf8ToBig5(content::kHelpClose);
    AddText(close.c_str(), kX + kWidth - kCloseRightMargin - static_cast<long>(close.size()) * kGlyphByteWidth, kCloseY,
            kTitleInk);
}

void HelpPage::Hide() {
    if (!buffer) return;
    for (QelGuider& sprite : texts) buffer->RemoveSprite(sprite);
    for (QelGuider& sprite : sprites) buffer->RemoveSprite(sprite);
    for (QelGuider& pic : pics) buffer->RemovePic(pic);
    texts.clear();
    sprites.clear();
    pics.clear();
    buffer = nullptr;
    font = nullptr;
}

void HelpPage::AddText(const char* big5, long x, long y, uint16_t colour) {
    QelGuider sprite = buffer->CreateSprite(QelGuider(), kTextZ);
    buffer->SetMask(sprite, true);
    buffer->SetText(sprite, big5, PixelBytes(colour).data(), font);
    buffer->MoveSprite(sprite, x, y);
    buffer->SetSpriteVisible(sprite, true);
    texts.push_back(sprite);
}

void HelpPage::AddFilled(long x, long y, long width, long height, uint16_t colour, long z) {
    QelGuider pic = buffer->CreatePic(QelGuider());
    QelPicBlock* block = buffer->GetPicBlockPtr(pic);
    const std::array<unsigned char, 2> fill = PixelBytes(colour);
    const unsigned char mask[2] = {static_cast<unsigned char>(~fill[0]), fill[1]};
    block->Reset(QelPicBlock::Color16, width, height, fill.data());
    block->SetMask(mask);
    QelGuider sprite = buffer->CreateSprite(pic, z);
    buffer->MoveSprite(sprite, x, y);
    buffer->SetSpriteVisible(sprite, true);
    pics.push_back(pic);
    sprites.push_back(sprite);
}
