#include "game/minigames/MiniGameView.h"

#include <string>

#include "game/content/HelpLines.h"
#include "game/shell/Language.h"
#include "game/content/HintLines.h"
#include "game/shell/Colour16.h"
#include "game/shell/GameIntegration.h"
#include "game/sim/Hints.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/TextCodec.h"

namespace {

constexpr uint32_t kSharedPicGroup = 8;  // the pictures the games share
constexpr long kMessageZ = 10000, kDialogZ = 20000, kCountdownZ = 30000;
constexpr long kDialogX = 220, kDialogY = 180;
constexpr long kMessageX = 260, kMessageY = 220;
// The click cue in the dialog box (220 x 100), left of its lower right corner ornament.
constexpr long kClickCueX = kDialogX + 176, kClickCueY = kDialogY + 72, kClickCueZ = kMessageZ - 1;
constexpr std::array<unsigned char, 2> kClickCueColour = PixelBytes(Rgb(176, 24, 24));
// The line under the start prompt that F1 opens the help page, in a softer ink.
constexpr long kHelpTipX = kDialogX + 24, kHelpTipY = kDialogY + 68;
constexpr std::array<unsigned char, 2> kHelpTipColour = PixelBytes(Rgb(120, 80, 56));
constexpr long kCountdownX = 305, kCountdownY = 450;
// Under the result animation (170, 150, 300 x 180), centred on the screen, in front of it.
constexpr long kChangesY = 350, kChangesZ = 4000, kScreenWidth = 640, kGlyphByteWidth = 8;
constexpr std::array<unsigned char, 2> kChangesColour = PixelBytes(Rgb(255, 230, 150));  // a light gold
constexpr int32_t kCountdownTickFrom = 50;

}  // namespace

void MiniGameView::CreateFont() {
    font.Create(qel::platform::Big5("標楷體"), 16, 8, 400);
    textColour[0] = textColour[1] = 0;
}

void MiniGameView::DeleteFont() { font.Delete(); }

void MiniGameView::ReadDaughter() {
    if (!integration) return;
    guardian = integration->daughter.attributes.guardian;
    luckLevel = integration->daughter.luckLevel;
}

void MiniGameView::ShowMessage(const char* big5Text, bool waitsForClick) {
    if (!dialogSprite.IsValid()) {
        dialogSprite = CreateGameSprite(kSharedPicGroup, qel::platform::Big5("共用_對話框"), kDialogX, kDialogY,
                                        kDialogZ, &dialogPic);
        pQOSB->SetMask(dialogSprite, true);
    }
    pQOSB->SetSpriteVisible(dialogSprite, true);
    if (!messageSprite.IsValid()) {
        messageSprite = pQOSB->CreateSprite(QelGuider(), kMessageZ);
        pQOSB->SetMask(messageSprite, true);
        pQOSB->MoveSprite(messageSprite, kMessageX, kMessageY);
    }
    pQOSB->SetText(messageSprite, big5Text, textColour, &font);
    pQOSB->SetSpriteVisible(messageSprite, true);
    if (!clickCueSprite.IsValid()) {
        clickCueSprite = pQOSB->CreateSprite(QelGuider(), kClickCueZ);
        pQOSB->SetMask(clickCueSprite, true);
        pQOSB->SetText(clickCueSprite, qel::platform::Big5("▼"), kClickCueColour.data(), &font);
        pQOSB->MoveSprite(clickCueSprite, kClickCueX, kClickCueY);
    }
    pQOSB->SetSpriteVisible(clickCueSprite, waitsForClick);
}

void MiniGameView::ShowStartPrompt() {
    ShowMessage(qel::platform::Big5("請按滑鼠後開始。"), true);
    if (!helpTipSprite.IsValid()) {
        helpTipSprite = pQOSB->CreateSprite(QelGuider(), kClickCueZ);
        pQOSB->SetMask(helpTipSprite, true);
        const std::string tip = qel::platform::Utf8ToBig5(lang::Shown(content::kMiniGameHelpTip));
        pQOSB->SetText(helpTipSprite, tip.c_str(), kHelpTipColour.data(), &font);
        pQOSB->MoveSprite(helpTipSprite, kHelpTipX, kHelpTipY);
    }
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
    pQOSB->SetSpriteVisible(clickCueSprite, false);
    pQOSB->SetSpriteVisible(messageSprite, false);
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
    pQOSB->SetText(countdownSprite, std::to_string(value).c_str(), textColour, &font);
    // The countdown reads ticks: one tick of the clock a second through the last five seconds.
    if (value > 0 && value <= kCountdownTickFrom && value % 10 == 0) PlayEffect(SoundEffect::CountdownTick);
}

void MiniGameView::ShowChanges(const AttributeSheet& before, const AttributeSheet& after) {
    changesText = hints::RecordChanges(before, after);
    const std::string big5 = qel::platform::Utf8ToBig5(changesText);
    if (!changesSprite.IsValid()) {
        changesSprite = pQOSB->CreateSprite(QelGuider(), kChangesZ);
        pQOSB->SetMask(changesSprite, true);
    }
    pQOSB->SetText(changesSprite, big5.c_str(), kChangesColour.data(), &font);
    pQOSB->MoveSprite(changesSprite, (kScreenWidth - static_cast<long>(big5.size()) * kGlyphByteWidth) / 2, kChangesY);
    pQOSB->SetSpriteVisible(changesSprite, true);
}

void MiniGameView::RemoveFrame() {
    helpPage.Hide();
    pQOSB->RemoveSprite(helpTipSprite);
    helpTipSprite = QelGuider();
    pQOSB->RemoveSprite(changesSprite);
    changesSprite = QelGuider();
    changesText.clear();
    pQOSB->RemoveSprite(dialogSprite);
    pQOSB->RemoveSprite(messageSprite);
    pQOSB->RemoveSprite(clickCueSprite);
    clickCueSprite = QelGuider();
    pQOSB->RemoveSprite(countdownSprite);
    pQOSB->RemovePic(dialogPic);
}
