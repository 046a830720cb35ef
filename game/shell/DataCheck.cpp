#include "game/shell/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "game/content/DataCheckLines.h"
#include "game/shell/GameIntegration.h"
#include "game/shell/Language.h"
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

// A fault in the language in use.
std::string Said(const content::Text& text, const std::vector<std::string>& names) {
    return lang::Format(lang::Shown(text), names);
}

std::string Unopened(const std::string& path, const std::string& shown) {
    return Said(std::filesystem::exists(path) ? content::kDataUnreadable : content::kDataMissing, {shown});
}

// A name read from a data file (Big5), fit to print.
std::string ShownName(const char* big5) { return qel::util::PrintableText(qel::platform::Big5ToUtf8(big5)); }

// Whether the QGB picture at each of `offsets` (in ascending order) lies whole in `file`, told
// from its header alone: a cut file is found without decoding a pixel. Headers close together
// are read at once, so small pictures side by side cost one read per 16 KiB, not one each.
std::vector<bool> WholePictures(QelFile& file, const std::vector<uint64_t>& offsets) {
    constexpr uint64_t kHeader = QelPicBlock::QGBHeaderBytes, kMostRead = 16 << 10;
    const uint64_t length = file.GetFileLength();
    const auto fits = [&](uint64_t offset) { return offset < length && length - offset >= kHeader; };
    std::vector<bool> whole(offsets.size(), false);
    std::vector<unsigned char> bytes;
    for (size_t first = 0, last; first < offsets.size(); first = last + 1) {
        last = first;
        if (!fits(offsets[first])) continue;
        const uint64_t from = offsets[first];
        while (last + 1 < offsets.size() && fits(offsets[last + 1]) && offsets[last + 1] + kHeader - from <= kMostRead) ++last;
        bytes.resize(static_cast<size_t>(offsets[last] + kHeader - from));
        if (!file.Seek(static_cast<long>(from), QelFile::seekBegin, 1) ||
            file.Read(bytes.data(), static_cast<unsigned long>(bytes.size())) != bytes.size())
            continue;
        for (size_t k = first; k <= last; ++k) {
            unsigned char header[kHeader];
            std::memcpy(header, bytes.data() + (offsets[k] - from), kHeader);
            const uint64_t stored = QelPicBlock::StoredQGBBytes(header);
            whole[k] = stored > 0 && stored <= length - offsets[k];
        }
    }
    return whole;
}

// The indices 0 .. n-1 that `wanted` says, in the order of their offsets.
template <class Offset>
std::vector<unsigned long> ByOffset(unsigned long n, const std::vector<bool>& wanted, Offset offset) {
    std::vector<unsigned long> order;
    for (unsigned long i = 0; i < n; ++i)
        if (wanted[i]) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](unsigned long a, unsigned long b) { return offset(a) < offset(b); });
    return order;
}

template <class Offset>
std::vector<uint64_t> Offsets(const std::vector<unsigned long>& order, Offset offset) {
    std::vector<uint64_t> offsets(order.size());
    for (size_t k = 0; k < order.size(); ++k) offsets[k] = offset(order[k]);
    return offsets;
}

using AddProblem = std::function<void(std::string)>;

// Every picture of an open package lies whole in its file; with `pixels` each is also read.
void CheckPackagePictures(QelPicGroup& group, const std::string& shown, bool pixels, const AddProblem& add) {
    QelFile file;
    if (!file.Open(group.GetFileName().c_str(), QelFile::modeRead)) {
        add(Said(content::kDataUnreadable, {shown}));
        return;
    }
    const unsigned long count = group.GetDataBlockNum();
    const auto offset = [&](unsigned long i) { return uint64_t(group.GetDataOffset(i)); };
    const std::vector<unsigned long> order = ByOffset(count, std::vector<bool>(count, true), offset);
    const std::vector<bool> headerWhole = WholePictures(file, Offsets(order, offset));
    std::vector<bool> whole(count, false);
    for (size_t k = 0; k < order.size(); ++k) {
        const unsigned long i = order[k];
        whole[i] = headerWhole[k];
        if (whole[i] && pixels) {
            QelPicBlock pic;
            whole[i] = group.ReadData(&pic, i) > 0;
        }
    }
    for (unsigned long i = 0; i < count; ++i)
        if (!whole[i]) add(Said(content::kDataPictureDamaged, {shown, ShownName(group.GetDataName(i))}));
}

// Every unit of an open set reads, and every picture its frames show lies whole in the file (with
// `pixels`, is also read); each picture is looked at once however many frames show it.
void CheckSetFrames(QelAnimSet& set, const std::string& shown, bool pixels, const AddProblem& add) {
    QelFile file;
    if (!file.Open(set.GetFileName().c_str(), QelFile::modeRead)) {
        add(Said(content::kDataUnreadable, {shown}));
        return;
    }
    const unsigned long units = set.GetUnitNum(), pictures = set.GetPicNum();
    std::vector<bool> loaded(units), shownByAFrame(pictures, false);
    for (unsigned long u = 0; u < units; ++u) {
        loaded[u] = set.LoadUnit(u);
        const QelAnimSet::QelAnimUnit* unit = set.GetUnit(u);
        for (unsigned long f = 0; loaded[u] && f < unit->GetFrameNum(); ++f)
            shownByAFrame[static_cast<unsigned long>(unit->GetFramePic(f))] = true;  // in range once loaded
    }
    const auto offset = [&](unsigned long p) { return uint64_t(set.GetPicOffset(p)); };
    const std::vector<unsigned long> order = ByOffset(pictures, shownByAFrame, offset);
    const std::vector<bool> headerWhole = WholePictures(file, Offsets(order, offset));
    std::vector<bool> whole(pictures, false);
    for (size_t k = 0; k < order.size(); ++k) {
        const unsigned long p = order[k];
        whole[p] = headerWhole[k];
        if (whole[p] && pixels) {
            // As the set reads a frame's picture, through the file already open.
            QelPicBlock pic;
            whole[p] = file.Seek(static_cast<long>(set.GetPicOffset(p)), QelFile::seekBegin, 1) &&
                       pic.Load(QelAnimSet::PicTypeName, file) > 0;
        }
    }
    for (unsigned long u = 0; u < units; ++u) {
        const QelAnimSet::QelAnimUnit* unit = set.GetUnit(u);
        const std::string name = unit->GetName()[0] ? ShownName(unit->GetName()) : "#" + std::to_string(u);
        if (!loaded[u]) {
            add(Said(content::kDataAnimationDamaged, {shown, name}));
            continue;
        }
        for (unsigned long f = 0; f < unit->GetFrameNum(); ++f) {
            if (whole[static_cast<unsigned long>(unit->GetFramePic(f))]) continue;
            add(Said(content::kDataFrameDamaged, {shown, std::to_string(f), name}));
            break;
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
        if (!anim && groups[k.index].FindData(k.key.c_str()) < 0) add(Said(content::kDataNoPicture, {shown, name}));
        if (anim && sets[k.index].FindIndex(k.key.c_str()) < 0) add(Said(content::kDataNoAnimation, {shown, name}));
    }

    // The game plays on without music or a clip; it says so, and the check tool counts it.
    for (const MediaFile& media : MediaFiles()) {
        const std::string path = in(media.name);
        if (!std::filesystem::is_regular_file(path))
            add(Said(content::kDataMissing, {media.name}), false);
        else if (!StartsWith(path, media))
            add(Said(media.at ? content::kDataNotClip : content::kDataNotTrack, {media.name}), false);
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
                add(Said(content::kDataNoSound, {soundShown, effect.key}), false);
            else if (pixels && sounds.ReadData(&block, static_cast<unsigned long>(at)) == 0)
                add(Said(content::kDataSoundDamaged, {soundShown, effect.key}), false);
        }
    }
    for (size_t i = 0; i < kSets; ++i) sets[i].Close();
    return problems;
}
