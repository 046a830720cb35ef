#pragma once
// The compiled message catalogues the build made (locale/<code>.mo), copied into the game data as
// Locale/<code>.mo, where the game reads them at start.
#include <filesystem>
#include <string>

namespace gamedata {

// Where the build left the catalogues: locale/ beside this program, or, for an installed
// gamedata, the installed game data's Locale/.
std::filesystem::path BuiltCatalogues();

// Copies every *.mo of `from` into `dir`/Locale, each checked first and written only when it
// differs, so an up-to-date directory is left as it is. False with the reason in `error` for a
// damaged catalogue or one that cannot be written; true with a note in `error` when there are none.
bool CopyCatalogues(const std::filesystem::path& from, const std::filesystem::path& dir, int& copied, std::string& error);

}  // namespace gamedata
