#include "game/minigames/MiniGameView.h"

#include <array>
#include <string>
#include <vector>

#include "game/content/HelpLines.h"
#include "game/content/MiniGameLines.h"
#include "game/minigames/ResultChanges.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
#include "game/shell/ShownText.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/compositor/QelSprite.h"
#include "qel/platform/TextCodec.h"

namespace {

constexpr uint32_t kSharedPicGroup = 8;  // the pictures the games share
constexpr long kMessageZ = 10000, kDialogZ = 20000, kCountdownZ = 30000;
constexpr long kDialogX = 220, kDialogY = 180, kDialogW = 220;
constexpr long kMessageX = 260, kMessageY = 220;
// The message keeps the dialog's margin on its right too.
constexpr long kMessageBoxW = kDialogW - 2 * (kMessageX - kDialogX);
static_assert(kMessageBoxW == MiniGameView::kMessageBoxWidth);
// The click cue in the dialog box (220 x 100), left of its lower right corner ornament.
constexpr long kClickCueX = kDialogX + 176, kClickCueY = kDialogY + 72, kClickCueZ = kMessageZ - 1;
constexpr long kClickCueBoxW = 24;  // up to the ornament
constexpr std::array<unsigned char, 2> kClickCueColour = PixelBytes(Rgb(176, 24, 24));
// The line under the start prompt that F1 opens the help page, in a softer ink.
constexpr long kHelpTipX = kDialogX + 24, kHelpTipY = kDialogY + 68, kHelpTipBoxW = kDialogW - 2 * 24;
// Languages with spaces set the dialog in five rows of 16 pixels between its corner ornaments,
// centred: the message on the first two, the help tip on the next two, the cue at the end of the
// last, so that their longer words fit the same box.
constexpr long kSpacedMargin = 24, kSpacedLineBoxW = kDialogW - 2 * kSpacedMargin;
static_assert(kSpacedLineBoxW == MiniGameView::kSpacedLineBoxWidth);
constexpr long kSpacedRowY = kDialogY + 8, kSpacedRowStep = 16;
constexpr int32_t kSpacedMessageRow = 0, kSpacedHelpTipRow = 2;
constexpr std::array<unsigned char, 2> kHelpTipColour = PixelBytes(Rgb(120, 80, 56));
constexpr long kCountdownX = 305, kCountdownY = 450;
constexpr long kCountdownBoxW = 640 - 2 * kCountdownX;  // centred under the board
// Under the result animation (170, 150, 300 x 180), centred on the screen, in front of it.
constexpr long kChangesY = 350, kChangesZ = 4000, kScreenWidth = 640, kGlyphByteWidth = 8;
constexpr long kChangesBoxW = kScreenWidth - 2 * 20, kChangesRowStep = 18;
static_assert(kChangesBoxW == MiniGameView::kChangesBoxWidth);
constexpr std::array<unsigned char, 2> kChangesColour = PixelBytes(Rgb(255, 230, 150));  // a light gold
constexpr int32_t kCountdownTickFrom = 50;

}  // namespace

void MiniGameView::CreateFont() {
    font.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    textColour[0] = textColour[1] = 0;
}

void MiniGameView::DeleteFont() { font.Delete(); }

// Takes a copy, so a later change in the record is not seen until the next call. Without an
// integration both fields keep their earlier values.
void MiniGameView::ReadDaughter() {
    if (!integration) return;
    guardian = integration->daughter.attributes.guardian;
    luckLevel = integration->daughter.luckLevel;
}

QelGuider MiniGameView::CreateTextSprite(long z) {
    QelGuider sprite = pQOSB->CreateSprite(QelGuider(), z);
    pQOSB->SetMask(sprite, true);
    return sprite;
}

void MiniGameView::ShowSpacedLines(const std::array<QelGuider*, 2>& sprites, const std::string& utf8,
                                   const unsigned char* colour, int32_t firstRow) {
    std::vector<std::string> lines =
        BreakShownLines(utf8, lang::Current().script, kSpacedLineBoxW, kSpacedLineBoxW / kGlyphByteWidth, font);
    // What does not fit the two rows stays on the last one, where the text audit sees it overflow.
    while (lines.size() > sprites.size()) {
        lines[lines.size() - 2] += " " + lines.back();
        lines.pop_back();
    }
    for (size_t k = 0; k < sprites.size(); ++k) {
        QelGuider& sprite = *sprites[k];
        if (!sprite.IsValid()) sprite = CreateTextSprite(kMessageZ);
        if (k >= lines.size()) {
            pQOSB->SetSpriteVisible(sprite, false);
            continue;
        }
        ShowText(*pQOSB, sprite, lines[k], colour, nullptr, &font, lang::Current().script, kSpacedLineBoxW);
        const QelSprite* shown = pQOSB->GetSpritePtr(sprite);
        const long width = shown && shown->GetPicPtr() ? shown->GetPicPtr()->GetWidth() : 0;
        pQOSB->MoveSprite(sprite, kDialogX + (kDialogW - width) / 2,
                          kSpacedRowY + kSpacedRowStep * (firstRow + static_cast<long>(k)));
        pQOSB->SetSpriteVisible(sprite, true);
    }
}

void MiniGameView::ShowMessage(const std::string& utf8, bool waitsForClick) {
    integration->readAloud.Say(utf8);
    if (!dialogSprite.IsValid()) {
        dialogSprite = CreateGameSprite(kSharedPicGroup, qel::platform::Big5("共用_對話框"), kDialogX, kDialogY,
                                        kDialogZ, &dialogPic);
        pQOSB->SetMask(dialogSprite, true);
    }
    pQOSB->SetSpriteVisible(dialogSprite, true);
    const lang::Script script = lang::Current().script;
    if (script == lang::Script::ChineseCells) {
        if (!messageSprite.IsValid()) {
            messageSprite = CreateTextSprite(kMessageZ);
            pQOSB->MoveSprite(messageSprite, kMessageX, kMessageY);
        }
        ShowText(*pQOSB, messageSprite, utf8, textColour, nullptr, &font, script, kMessageBoxW);
        pQOSB->SetSpriteVisible(messageSprite, true);
    } else {
        ShowSpacedLines({&messageSprite, &messageMoreSprite}, utf8, textColour, kSpacedMessageRow);
    }
    if (!clickCueSprite.IsValid()) {
        clickCueSprite = CreateTextSprite(kClickCueZ);
        ShowText(*pQOSB, clickCueSprite, lang::Shown(content::kMiniGameClickCue), kClickCueColour.data(), nullptr,
                 &font, script, script == lang::Script::ChineseCells ? kClickCueBoxW : kSpacedLineBoxW);
        long x = kClickCueX;
        // Other languages end it where their lines end, on the dialog's last row.
        if (script != lang::Script::ChineseCells)
            if (const QelSprite* cue = pQOSB->GetSpritePtr(clickCueSprite); cue && cue->GetPicPtr())
                x = kDialogX + kDialogW - kSpacedMargin - cue->GetPicPtr()->GetWidth();
        pQOSB->MoveSprite(clickCueSprite, x, kClickCueY);
    }
    pQOSB->SetSpriteVisible(clickCueSprite, waitsForClick);
}

void MiniGameView::ShowStartPrompt() {
    ShowMessage(lang::Shown(content::kMiniGameStartPrompt), true);
    ShowTipLine(lang::Shown(content::kMiniGameHelpTip));
}

void MiniGameView::ShowTipLine(const std::string& utf8) {
    const lang::Script script = lang::Current().script;
    if (script != lang::Script::ChineseCells) {
        ShowSpacedLines({&helpTipSprite, &helpTipMoreSprite}, utf8, kHelpTipColour.data(), kSpacedHelpTipRow);
        return;
    }
    if (!helpTipSprite.IsValid()) {
        helpTipSprite = CreateTextSprite(kClickCueZ);
        pQOSB->MoveSprite(helpTipSprite, kHelpTipX, kHelpTipY);
    }
    ShowText(*pQOSB, helpTipSprite, utf8, kHelpTipColour.data(), nullptr, &font, script, kHelpTipBoxW);
    pQOSB->SetSpriteVisible(helpTipSprite, true);
}

bool MiniGameView::IsWaitingForClick() const {
    return clickCueSprite.IsValid() && pQOSB->IsSpriteVisible(clickCueSprite) == 1;
}

unsigned char MiniGameView::OnHelpKey(uint32_t key, int32_t, int32_t) {
    if (CloseHelpPage()) return 0;
    if (key != kHelpKey || !IsWaitingForClick()) return 1;
    ShowHelpPage(content::kMiniGameHelpLines);
    return 0;
}

void MiniGameView::HideMessage() {
    pQOSB->SetSpriteVisible(helpTipSprite, false);
    pQOSB->SetSpriteVisible(helpTipMoreSprite, false);
    pQOSB->SetSpriteVisible(clickCueSprite, false);
    pQOSB->SetSpriteVisible(messageSprite, false);
    pQOSB->SetSpriteVisible(messageMoreSprite, false);
    pQOSB->SetSpriteVisible(dialogSprite, false);
}

void MiniGameView::CreateCountdown(int32_t value) {
    countdownSprite = pQOSB->CreateSprite(QelGuider(), kCountdownZ);
    pQOSB->SetMask(countdownSprite, true);
    pQOSB->MoveSprite(countdownSprite, kCountdownX, kCountdownY);
    SetCountdown(value);
    pQOSB->SetSpriteVisible(countdownSprite, true);
}

void MiniGameView::SetCountdown(int32_t value) {
    // Digits, the same in every language.
    ShowText(*pQOSB, countdownSprite, std::to_string(value), textColour, nullptr, &font, lang::Current().script,
             kCountdownBoxW);
    // The countdown reads ticks: one tick of the clock a second through the last five seconds.
    if (value > 0 && value <= kCountdownTickFrom && value % 10 == 0) PlayEffect(SoundEffect::CountdownTick);
}

void MiniGameView::ShowChanges(const AttributeSheet& before, const AttributeSheet& after) {
    changesText = ResultChanges(before, after);
    integration->readAloud.Say(changesText);
    if (!changesSprite.IsValid()) {
        changesSprite = pQOSB->CreateSprite(QelGuider(), kChangesZ);
        pQOSB->SetMask(changesSprite, true);
    }
    const lang::Script script = lang::Current().script;
    if (script == lang::Script::ChineseCells) {
        ShowText(*pQOSB, changesSprite, changesText, kChangesColour.data(), nullptr, &font, script, kChangesBoxW);
        // Chinese is centred by its cells, as it always was.
        const long width = static_cast<long>(qel::platform::Utf8ToBig5(changesText).size()) * kGlyphByteWidth;
        pQOSB->MoveSprite(changesSprite, (kScreenWidth - width) / 2, kChangesY);
        pQOSB->SetSpriteVisible(changesSprite, true);
        return;
    }
    // Other languages break a long list onto a second row, each row centred by its measured width.
    std::vector<std::string> lines = BreakShownLines(changesText, script, kChangesBoxW, 0, font);
    while (lines.size() > 2) {
        lines[lines.size() - 2] += " " + lines.back();
        lines.pop_back();
    }
    QelGuider* rows[2] = {&changesSprite, &changesMoreSprite};
    for (size_t k = 0; k < 2; ++k) {
        QelGuider& sprite = *rows[k];
        if (!sprite.IsValid()) sprite = CreateTextSprite(kChangesZ);
        if (k >= lines.size()) {
            pQOSB->SetSpriteVisible(sprite, false);
            continue;
        }
        ShowText(*pQOSB, sprite, lines[k], kChangesColour.data(), nullptr, &font, script, kChangesBoxW);
        const QelSprite* shown = pQOSB->GetSpritePtr(sprite);
        const long width = shown && shown->GetPicPtr() ? shown->GetPicPtr()->GetWidth() : 0;
        pQOSB->MoveSprite(sprite, (kScreenWidth - width) / 2, kChangesY + kChangesRowStep * static_cast<long>(k));
        pQOSB->SetSpriteVisible(sprite, true);
    }
}

void MiniGameView::RemoveFrame() {
    helpPage.Hide();
    pQOSB->RemoveSprite(helpTipSprite);
    helpTipSprite = QelGuider();
    pQOSB->RemoveSprite(helpTipMoreSprite);
    helpTipMoreSprite = QelGuider();
    pQOSB->RemoveSprite(changesSprite);
    changesSprite = QelGuider();
    pQOSB->RemoveSprite(changesMoreSprite);
    changesMoreSprite = QelGuider();
    changesText.clear();
    pQOSB->RemoveSprite(dialogSprite);
    pQOSB->RemoveSprite(messageSprite);
    messageSprite = QelGuider();
    pQOSB->RemoveSprite(messageMoreSprite);
    messageMoreSprite = QelGuider();
    pQOSB->RemoveSprite(clickCueSprite);
    clickCueSprite = QelGuider();
    pQOSB->RemoveSprite(countdownSprite);
    pQOSB->RemovePic(dialogPic);
}
