#include "game/shell/GameSounds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "game/shell/CdPlayer.h"
#include "qel/audio/QelAudio.h"
#include "qel/image/QelDataGroup.h"
#include "qel/platform/StreamedFiles.h"
#include "qel/platform/TextCodec.h"
#include "qel/platform/Trace.h"

void GameSounds::Load(QelAudio* player, QelSndGroup& group) {
    Release();
    audio = player;
    if (!audio) return;
    // In the page the package arrives while the logo and the start menu play: its effects are
    // read at the first one played, not before the first frame.
    if (qel::platform::DataStreamsIn()) {
        deferred = &group;
        return;
    }
    LoadEffects(group);
}

void GameSounds::LoadEffects(QelSndGroup& group) {
    std::string missing;
    for (const SoundEffectEntry& entry : kSoundEffects) {
        const char* key = qel::platform::Big5(entry.key);
        // A name the package lacks would still take a slot, holding nothing: such effects stay
        // silent (the start-up data check names them). So does a block the package cannot give
        // whole, which is said here.
        if (group.FindData(key) < 0) continue;
        QelGuider handle = audio->CreateSound(group, key);
        const QelSndBlock* sound = audio->GetSound(handle);
        if (!sound || sound->GetLength() == 0) {
            if (handle.IsValid()) audio->RemoveSound(handle);
            missing += std::string(" ") + entry.traceName;
            continue;
        }
        handles[size_t(entry.effect)] = handle;
    }
    if (!missing.empty())
        std::fprintf(stderr, "game: %s: damaged sounds, heard as silence:%s\n",
                     static_cast<const char*>(group.GetFileName()), missing.c_str());
}

void GameSounds::Release() {
    deferred = nullptr;
    if (audio)
        for (QelGuider& handle : handles)
            if (handle.IsValid()) audio->RemoveSound(handle);
    handles.fill(QelGuider());
}

void GameSounds::Play(SoundEffect effect) {
    qel::platform::Trace(std::string("sound ") + SoundEffectOf(effect).traceName);
    if (QelSndGroup* group = std::exchange(deferred, nullptr)) LoadEffects(*group);
    QelGuider& handle = handles[size_t(effect)];
    if (!audio || !handle.IsValid()) return;
    audio->StopSound();
    audio->PlaySound(handle);
}

void GameSounds::SetLevels(int musicPercent, int effectsPercent, CdPlayer* music) {
    musicLevel = std::clamp(musicPercent, 0, 100);
    effectsLevel = std::clamp(effectsPercent, 0, 100);
    Apply(music);
}

void GameSounds::ToggleMute(CdPlayer* music) {
    muted = !muted;
    qel::platform::Trace(muted ? "sound muted" : "sound unmuted");
    Apply(music);
}

void GameSounds::Apply(CdPlayer* music) {
    if (music) music->SetVolume(GetMusicLevel());
    if (audio && audio->IsDeviceOpen()) {
        // Each side takes 16 bits: 50 percent gives 50 * 65535 / 100 = 32767, placed in both the
        // low and the high half so the two sides are equally loud.
        const unsigned long side = static_cast<unsigned long>(GetEffectsLevel()) * 0xFFFF / 100;
        audio->SetVolumn(side | side << 16);
    }
}
