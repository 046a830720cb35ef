#include "qel/platform/TrackPlayer.h"

#include <SDL.h>

#include "qel/platform/SdlLibrary.h"

#include <cstdio>
#include <string>
#include <utility>

#include "qel/platform/MixerLibrary.h"
#include "qel/platform/StreamedFiles.h"

namespace qel::platform {
namespace {

class MixerTrackPlayer : public TrackPlayer {
public:
    explicit MixerTrackPlayer(std::string dir) : dir_(std::move(dir)) {}
    ~MixerTrackPlayer() override { Close(); }

    int Open() override {
        Close();
        std::string error;
        mix_ = LoadMixer(error);
        if (!mix_) {
            // Said once: without the mixer no track plays, the same way each time.
            static bool told = false;
            if (!std::exchange(told, true)) std::fprintf(stderr, "game: music is off: %s\n", error.c_str());
            return 2;
        }
        // The mixer brought SDL in with it; its functions are looked up now.
        if (!LoadSdl(error) || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
        // 2048 frames (46 ms) keep the sound effects mixed into this output close to the click.
        if (mix_->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return 2;
        }
        mix_->Mix_Init(MIX_INIT_OGG);
        open_ = true;
        ApplyVolume();
        return 0;
    }

    void SetVolume(int percent) override {
        TrackPlayer::SetVolume(percent);
        if (open_) ApplyVolume();
    }

    void Close() override {
        if (!open_) return;
        Stop();
        FreeMusic();
        mix_->Mix_CloseAudio();
        mix_->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    void Stop() override {
        if (!open_) return;
        stopped_ = true;
        mix_->Mix_HaltMusic();
    }

    int Play(int from, int to) override {
        if (!open_) return 3;
        mix_->Mix_HaltMusic();
        FreeMusic();
        track_ = from;
        next_ = to;
        stopped_ = false;
        char name[32];
        std::snprintf(name, sizeof name, "/track%02d.ogg", from);
        // The mixer reads the track while it plays, from the browser's audio callback, which
        // cannot wait: in the page the whole track is there first.
        AwaitFile(dir_ + name);
        music_ = mix_->Mix_LoadMUS((dir_ + name).c_str());
        // A missing track is silence that never runs out, so nothing keeps retrying it.
        if (music_ && mix_->Mix_PlayMusic(music_, 0) != 0) FreeMusic();
        ApplyVolume();
        return 0;
    }

    bool CurrentTrack(int& track) override {
        if (!open_) return false;
        bool ranOut = music_ && !stopped_ && !mix_->Mix_PlayingMusic();
        track = ranOut ? next_ : track_;
        return true;
    }

private:
    void ApplyVolume() { mix_->Mix_VolumeMusic((volume * MIX_MAX_VOLUME + 50) / 100); }

    void FreeMusic() {
        if (music_) mix_->Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    std::string dir_;
    bool open_ = false;
    bool stopped_ = false;
    int track_ = 0;
    int next_ = 0;
    Mix_Music* music_ = nullptr;
    const MixerApi* mix_ = nullptr;
};

class SilentTrackPlayer : public TrackPlayer {
public:
    int Open() override {
        open_ = true;
        return 0;
    }
    void Close() override { open_ = false; }
    void Stop() override {}
    int Play(int from, int to) override {
        if (!open_) return 3;
        track_ = from;
        return 0;
    }
    bool CurrentTrack(int& track) override {
        // Written even when closed; the return value tells whether it counts.
        track = track_;
        return open_;
    }

private:
    bool open_ = false;
    int track_ = 0;
};

}  // namespace

std::unique_ptr<TrackPlayer> CreateMixerTrackPlayer(const std::string& musicDir) {
    return std::make_unique<MixerTrackPlayer>(musicDir);
}

std::unique_ptr<TrackPlayer> CreateSilentTrackPlayer() { return std::make_unique<SilentTrackPlayer>(); }

}  // namespace qel::platform
