#pragma once
// The game's music player: each screen chooses a track, and a track that has run out is started
// again on the next tick, so the music loops.
#include <cstdint>
#include <memory>

namespace qel::platform {
class TrackPlayer;
}

class CdPlayer {
public:
    CdPlayer();
    ~CdPlayer();
    CdPlayer(const CdPlayer&) = delete;
    CdPlayer& operator=(const CdPlayer&) = delete;

    // The device the player opens; the program sets it before Open (tests give their own).
    void SetDevice(std::unique_ptr<qel::platform::TrackPlayer> device);

    // Errors are non-zero; 0 is success. A failed open or play leaves the player closed.
    uint32_t Open();
    void Close();
    void Stop();
    uint32_t PlayTrack(unsigned char newTrack);
    uint32_t Replay();
    // Once a tick: restarts the track when the device has moved past it.
    void KeepPlaying();
    // Loudness 0..100, kept for a device set later.
    void SetVolume(int percent);
    int GetVolume() const { return volume; }

    bool IsOpen() const { return deviceId != 0; }
    unsigned char GetTrack() const { return track; }

private:
    uint32_t deviceId = 0;
    unsigned char track = 2;
    int volume = 100;
    std::unique_ptr<qel::platform::TrackPlayer> device;
};
