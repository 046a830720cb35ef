// qeltool: packages, animation sets, save files, growth histories and the reading-aloud voices
// from the command line.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "tools/qeltool/Commands.h"

namespace qeltool {

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "qeltool: %s\n", message.c_str());
    return 1;
}

int Usage()
{
    std::fputs("usage: qeltool pkg list FILE.QPG\n"
               "       qeltool pkg extract FILE.QPG DIR\n"
               "       qeltool pkg build DIR FILE.QPG\n"
               "       qeltool anim list FILE.QAS\n"
               "       qeltool anim extract FILE.QAS DIR\n"
               "       qeltool anim build DIR FILE.QAS\n"
               "       qeltool save show FILE.sav\n"
               "       qeltool history csv FILE.hist [OUT.csv]\n"
               "       qeltool sheet FILE OUT.png\n"
               "       qeltool say zh|en TEXT OUT.wav\n"
               "       qeltool head FILE\n",
               stderr);
    return 2;
}

}  // namespace qeltool

namespace {

int Run(int argc, char** argv)
{
    if (argc < 2)
        return qeltool::Usage();
    const std::string command = argv[1];
    const qeltool::Args args(argv + 2, argv + argc);
    if (command == "pkg")
        return qeltool::PackageCommand(args);
    if (command == "anim")
        return qeltool::AnimCommand(args);
    if (command == "save")
        return qeltool::SaveCommand(args);
    if (command == "history")
        return qeltool::HistoryCommand(args);
    if (command == "sheet")
        return qeltool::SheetCommand(args);
    if (command == "say")
        return qeltool::SayCommand(args);
    if (command == "head")
        return qeltool::HeadCommand(args);
    if (command == "-h" || command == "--help") {
        qeltool::Usage();
        return 0;
    }
    return qeltool::Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    // Sizes come from outside files; an allocation that fails is a refusal, not a crash.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return qeltool::Refuse("out of memory");
    } catch (const std::exception& e) {
        return qeltool::Refuse(e.what());
    }
}
