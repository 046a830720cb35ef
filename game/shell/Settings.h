#pragma once
// The player's settings, kept in a small `key = value` file (settings.ini): window scale,
// fullscreen, music on/off, music volume, effects volume, language, reading aloud, the game
// controller and the fast-forward speed. Reading never fails: a missing file gives the defaults, and a damaged or unknown
// entry is skipped with a warning while the rest is kept. Lines the store does not understand are written back as they were, so a file edited by
// hand or by a newer version loses nothing when the game saves.
#include <string>
#include <vector>

class Settings {
public:
    static constexpr int kAutomaticScale = 0;  // the window host picks the scale
    static constexpr int kMaxScale = 8;
    static constexpr int kMaxVolume = 100;
    // Ticks per frame while the scenes are hurried (Tab held or F on); 4 is the game's own pace.
    static constexpr int kMinFastForward = 2, kMaxFastForward = 8, kDefaultFastForward = 4;

    // Reads `path` and makes it the file Save() writes. Starts from the defaults; each warning
    // (file:line: what was wrong) is kept in Warnings(). A missing file is not a warning; a name
    // that is not a regular file, a file over 1 MiB or one that cannot be read is a warning, gives
    // the defaults, and is never replaced by Save().
    void Load(const std::string& path);
    // Writes every setting to the file given to Load (atomically, making its directory when
    // needed). Without a file (Load never called, or called with "") there is nothing to write
    // and it returns true; when Load could not read what the name holds, it returns false.
    bool Save(std::string* error = nullptr) const;

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

    int Scale() const { return scale_; }  // kAutomaticScale or 1..kMaxScale
    bool Fullscreen() const { return fullscreen_; }
    bool Music() const { return music_; }
    bool Gamepad() const { return gamepad_; }  // off: no game controller is opened
    int MusicVolume() const { return musicVolume_; }  // 0..kMaxVolume
    int EffectsVolume() const { return effectsVolume_; }  // 0..kMaxVolume
    bool Speech() const { return speech_; }  // the game reads itself aloud
    int FastForward() const { return fastForward_; }  // kMinFastForward..kMaxFastForward
    // "auto" (from the environment), "zh_TW" or "en".
    const char* Language() const { return kLanguageChoices[languageChoice_]; }
    static constexpr const char* kLanguageChoices[] = {"auto", "zh_TW", "en"};

    // Setters clamp into the ranges above.
    void SetScale(int scale);
    void SetFullscreen(bool on) { fullscreen_ = on; }
    void SetMusic(bool on) { music_ = on; }
    void SetGamepad(bool on) { gamepad_ = on; }
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);
    void SetSpeech(bool on) { speech_ = on; }
    void SetFastForward(int ticksPerFrame);
    // One of kLanguageChoices; false, with the choice unchanged, for any other code.
    bool SetLanguage(const std::string& code);

    // The file as Save() writes it.
    std::string ToText() const;
    // Replaces every setting by what `text` says (after the defaults); warnings name `source`.
    void FromText(const std::string& text, const std::string& source);

private:
    friend struct SettingsKeys;
    std::string path_;
    std::vector<std::string> warnings_;
    std::vector<std::string> keptLines_;  // unknown entries, written back unchanged
    bool unread_ = false;  // the name held something Load refused to read
    std::string unreadWhy_;
    int scale_ = kAutomaticScale;
    bool fullscreen_ = false;
    bool music_ = true;
    int musicVolume_ = kMaxVolume;
    int effectsVolume_ = kMaxVolume;
    int languageChoice_ = 0;  // index into kLanguageChoices
    bool speech_ = false;
    bool gamepad_ = true;
    int fastForward_ = kDefaultFastForward;
};

// The settings of the running program: loaded at start-up, changed by the game's panels.
Settings& GameSettings();
