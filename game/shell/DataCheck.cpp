#include "game/shell/DataCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "game/shell/GameIntegration.h"
#include "game/shell/SoundEffects.h"
#include "qel/audio/QelSndBlock.h"
#include "qel/anim/QelAnimSet.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPicBlock.h"
#include "qel/platform/TextCodec.h"
#include "qel/util/PrintableText.h"

namespace {

// The media files beside Data/: the name, the bytes it starts with and where they sit.
struct MediaFile {
    std::string name;
    const char* magic;
    size_t at;
};

std::vector<MediaFile> MediaFiles() {
    std::vector<MediaFile> files = {{"LOGO.AVI", "AVI ", 8}, {"STAFF.AVI", "AVI ", 8}};
    for (int track = 2; track <= 16; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/track%02d.ogg", track);
        files.push_back({name, "OggS", 0});
    }
    return files;
}

bool StartsWith(const std::string& path, const MediaFile& media) {
    std::ifstream in(path, std::ios::binary);
    std::string head(media.at + std::strlen(media.magic), '\0');
    return in.read(head.data(), static_cast<std::streamsize>(head.size())) &&
           head.compare(media.at, std::string::npos, media.magic) == 0;
}

std::string Unopened(const std::string& path, const std::string& shown) {
    return shown + (std::filesystem::exists(path) ? ": damaged, cannot be read" : ": missing");
}

// A name read from a data file (Big5), fit to print.
std::string ShownName(const char* big5) { return qel::util::PrintableText(qel::platform::Big5ToUtf8(big5)); }

// Whether the QGB picture at `offset` of `file` (`length` bytes) lies whole in it. Only its header
// is read: a cut file is found without decoding a pixel.
bool PictureIsWhole(QelFile& file, uint64_t length, uint64_t offset) {
    unsigned char header[QelPicBlock::QGBHeaderBytes];
    if (offset >= length || !file.Seek(static_cast<long>(offset), QelFile::seekBegin, 1) ||
        file.Read(header, sizeof header) != sizeof header)
        return false;
    const uint64_t bytes = QelPicBlock::StoredQGBBytes(header);
    return bytes > 0 && bytes <= length - offset;
}

using AddProblem = std::function<void(std::string)>;

// Every picture of an open package lies whole in its file; with `pixels` each is also read.
void CheckPackagePictures(QelPicGroup& group, const std::string& shown, bool pixels, const AddProblem& add) {
    QelFile file;
    if (!file.Open(group.GetFileName().c_str(), QelFile::modeRead)) {
        add(shown + ": damaged, cannot be read");
        return;
    }
    const uint64_t length = file.GetFileLength();
    for (unsigned long i = 0; i < group.GetDataBlockNum(); ++i) {
        bool whole = PictureIsWhole(file, length, group.GetDataOffset(i));
        if (whole && pixels) {
            QelPicBlock pic;
            whole = group.ReadData(&pic, i) > 0;
        }
        if (!whole) add(shown + ": picture " + ShownName(group.GetDataName(i)) + " is damaged");
    }
}

// Every unit of an open set reads, and every picture its frames show lies whole in the file (with
// `pixels`, is also read); each picture is looked at once however many frames show it.
void CheckSetFrames(QelAnimSet& set, const std::string& shown, bool pixels, const AddProblem& add) {
    QelFile file;
    if (!file.Open(set.GetFileName().c_str(), QelFile::modeRead)) {
        add(shown + ": damaged, cannot be read");
        return;
    }
    const uint64_t length = file.GetFileLength();
    enum class Seen : unsigned char { NotYet, Whole, Damaged };
    std::vector<Seen> pictures(set.GetPicNum(), Seen::NotYet);
    for (unsigned long u = 0; u < set.GetUnitNum(); ++u) {
        const bool loaded = set.LoadUnit(u);
        const QelAnimSet::QelAnimUnit* unit = set.GetUnit(u);
        const std::string name = unit->GetName()[0] ? ShownName(unit->GetName()) : "#" + std::to_string(u);
        if (!loaded) {
            add(shown + ": animation " + name + " is damaged");
            continue;
        }
        for (unsigned long f = 0; f < unit->GetFrameNum(); ++f) {
            const unsigned long p = static_cast<unsigned long>(unit->GetFramePic(f));  // in range once loaded
            if (pictures[p] == Seen::NotYet) {
                bool whole = PictureIsWhole(file, length, set.GetPicOffset(p));
                if (whole && pixels) {
                    QelPicBlock pic;
                    whole = set.ReadPicture(p, pic);
                }
                pictures[p] = whole ? Seen::Whole : Seen::Damaged;
            }
            if (pictures[p] == Seen::Damaged) {
                add(shown + ": frame " + std::to_string(f) + " of animation " + name + " is damaged");
                break;
            }
        }
    }
}

}  // namespace

std::vector<DataProblem> CheckGameData(const std::string& dir, const std::vector<DataKey>& keys, bool pixels) {
    std::vector<DataProblem> problems;
    auto in = [&](const std::string& name) { return dir.empty() ? name : dir + "/" + name; };
    auto add = [&](std::string text, bool fatal = true) { problems.push_back({std::move(text), fatal}); };
    const AddProblem addFatal = [&](std::string text) { add(std::move(text)); };

    constexpr size_t kPackages = std::size(GameIntegration::kPicGroupFiles);
    constexpr size_t kSets = std::size(GameIntegration::kAnimSetFiles);
    auto groups = std::make_unique<QelPicGroup[]>(kPackages);
    auto sets = std::make_unique<QelAnimSet[]>(kSets);
    bool groupOpen[kPackages] = {};
    bool setOpen[kSets] = {};
    for (size_t i = 0; i < kPackages; ++i) {
        const std::string shown = std::string("Data/") + GameIntegration::kPicGroupFiles[i];
        groupOpen[i] = groups[i].Open(in(shown).c_str());
        if (!groupOpen[i]) add(Unopened(in(shown), shown));
        else CheckPackagePictures(groups[i], shown, pixels, addFatal);
    }
    for (size_t i = 0; i < kSets; ++i) {
        const std::string shown = std::string("Data/") + GameIntegration::kAnimSetFiles[i];
        setOpen[i] = sets[i].Open(in(shown).c_str(), QelAnimSet::OpenByFile);
        if (!setOpen[i]) add(Unopened(in(shown), shown));
        else CheckSetFrames(sets[i], shown, pixels, addFatal);
    }

    for (const DataKey& k : keys) {
        const bool anim = k.anim;
        const size_t count = anim ? kSets : kPackages;
        if (k.index < 0 || static_cast<size_t>(k.index) >= count) continue;
        if (anim ? !setOpen[k.index] : !groupOpen[k.index]) continue;  // already named
        const std::string shown =
            std::string("Data/") + (anim ? GameIntegration::kAnimSetFiles[k.index] : GameIntegration::kPicGroupFiles[k.index]);
        const std::string name = qel::platform::Big5ToUtf8(k.key.c_str());
        // Every picture and frame was looked at above: a key only has to be there.
        if (!anim && groups[k.index].FindData(k.key.c_str()) < 0) add(shown + ": no picture " + name);
        if (anim && sets[k.index].FindIndex(k.key.c_str()) < 0) add(shown + ": no animation " + name);
    }

    // The game plays on without music or a clip; it says so, and the check tool counts it.
    for (const MediaFile& media : MediaFiles()) {
        const std::string path = in(media.name);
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
            const std::string key = qel::platform::Utf8ToBig5(effect.key);
            QelSndBlock block;
            const long at = sounds.FindData(key.c_str());
            if (at < 0)
                add(soundShown + ": no sound " + effect.key, false);
            else if (pixels && sounds.ReadData(&block, static_cast<unsigned long>(at)) == 0)
                add(soundShown + ": sound " + effect.key + " is damaged", false);
        }
    }
    for (size_t i = 0; i < kSets; ++i) sets[i].Close();
    return problems;
}
