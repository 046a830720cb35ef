// qeltool save show: a save file's record as JSON.
#include <cstdio>
#include <filesystem>

#include "game/state/RecordJson.h"
#include "tools/qeltool/Commands.h"

namespace qeltool {

int SaveCommand(const Args& args)
{
    if (args.size() != 2 || args[0] != "show")
        return Usage();
    const std::string& path = args[1];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    // The whole record is turned into text before anything is printed, so a failure puts nothing
    // on stdout.
    std::string json;
    if (!SaveFileToJson(path.c_str(), json))
        return Refuse(path + ": not a save file, or it is damaged");
    std::fputs(json.c_str(), stdout);
    // Adds a newline just when the text lacks one; the empty test must come first, as back() needs
    // a character.
    if (json.empty() || json.back() != '\n')
        std::fputc('\n', stdout);
    return 0;
}

}  // namespace qeltool
