/*
 * Opens the picture packages and animation sets, then looks up the requested keys in those that
 * opened, so an unreadable package gives one problem and not another for each of its keys. The
 * media files and the sound package come last and add only non-fatal problems. Checking goes on
 * after a failure, so a single run can report faults from several files. Problem texts name files
 * relative to the game directory, while opening uses the path with the directory in front.
 */
#include "game/shell/DataCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/shell/GameIntegration.h"
#include "game/shell/SoundEffects.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"

namespace {

// The media files beside Data/: the name, the bytes it starts with and where they sit.
struct MediaFile {
    std::string name;
    const char* magic;
    // An AVI is a RIFF file: a 4-byte tag and a 4-byte size come before its form type, hence
    // offset 8. An Ogg page begins with its tag, hence 0.
    size_t at;
};

std::vector<MediaFile> MediaFiles() {
    std::vector<MediaFile> files = {{"LOGO.AVI", "AVI ", 8}, {"STAFF.AVI", "AVI ", 8}};
    // The two-digit padding gives Music/track02.ogg up to Music/track16.ogg.
    for (int track = 2; track <= 16; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/track%02d.ogg", track);
        files.push_back({name, "OggS", 0});
    }
    return files;
}

bool StartsWith(const std::string& path, const MediaFile& media) {
    std::ifstream in(path, std::ios::binary);
    // Sized to end exactly with the magic: 8 + 4 = 12 bytes for a clip, 4 for a track. A shorter
    // file fails the read and so counts as no match.
    std::string head(media.at + std::strlen(media.magic), '\0');
    return in.read(head.data(), static_cast<std::streamsize>(head.size())) &&
           head.compare(media.at, std::string::npos, media.magic) == 0;
}

// Meant for a path whose Open has just failed: if something exists there, its content is to blame.
std::string Unopened(const std::string& path, const std::string& shown) {
    return shown + (std::filesystem::exists(path) ? ": damaged, cannot be read" : ": missing");
}

}  // namespace

std::vector<DataProblem> CheckGameData(const std::string& dir, const std::vector<DataKey>& keys, bool pixels) {
    std::vector<DataProblem> problems;
    // An empty directory must add no slash, or "Data/x" would become "/Data/x" and be looked for
    // at the root.
    auto in = [&](const std::string& name) { return dir.empty() ? name : dir + "/" + name; };
    auto add = [&](std::string text, bool fatal = true) { problems.push_back({std::move(text), fatal}); };

    constexpr size_t kPackages = std::size(GameIntegration::kPicGroupFiles);
    constexpr size_t kSets = std::size(GameIntegration::kAnimSetFiles);
    // Packages and sets stay open through the key loop, which reaches them by the same index as
    // the file name lists.
    auto groups = std::make_unique<QelPicGroup[]>(kPackages);
    auto sets = std::make_unique<QelAnimSet[]>(kSets);
    bool groupOpen[kPackages] = {};
    bool setOpen[kSets] = {};
    for (size_t i = 0; i < kPackages; ++i) {
        const std::string shown = std::string("Data/") + GameIntegration::kPicGroupFiles[i];
        groupOpen[i] = groups[i].Open(in(shown).c_str());
        if (!groupOpen[i]) add(Unopened(in(shown), shown));
    }
    for (size_t i = 0; i < kSets; ++i) {
        const std::string shown = std::string("Data/") + GameIntegration::kAnimSetFiles[i];
        setOpen[i] = sets[i].Open(in(shown).c_str(), QelAnimSet::OpenByFile);
        if (!setOpen[i]) add(Unopened(in(shown), shown));
    }

    for (const DataKey& k : keys) {
        const bool anim = k.anim;
        const size_t count = anim ? kSets : kPackages;
        // An index outside the list, such as -1, is skipped without a problem.
        if (k.index < 0 || static_cast<size_t>(k.index) >= count) continue;
        if (anim ? !setOpen[k.index] : !groupOpen[k.index]) continue;  // already named
        const std::string shown =
            std::string("Data/") + (anim ? GameIntegration::kAnimSetFiles[k.index] : GameIntegration::kPicGroupFiles[k.index]);
        // The lookup uses the Big5 key as it is; the UTF-8 form is only for the message.
        const std::string name = qel::platform::Big5ToUtf8(k.key.c_str());
        if (!anim) {
            const long at = groups[k.index].FindData(k.key.c_str());
            if (at < 0) {
                add(shown + ": no picture " + name);
            } else if (pixels) {
                QelPicBlock pic;
                if (!groups[k.index].LoadData(&pic, at)) add(shown + ": picture " + name + " is damaged");
            }
            continue;
        }
        QelAnimSet& set = sets[k.index];
        const long unit = set.FindIndex(k.key.c_str());
        if (unit < 0) {
            add(shown + ": no animation " + name);
            continue;
        }
        // The quick form is content that the key exists; everything below reads the animation
        // itself.
        if (!pixels) continue;
        if (!set.LoadUnit(static_cast<unsigned long>(unit))) {
            add(shown + ": animation " + name + " is damaged");
            continue;
        }
        const QelAnimSet::QelAnimUnit* u = set.GetUnit(static_cast<unsigned long>(unit));
        for (unsigned long f = 0; u && f < u->GetFrameNum(); ++f) {
            QelPicBlock pic;
            if (!set.ReadPicture(u->GetFramePic(f), pic)) {
                add(shown + ": frame " + std::to_string(f) + " of animation " + name + " is damaged");
                // One damaged frame condemns the animation, so it is reported once, with the first
                // bad frame's number.
                break;
            }
        }
    }

    // The game plays on without music or a clip; it says so, and the check tool counts it.
    for (const MediaFile& media : MediaFiles()) {
        const std::string path = in(media.name);
        // A directory of that name also counts as missing.
        if (!std::filesystem::is_regular_file(path))
            add(media.name + ": missing", false);
        else if (!StartsWith(path, media))
            add(media.name + ": damaged, not " + (media.at ? "an AVI clip" : "an Ogg track"), false);
    }
    // Without its sound package the game plays on, its effects silent.
    QelSndGroup sounds;
    const std::string soundShown = std::string("Data/") + kSoundPackageFile;
    if (!sounds.Open(in(soundShown).c_str())) {
        add(Unopened(in(soundShown), soundShown), false);
    } else {
        for (const SoundEffectEntry& effect : kSoundEffects) {
            // Effect keys are held in UTF-8, the reverse of DataKey, so here the lookup needs the
            // conversion and the message does not.
            const std::string key = qel::platform::Utf8ToBig5(effect.key);
            QelSndBlock block;
            if (sounds.FindData(key.c_str()) < 0)
                add(soundShown + ": no sound " + effect.key, false);
            else if (pixels && !sounds.LoadData(&block, key.c_str()))
                add(soundShown + ": sound " + effect.key + " is damaged", false);
        }
    }
    for (size_t i = 0; i < kSets; ++i) sets[i].Close();
    return problems;
}
