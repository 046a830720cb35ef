/*
 * Gives the game's screens their shared access to the integration's music, sounds, fast-forward,
 * pictures and animations. The integration pointer has to be set first: without it these helpers
 * do nothing or return an empty handle. Pictures and animations are looked up in the current
 * language's data before the reference's, and a sprite is built on the picture lookup.
 */
#include "game/shell/GameView.h"

#include "game/shell/GameIntegration.h"
#include "qel/compositor/QelOffScreenBuffer.h"
#include "qel/platform/Host.h"
#include "qel/platform/Trace.h"

#include <string>

QelIntegration* GameView::GetIntegrationPtr() { return integration; }

// The cast is unchecked, so the pointer passed must be a GameIntegration or null.
void GameView::SetIntegrationPtr(QelIntegration* integrationPtr) {
    integration = static_cast<GameIntegration*>(integrationPtr);
}

void GameView::SetGameFlowControlPtr(QelGameFlowControl* flowControlPtr) { flowControl = flowControlPtr; }

unsigned char GameView::OnTimer(uint32_t timerId) {
    if (integration) integration->cdPlayer.KeepPlaying();
    return 1;
}

void GameView::RebuildInLanguage() {
    Disable();
    Enable();
}

unsigned char GameView::Active() {
    // Passes this view's own id, whereas the integration's timer path passes the current status.
    if (integration) integration->fastForward.Update(GetIntegrationStatus(), qel::platform::CurrentHost());
    return QelView::Active();
}

void GameView::ShowHelpPage(std::span<const content::Text> lines) {
    if (!pQOSB || !integration) return;
    helpPage.Show(*pQOSB, integration->textFont, lines);
    pQOSB->Redraw(true, true);
}

bool GameView::CloseHelpPage() {
    if (!helpPage.IsShown()) return false;
    helpPage.Hide();
    pQOSB->Redraw(true, true);
    return true;
}

void GameView::PlayEffect(SoundEffect effect) {
    if (integration) integration->sounds.Play(effect);
}

QelGuider GameView::CreateGamePic(uint32_t group, const char* key) {
    QelGuider pic;
    // The language's own picture of the key first, then the reference's.
    if (pQOSB && integration)
        if (QelPicGroup* own = integration->LanguagePicGroup(group, key)) pic = pQOSB->CreatePic(*own, key);
    if (!pic.IsValid() && pQOSB && integration && group < integration->GetPicGroupCount())
        pic = pQOSB->CreatePic(integration->PicGroup(group), key);
    // A null buffer or integration ends here too, and is traced as a missing picture.
    if (!pic.IsValid()) qel::platform::TraceMissing("pic " + std::to_string(group), key);
    return pic;
}

QelGuider GameView::CreateGameSprite(uint32_t group, const char* key, long x, long y, long z, QelGuider* picture) {
    QelGuider pic = CreateGamePic(group, key);
    if (picture) *picture = pic;
    // A valid handle can only have come through pQOSB, so the buffer needs no null test below.
    if (!pic.IsValid()) return QelGuider();
    QelGuider sprite = pQOSB->CreateSprite(pic, z);
    pQOSB->MoveSprite(sprite, x, y);
    return sprite;
}

QelGuider GameView::CreateGameAnim(uint32_t set, const char* key) {
    if (!integration) return QelGuider();
    // The language's own animation of the key first, then the reference's.
    const short slot = integration->AnimSlotFor(set, key);
    QelGuider anim = integration->CreateAnim(slot, key);
    // With set 2, a key the language holds gives slot 12; if creation fails there, slot 2 is
    // tried. When slot already equals set, a retry would only repeat the same lookup.
    if (!anim.IsValid() && slot != static_cast<short>(set)) anim = integration->CreateAnim(static_cast<short>(set), key);
    return anim;
}
