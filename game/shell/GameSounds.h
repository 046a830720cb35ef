#pragma once
// The game's sound effects on the framework's sound player: every effect of the sound package
// loaded once, played at a word from the screens. Playing never waits and draws no random
// number; the music is the track player's and goes on under the effects. Volumes are 0..100,
// and the mute key silences music and effects together without touching the settings.
#include <array>

#include "game/shell/SoundEffects.h"
#include "qel/core/QelGuider.h"

class QelAudio;
class QelSndGroup;
class CdPlayer;

class GameSounds {
public:
    // Loads every effect of `group` into `player`, whose device must already be open in the
    // effects' format. An effect the package lacks stays silent; one it holds damaged is also
    // named on stderr.
    void Load(QelAudio* player, QelSndGroup& group);
    // Gives the sounds back to the player.
    void Release();

    // A "sound NAME" trace line, then the effect starts, cutting the effect before it.
    void Play(SoundEffect effect);

    // Music and effect volumes (0..100) and the mute, applied to `music` and the player.
    void SetLevels(int musicPercent, int effectsPercent, CdPlayer* music);
    void ToggleMute(CdPlayer* music);
    bool IsMuted() const { return muted; }
    int GetMusicLevel() const { return muted ? 0 : musicLevel; }
    int GetEffectsLevel() const { return muted ? 0 : effectsLevel; }
    bool IsLoaded(SoundEffect effect) const { return handles[size_t(effect)].IsValid(); }
    const QelGuider& GetHandle(SoundEffect effect) const { return handles[size_t(effect)]; }

private:
    void LoadEffects(QelSndGroup& group);
    void Apply(CdPlayer* music);

    QelAudio* audio = nullptr;
    // The package whose effects are read at the first one played (in the page).
    QelSndGroup* deferred = nullptr;
    std::array<QelGuider, kSoundEffectCount> handles{};
    int musicLevel = 100;
    int effectsLevel = 100;
    bool muted = false;
};
