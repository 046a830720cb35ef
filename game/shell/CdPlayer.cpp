/*
 * Plays one chosen music track on a replaceable device. A non-zero deviceId means that the device
 * is open, and playing, stopping and polling reach it only then. PlayTrack remembers the track,
 * and KeepPlaying compares it with the device's current one to start it over.
 */
#include "game/shell/CdPlayer.h"

#include <string>

#include "qel/platform/Trace.h"
#include "qel/platform/TrackPlayer.h"

CdPlayer::CdPlayer() = default;

CdPlayer::~CdPlayer() {
    if (deviceId) Close();
}

void CdPlayer::SetDevice(std::unique_ptr<qel::platform::TrackPlayer> newDevice) {
    // The old device must be closed while it is still held; the new one stays closed until Open.
    Close();
    device = std::move(newDevice);
    if (device) device->SetVolume(volume);
}

void CdPlayer::SetVolume(int percent) {
    volume = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (device) device->SetVolume(volume);
}

uint32_t CdPlayer::Open() {
    Close();
    if (!device) return 1;
    int error = device->Open();
    if (error) return static_cast<uint32_t>(error);
    deviceId = 1;
    return 0;
}

void CdPlayer::Close() {
    if (!deviceId) return;
    Stop();
    device->Close();
    deviceId = 0;
}

void CdPlayer::Stop() {
    if (!deviceId) return;
    qel::platform::Trace("cd stop");
    device->Stop();
}

uint32_t CdPlayer::PlayTrack(unsigned char newTrack) {
    track = newTrack;
    qel::platform::Trace("cd play " + std::to_string(track));
    return Replay();
}

uint32_t CdPlayer::Replay() {
    if (!deviceId) return 1;
    // The range ends at the following track: 11 plays up to 12, and 255 wraps to 0.
    int error = device->Play(track, (track + 1) % 256);
    if (error) {
        Close();
        return static_cast<uint32_t>(error);
    }
    return 0;
}

void CdPlayer::KeepPlaying() {
    if (!deviceId) return;
    int current = 0;
    if (device->CurrentTrack(current) && current != track) Replay();
}
