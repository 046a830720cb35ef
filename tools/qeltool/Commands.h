#pragma once
// The tool's commands. Each returns the process status: 0 done, 1 refused input (one line
// "qeltool: ..." on stderr), 2 a usage error.
#include <string>
#include <vector>

namespace qeltool {

using Args = std::vector<std::string>;

int PackageCommand(const Args& args);
int AnimCommand(const Args& args);
int SoundCommand(const Args& args);
int SaveCommand(const Args& args);
int HistoryCommand(const Args& args);
int SheetCommand(const Args& args);
int SayCommand(const Args& args);
int HeadCommand(const Args& args);

// The three verbs of a file kind's command: `list FILE`, `extract FILE DIR`, `build DIR FILE`.
struct ListExtractBuild {
    int (*list)(const std::string& file);
    int (*extract)(const std::string& file, const std::string& dir);
    int (*build)(const std::string& dir, const std::string& file);
};
// Runs the verb `args` names; Usage() for any other.
int RunListExtractBuild(const Args& args, const ListExtractBuild& verbs);

// Prints "qeltool: message" and returns 1.
int Refuse(const std::string& message);
// Prints the usage and returns 2.
int Usage();
// Prints every command with a sentence on stdout and returns 0.
int Help();

}  // namespace qeltool
