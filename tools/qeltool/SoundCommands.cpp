// qeltool snd list|extract|build: sound packages (QSG) to RIFF WAVE files plus manifest.json and
// back, read and written by the framework's own sound package reader and writer.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "qel/audio/QelSndBlock.h"
#include "qel/core/QelFile.h"
#include "qel/image/QelDataGroup.h"
#include "qel/image/QelPackageWriter.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

namespace {

// Extract stores this under "kind" and Build demands it back through ReadManifestList, so a
// pictures manifest is refused here. Changing the word would make directories already extracted
// unbuildable.
constexpr const char* ManifestKind = "sounds";

// The result is an exit status: 0 means the package is open, and callers return anything else at
// once, since Refuse has the message.
int OpenSounds(const std::string& path, QelSndGroup& package)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    if (!package.Open(path.c_str()))
        return Refuse(path + ": not a sound package, or its directory is damaged");
    return 0;
}

std::string WaveFileName(unsigned long index)
{
    // %04lu sets a minimum width, not a limit: index 7 gives 0007.wav and 12345 gives 12345.wav.
    // Even a 20-digit index with ".wav" and the terminator takes 25 bytes, so 32 is enough.
    char name[32];
    std::snprintf(name, sizeof name, "%04lu.wav", index);
    return name;
}

// Reads block i whole; the reader's own refusal names the damage.
int ReadSound(const std::string& path, QelSndGroup& package, unsigned long i, QelSndBlock& sound)
{
    // ReadData signals failure with 0. The block may then hold an empty load error, in which case
    // the general wording stands in for it.
    if (package.ReadData(&sound, i) == 0)
        return Refuse(path + ": sound " + std::to_string(i) + " (" +
                      PrintableName(package.GetDataName(i)) + ") is damaged: " +
                      (*sound.GetLoadError() ? sound.GetLoadError() : "it cannot be read"));
    return 0;
}

int List(const std::string& path)
{
    QelSndGroup package;
    if (int status = OpenSounds(path, package))
        return status;
    // The format columns come from the loaded block, not the directory, so listing reads each
    // payload in full. A damaged sound ends the listing with an error after the rows before it
    // have been printed.
    for (unsigned long i = 0; i < package.GetDataBlockNum(); ++i) {
        QelSndBlock sound;
        if (int status = ReadSound(path, package, i, sound))
            return status;
        std::printf("%lu\t%lu\t%d ch\t%ld Hz\t%d bit\t%ld bytes\t%s\n", i, package.GetDataOffset(i),
                    sound.GetChannels(), sound.GetSamplesPerSec(), sound.GetBitsPerSample(),
                    sound.GetLength(), PrintableName(package.GetDataName(i)).c_str());
    }
    return 0;
}

bool WriteWave(const std::string& path, const QelSndBlock& sound, std::string* error)
{
    return qel::util::WriteFileAtomicallyThrough(
        path,
        [&](const std::string& temporaryPath, std::string* why) {
            QelFile file;
            // SaveWAV writes to the temporary path, but the message names the final one, which is
            // the name the user knows.
            if (!file.Open(temporaryPath.c_str(), QelFile::modeWrite) || sound.SaveWAV(file) == 0) {
                *why = path + ": cannot be written";
                return false;
            }
            file.Close();
            return true;
        },
        error);
}

int Extract(const std::string& path, const std::string& dir)
{
    QelSndGroup package;
    if (int status = OpenSounds(path, package))
        return status;
    // Every sound is read before anything is written, so a damaged package leaves no half output.
    const unsigned long count = package.GetDataBlockNum();
    // Each block is dropped at the end of its turn, so this pass holds one sound at a time.
    // Entries sharing a payload are simply checked again.
    for (unsigned long i = 0; i < count; ++i) {
        QelSndBlock sound;
        if (int status = ReadSound(path, package, i, sound))
            return status;
        // Build refuses a WAVE file without samples, so an empty sound is turned away here, before
        // the directory is made.
        if (sound.GetLength() == 0)
            return Refuse(path + ": sound " + std::to_string(i) + " (" +
                          PrintableName(package.GetDataName(i)) + ") is empty: a WAVE file cannot hold it");
    }
    std::string error;
    if (!MakeDirectory(dir, &error))
        return Refuse(error);
    JsonValue manifest = JsonValue::Object();
    manifest.Set("kind", JsonValue::String(ManifestKind));
    // This reference points into the manifest and is filled by the loop below. No other member is
    // set on the manifest while it is in use.
    JsonValue& list = manifest.Set("sounds", JsonValue::Array());
    std::map<unsigned long, std::string> fileAt;  // payload offset -> its WAVE file
    for (unsigned long i = 0; i < count; ++i) {
        JsonValue entry = JsonValue::Object();
        DescribeName(package.GetDataName(i), entry);
        // The offset identifies the payload. With offsets 100, 200, 100 the loop writes 0000.wav
        // and 0001.wav, and the third entry names 0000.wav again while keeping its own name.
        const unsigned long offset = package.GetDataOffset(i);
        auto written = fileAt.find(offset);
        if (written == fileAt.end()) {
            QelSndBlock sound;
            // The checking pass kept nothing, so the payload is read a second time, and that read
            // can still fail.
            if (int status = ReadSound(path, package, i, sound))
                return status;
            // Extraction goes on after this notice, but a package rebuilt from the WAVE file
            // cannot recover the word from it. A shared payload is reported once, under its first
            // index.
            if (sound.GetExtraSize() != 0)
                std::fprintf(stderr, "qeltool: %s: sound %lu keeps an extra-size word of %d, which a WAVE file does not carry\n",
                             path.c_str(), i, sound.GetExtraSize());
            const std::string name = WaveFileName(i);
            if (!WriteWave((std::filesystem::path(dir) / name).string(), sound, &error))
                return Refuse(error);
            written = fileAt.emplace(offset, name).first;
        }
        entry.Set("file", JsonValue::String(written->second));
        list.Push(std::move(entry));
    }
    // The manifest goes out last, after the WAVE files it names. A failure in the loop therefore
    // leaves any earlier manifest as it was, though WAVE files already written stay.
    return WriteManifest(dir, manifest, &error) ? 0 : Refuse(error);
}

int Build(const std::string& dir, const std::string& path)
{
    JsonValue manifest;
    std::string error;
    const JsonValue* list = ReadManifestList(dir, ManifestKind, "sounds", manifest, &error);
    if (!list)
        return Refuse(error);
    // Entries naming one WAVE file share one block, written once.
    std::vector<std::unique_ptr<QelSndBlock>> sounds;
    // These pointers borrow from the vector above. Its unique_ptrs keep each block at a fixed
    // address while the vector grows, and it is declared before the writer, so the blocks outlive
    // it.
    std::map<std::string, QelSndBlock*> byFile;
    QelPackageWriter writer = QelPackageWriter::ForSounds();
    size_t index = 0;
    for (const JsonValue& entry : list->GetItems()) {
        const std::string where = dir + "/manifest.json: sound " + std::to_string(index++) + ": ";
        if (!entry.IsObject())
            return Refuse(where + "not an object");
        std::string name, wavePath;
        if (!EntryName(entry, name, &error) || !EntryImagePath(dir, entry, wavePath, &error))
            return Refuse(where + error);
        // operator[] makes a null slot for a path not seen before, and the reference lets the code
        // below fill that slot. Every failure in between returns, so a later entry never meets a
        // slot left null.
        QelSndBlock*& block = byFile[wavePath];
        if (!block) {
            QelFile file;
            if (!file.Open(wavePath.c_str(), QelFile::modeRead))
                return Refuse(wavePath + ": cannot be read");
            auto sound = std::make_unique<QelSndBlock>();
            if (sound->LoadWAV(file) == 0)
                return Refuse(wavePath + ": not a WAVE file the game can play: " + sound->GetLoadError());
            if (sound->GetLength() == 0)
                return Refuse(wavePath + ": holds no samples");
            sounds.push_back(std::move(sound));
            block = sounds.back().get();
        }
        // The name is in package bytes, not UTF-8, and its length is passed along rather than
        // found from a terminator.
        if (!writer.Add(QelString(name.data(), int(name.size())), *block))
            return Refuse(where + writer.GetError());
    }
    // The output is touched only here, once every entry has been accepted and every WAVE file
    // loaded.
    return qel::util::WriteFileAtomicallyFrom(path, writer, &error) ? 0 : Refuse(error);
}

}  // namespace

int SoundCommand(const Args& args)
{
    return RunListExtractBuild(args, {List, Extract, Build});
}

}  // namespace qeltool
