#pragma once
// Music tracks in the manner of an audio CD: tracks 02..16 are the files Music/trackNN.ogg.
// While a track plays the current track reads NN; once it has run out it reads NN + 1, as a
// drive does at the start of the next track; after Stop it keeps reading NN.
#include <memory>
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// Music tracks played like an audio CD's: Music/trackNN.ogg for tracks 02 to 16.
class TrackPlayer {
public:
    virtual ~TrackPlayer() = default;
    // 0 on success, else a non-zero error (no audio device).
    virtual int Open() = 0;
    virtual void Close() = 0;
    virtual void Stop() = 0;
    // Plays track `from` up to the start of track `to`. A missing or unreadable file plays
    // silence that never runs out. 0 on success.
    virtual int Play(int from, int to) = 0;
    // The track the "drive" is at; false when the player is closed.
    virtual bool CurrentTrack(int& track) = 0;
    // Loudness of the music, 0 (silent) to 100 (as recorded); kept across plays and opens.
    virtual void SetVolume(int percent) { volume = percent < 0 ? 0 : percent > 100 ? 100 : percent; }
    int GetVolume() const { return volume; }

protected:
    int volume = 100;
};

// The SDL2_mixer player over musicDir/trackNN.ogg.
QEL_API std::unique_ptr<TrackPlayer> CreateMixerTrackPlayer(const std::string& musicDir);
// A player that plays nothing (headless runs): tracks never run out.
QEL_API std::unique_ptr<TrackPlayer> CreateSilentTrackPlayer();

}  // namespace qel::platform
