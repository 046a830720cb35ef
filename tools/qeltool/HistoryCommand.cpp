// qeltool history csv: a save's growth history (its .hist side file) as CSV.
#include <cstdio>
#include <filesystem>

#include "game/memories/GrowthHistory.h"
#include "qel/util/AtomicFile.h"
#include "tools/qeltool/Commands.h"
#include "tools/qeltool/ToolFiles.h"

namespace qeltool {

int HistoryCommand(const Args& args)
{
    // The size is tested first, so args[0] exists when it is read. The third argument, the output
    // file, is optional.
    if ((args.size() != 2 && args.size() != 3) || args[0] != "csv")
        return Usage();
    const std::string& path = args[1];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Refuse(path + ": no such file");
    std::string text, error;
    if (!ReadTextFile(path, text, &error))
        return Refuse(error);
    GrowthHistory history;
    if (!history.Parse(text, nullptr, &error))
        return Refuse(path + ": not a growth history, or it is damaged: " + error);
    // The CSV is complete in memory before any output starts, so a damaged history leaves an
    // existing output file alone.
    const std::string csv = history.ToCsv();
    if (args.size() == 3) {
        if (!qel::util::WriteFileAtomically(args[2], csv, &error))
            return Refuse(args[2] + ": " + error);
        return 0;
    }
    // Without an output file the CSV goes to standard output, while refusals go to stderr and do
    // not mix with it.
    std::fputs(csv.c_str(), stdout);
    return 0;
}

}  // namespace qeltool
