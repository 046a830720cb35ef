/*
 * Finds the message catalogues left by the build and mirrors them into the game data. Each one is
 * loaded as a check before its bytes are compared and written, and the first that fails ends the
 * run with the earlier ones already in place.
 */
#include "tools/gamedata/Catalogues.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "game/shell/UserDirectories.h"
#include "qel/core/QelMessageCatalogue.h"
#include "qel/util/AtomicFile.h"

namespace fs = std::filesystem;

namespace gamedata {
namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

fs::path BuiltCatalogues() {
    const fs::path program = user_dirs::ProgramDirectory();
    std::error_code ec;
    if (fs::is_directory(program / "locale", ec)) return program / "locale";
    return program / ".." / "share" / user_dirs::kProgramName / "Locale";
}

bool CopyCatalogues(const fs::path& from, const fs::path& dir, int& copied, std::string& error) {
    copied = 0;
    std::error_code ec;
    std::vector<fs::path> catalogues;
    // A directory that cannot be opened sets ec and gives an empty range instead of throwing, so
    // it ends in the branch below.
    for (const auto& entry : fs::directory_iterator(from, ec))
        if (entry.path().extension() == ".mo") catalogues.push_back(entry.path());
    if (ec || catalogues.empty()) {
        error = "no compiled catalogues in " + from.string() + " (the build makes them into build/locale): "
                "the game will show its reference texts";
        return true;
    }
    fs::create_directories(dir / "Locale", ec);
    for (const fs::path& source : catalogues) {
        QelMessageCatalogue check;
        if (!check.Load(source.c_str(), &error)) return false;
        const fs::path target = dir / "Locale" / source.filename();
        const std::string bytes = ReadWhole(source);
        // A target with the same bytes is not rewritten, so copied counts only the files that
        // changed or were new.
        if (fs::is_regular_file(target, ec) && ReadWhole(target) == bytes) continue;
        if (!qel::util::WriteFileAtomically(target.string(), bytes, &error)) return false;
        ++copied;
    }
    return true;
}

}  // namespace gamedata
