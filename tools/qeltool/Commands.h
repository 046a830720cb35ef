#pragma once
// The tool's commands. Each returns the process status: 0 done, 1 refused input (one line
// "qeltool: ..." on stderr), 2 a usage error.
#include <string>
#include <vector>

namespace qeltool {

using Args = std::vector<std::string>;

int PackageCommand(const Args& args);
int AnimCommand(const Args& args);
int SaveCommand(const Args& args);
int HistoryCommand(const Args& args);
int SheetCommand(const Args& args);
int SayCommand(const Args& args);
int HeadCommand(const Args& args);

// Prints "qeltool: message" and returns 1.
int Refuse(const std::string& message);
// Prints the usage and returns 2.
int Usage();

}  // namespace qeltool
