/*
 * Supplies the words of the command-line help as compile-time constants, with no logic of its own.
 * Two tables pair a left column, an option or a key, with the words of its right column, and the
 * headings name the sections that the tables and the files text fill. kHelpFiles states the
 * general rules for where things live, while kHelpThisRun is a pattern whose four placeholders
 * take the results of those rules. The constants are inline, so several source files can include
 * this header without duplicate definitions.
 */
#pragma once
// What `--help` and the command line print: the usage, a sentence for every option, the keys and
// where the player's files live. The options' spellings and their N, DIR, FILE and CODE stay as
// typed; the words around them are texts.
#include "game/content/Text.h"

namespace content {

// TRANSLATORS: the program name, the options and N, DIR, FILE and CODE are typed as they stand.
inline constexpr Text kUsage = TEXT(
    "command line",
    "usage: heavenly-ward [--fullscreen | --windowed] [--scale N] [--data-dir DIR] [--save-dir DIR] [--settings FILE]"
    " [--lang CODE] [--seed N]\n"
    "       heavenly-ward --headless [--seed N] [--lang CODE] [--data-dir DIR] [--save-dir DIR] [--settings FILE]"
    " [--script FILE] [--ticks N] [--monkey N] [--trace] [--dump-state FILE]\n"
    "       heavenly-ward --help | --version");
inline constexpr Text kHelpIntro = TEXT("command line", "Raising the Heavenly Ward: raise a girl from ten until she is grown.");
inline constexpr Text kHelpOptionsHeading = TEXT("command line", "Options:");
inline constexpr Text kHelpKeysHeading = TEXT("command line", "Keys:");
// Belongs to kHelpFiles, whose lines already carry their indent and both columns; the rows of the
// two tables hold bare cells, so their alignment is left to the code that prints them.
inline constexpr Text kHelpFilesHeading = TEXT("command line", "Files:");

// One row of the option list. Only the sentence is a Text; the option is a plain string, so its
// spelling does not change with the language.
struct OptionHelp {
    // Includes the argument's placeholder and sometimes a second spelling, as in "--help, -h". It
    // is a label to print, not a string to compare with an argument: "--scale" does not equal
    // "--scale N".
    const char* option;  // as typed
    // States defaults, ranges and limits to window or headless runs in words, so a change in how
    // the option behaves needs a change here too.
    Text sentence;
};
// The rows follow the order of kUsage, window options first and headless ones later, so a new
// option has to be entered in both places. The numbers in the sentences work out as follows:
// "--scale 3" asks for a window of 1920 x 1440, and "--ticks 50" ends a headless run after 5
// seconds of its virtual clock.
inline constexpr OptionHelp kOptionHelp[] = {
    {"--fullscreen", TEXT("command line: option", "Start fullscreen; the frame is letterboxed on the desktop's own mode (window only).")},
    {"--windowed", TEXT("command line: option", "Start in a window even when the settings say fullscreen (window only).")},
    {"--scale N", TEXT("command line: option", "Open the window at N times the 640 x 480 frame, 1 to 8 (window only; default: the settings, else 2 or what the desktop has room for).")},
    {"--data-dir DIR", TEXT("command line: option", "Use DIR as the game directory (Data/, Music/, the clips); its saves stay in it.")},
    {"--save-dir DIR", TEXT("command line: option", "Keep the save slots and the autosave in DIR.")},
    {"--settings FILE", TEXT("command line: option", "Read and write the settings in FILE instead of the player's settings file.")},
    {"--lang CODE", TEXT("command line: option", "Show the texts in language CODE: zh_TW (the reference), en, or auto to choose from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (default: the settings, else auto).")},
    {"--seed N", TEXT("command line: option", "Seed the random generator with N instead of the clock, so a run repeats.")},
    {"--headless", TEXT("command line: option", "Run without a window on a virtual clock, driven by a script; for tests and tools.")},
    // TRANSLATORS: the script's verbs (lclick, rclick, move, key, keydown, keyup, shot, quit) are typed as they stand.
    {"--script FILE", TEXT("command line: option", "The headless run's input, one event a line: TICK lclick X Y, rclick X Y, move X Y, key CODE, keydown CODE and keyup CODE (a held key), shot FILE.png, quit.")},
    {"--ticks N", TEXT("command line: option", "End the headless run after N ticks of 100 ms.")},
    {"--monkey N", TEXT("command line: option", "Play N ticks of seeded random clicks, moves and keys, checking the record, the views and a yearly save and load on every tick; for soak tests (headless).")},
    {"--trace", TEXT("command line: option", "Print one line per notable event (views, music, clips, saves, half months).")},
    {"--dump-state FILE", TEXT("command line: option", "Write the daughter's record as JSON when the run ends.")},
    {"--help, -h", TEXT("command line: option", "Print this help and exit.")},
    {"--version", TEXT("command line: option", "Print the version and exit.")},
};

// Both columns are texts here, unlike OptionHelp, because names such as "Left button" are words to
// translate.
struct KeyHelp {
    // May join several keys that share an action, or say how a key is pressed, as in "Tab (held),
    // F".
    Text key;
    // Starts in lower case and has no final period, since it reads on from the key's name.
    Text action;
};
// Some rows lean on others: Backspace refers to Escape for the gallery, and Escape refers to the
// right button. When one of these actions changes, check the rows that point to it as well.
inline constexpr KeyHelp kKeyHelp[] = {
    {TEXT("command line: key", "Left button"), TEXT("command line: key action", "choose; everything in the game is played with it")},
    {TEXT("command line: key", "Right button"), TEXT("command line: key action", "cancel, go back")},
    {TEXT("command line: key", "Escape"), TEXT("command line: key action", "what the right button does: back to the top panel, cancel, decline; over the plan or with the frame on it, take the last entry back; in the gallery, back to the start menu; skips the opening")},
    {TEXT("command line: key", "Enter, Space"), TEXT("command line: key action", "choose the highlighted or framed item as a left click on it would, answer a question with its left button, go on")},
    {TEXT("command line: key", "Arrow keys"), TEXT("command line: key action", "move the highlight on the start menu, in its load list and between a question's answers; move the frame to the nearest item on the main screen, the guardian choice and the gallery")},
    {TEXT("command line: key", "Backspace"), TEXT("command line: key action", "take the last plan entry back; in the gallery, as Escape")},
    {TEXT("command line: key", "F11, Alt+Enter"), TEXT("command line: key action", "toggle fullscreen; the next start keeps it")},
    {TEXT("command line: key", "Tab (held), F"), TEXT("command line: key action", "fast-forward the opening and the half month's scenes; the mini-games keep their pace")},
    {TEXT("command line: key", "M"), TEXT("command line: key action", "mute the music and the sound effects together; M again brings both back")},
    {TEXT("command line: key", "F12"), TEXT("command line: key action", "screenshot, written as shot-YYYYMMDD-HHMMSS.png into the screenshot folder")},
};

// TRANSLATORS: the $VARIABLES, paths and options are typed as they stand; keep the two columns.
inline constexpr Text kHelpFiles = TEXT(
    "command line",
    "  saves        $XDG_DATA_HOME/heavenly-ward/saves (else ~/.local/share/heavenly-ward/saves);\n"
    "               with --data-dir DIR or $QEL_GAME_DIR, that game directory; --save-dir wins.\n"
    "               Saves an earlier version left in ~/.local/share/qelgame are moved there once.\n"
    "  settings     $XDG_CONFIG_HOME/heavenly-ward/settings.ini (else ~/.config/heavenly-ward/...);\n"
    "               --settings FILE wins; a headless run keeps none unless given --settings.\n"
    "               Options on the command line win over the settings for that run.\n"
    "  screenshots  $XDG_PICTURES_DIR, else a screenshots folder beside the saves.\n"
    "  game data    --data-dir DIR, else $QEL_GAME_DIR, else ../share/heavenly-ward from the\n"
    "               program's folder, else ~/.local/share/qelgame (what ./play.sh builds).");

// Texts end without a newline: the code adds it.
// The rules above worked out for this run: {0} the game data, {1} the saves, {2} the settings,
// {3} the screenshots.
inline constexpr Text kHelpThisRun = TEXT(
    "command line",
    "For this run:\n  game data    {0}\n  saves        {1}\n  settings     {2}\n  screenshots  {3}");
// Worded to stand in place of a path at {0} of kHelpThisRun.
inline constexpr Text kHelpNoGameData = TEXT("command line", "(not found)");
// Worded for {2} of kHelpThisRun. Being headless is not enough to choose it: with --settings FILE
// a headless run does have a settings file.
inline constexpr Text kHelpNoSettings = TEXT("command line", "(none: headless)");

}  // namespace content
