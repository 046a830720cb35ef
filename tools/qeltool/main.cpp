// qeltool: packages, animation sets, save files, growth histories and the reading-aloud voices
// from the command line.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "tools/qeltool/Commands.h"

namespace qeltool {

// Returns 1 so that a caller can end with "return Refuse(...)" and pass the status on. The message
// goes through %s, so a percent sign in a file name is printed as it stands.
int Refuse(const std::string& message)
{
    std::fprintf(stderr, "qeltool: %s\n", message.c_str());
    return 1;
}

namespace {

// Every command with what it does, for the usage and --help.
struct CommandHelp {
    const char* usage;
    const char* does;
};
// Text only: the table drives the usage and --help pages, while Run picks the command by its own
// comparisons. A new command needs a row here and a branch there, and the rows print in this
// order.
constexpr CommandHelp kCommands[] = {
    {"pkg list FILE.QPG", "Lists a picture package: index, payload offset and name (UTF-8) of every picture."},
    {"pkg extract FILE.QPG DIR", "Writes every picture of a package as a PNG into DIR, with manifest.json."},
    {"pkg build DIR FILE.QPG", "Builds a picture package from DIR's manifest.json and PNGs."},
    {"anim list FILE.QAS", "Lists an animation set's units: name, play mode, base position, depth, frames."},
    {"anim extract FILE.QAS DIR", "Writes an animation set as anim.json and one PNG per picture into DIR."},
    {"anim build DIR FILE.QAS", "Builds an animation set from DIR's anim.json and PNGs."},
    {"snd list FILE.QSG", "Lists a sound package: index, offset, channels, rate, sample bits, bytes, name."},
    {"snd extract FILE.QSG DIR", "Writes every sound of a package as a WAVE file into DIR, with manifest.json."},
    {"snd build DIR FILE.QSG", "Builds a sound package from DIR's manifest.json and WAVE files (PCM, 8 or 16 bits)."},
    {"save show FILE.sav", "Prints a save file's record as JSON, every field named."},
    {"save build FILE.json FILE.sav", "Writes a save file from that JSON, refusing a field outside its range."},
    {"history csv FILE.hist [OUT.csv]", "Prints or writes a save's growth history as CSV."},
    {"sheet FILE OUT.png", "Draws a labelled contact sheet of a picture package or animation set."},
    {"say zh|en TEXT OUT.wav", "Speaks TEXT in the reading-aloud voice into a WAVE file."},
    {"head FILE", "Prints how many bytes of a package or animation set come before its first picture or block."},
};

void PrintCommands(std::FILE* out)
{
    bool first = true;
    for (const CommandHelp& command : kCommands) {
        // The six spaces are as wide as "usage:", which keeps the command lines aligned under the
        // first.
        std::fprintf(out, "%s qeltool %s\n", first ? "usage:" : "      ", command.usage);
        first = false;
    }
}

}  // namespace

// Expects the arguments after the group word, with the verb still at args[0], so the sizes count
// it: "pkg extract A.QPG out" arrives as three entries and calls verbs.extract("A.QPG", "out").
int RunListExtractBuild(const Args& args, const ListExtractBuild& verbs)
{
    if (args.size() == 2 && args[0] == "list")
        return verbs.list(args[1]);
    if (args.size() == 3 && args[0] == "extract")
        return verbs.extract(args[1], args[2]);
    if (args.size() == 3 && args[0] == "build")
        return verbs.build(args[1], args[2]);
    // An unknown verb and a known verb with the wrong number of arguments both end here, before
    // any file is touched.
    return Usage();
}

// Prints to stderr, unlike Help, so redirected output never receives the usage text.
int Usage()
{
    PrintCommands(stderr);
    std::fputs("Run qeltool --help for what each command does.\n", stderr);
    return 2;
}

int Help()
{
    // puts adds its own newline, so the one ending the text leaves a blank line before the
    // commands.
    std::puts("qeltool: the game's picture packages, animation sets, sound packages, save files and growth\n"
              "histories from the command line. Status 0 done, 1 refused input (one line on stderr), 2 usage.\n");
    for (const CommandHelp& command : kCommands)
        std::printf("  qeltool %s\n      %s\n", command.usage, command.does);
    std::puts("\n  qeltool --help\n      Prints this page.");
    return 0;
}

}  // namespace qeltool

namespace {

int Run(int argc, char** argv)
{
    // Must come before argv[1] is read: with no arguments that pointer is null, and a string
    // cannot be built from it.
    if (argc < 2)
        return qeltool::Usage();
    const std::string command = argv[1];
    // Drops the program name and the command word: "qeltool pkg list A.QPG" has argc 4 and leaves
    // "list" and "A.QPG".
    const qeltool::Args args(argv + 2, argv + argc);
    if (command == "pkg")
        return qeltool::PackageCommand(args);
    if (command == "anim")
        return qeltool::AnimCommand(args);
    if (command == "snd")
        return qeltool::SoundCommand(args);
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
    // Recognised only as the first word; anything after it is ignored.
    if (command == "-h" || command == "--help")
        return qeltool::Help();
    return qeltool::Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    // Sizes come from outside files; an allocation that fails is a refusal, not a crash.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand first or the general
        // one would take it and print the library's wording.
        return qeltool::Refuse("out of memory");
    } catch (const std::exception& e) {
        return qeltool::Refuse(e.what());
    }
}
