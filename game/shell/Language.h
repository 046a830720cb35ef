#pragma once
// The player's language: which catalogue is in use, and the shown form of every catalogue text.
// The reference language (zh_TW) needs no catalogue to be shown: a text missing from the chosen
// catalogue, or every text when the catalogue is missing or damaged, is shown in its reference
// form, and the game says so once on stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/Text.h"

namespace lang {

// How the language's lines are set: Chinese keeps its cells and byte-counted breaking (the text
// goes to the Big5 path of the font), languages written with spaces break between words measured
// in pixels (the UTF-8 path).
enum class Script { ChineseCells, SpacedWords };

struct LanguageInfo {
    const char* code;       // "zh_TW", "en", "qps"
    const char* name;       // the language's own name, as the language menu shows it (UTF-8)
    Script script;
    bool offered;           // false for test languages, never offered to players
};

// Every language the game knows, the reference first.
const std::vector<LanguageInfo>& Languages();

// The language a setting of "auto" or a code gives: auto reads LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG in that order, the first one set deciding; zh* gives zh_TW, C and POSIX the reference, any
// other value en when its catalogue is installed (<game dir>/Locale/en.mo reads and translates at
// least one text), the reference until then; nothing set the reference. An unknown code gives the reference and a line on stderr.
// `gameDirectory` "" is the current directory.
std::string ResolveLanguage(std::string_view setting, const std::string& gameDirectory);
// The same with the environment and the installed catalogues given, for tests.
using Environment = std::function<const char*(const char* variable)>;
using Installed = std::function<bool(const std::string& code)>;
std::string ResolveLanguage(std::string_view setting, const Environment& environment, const Installed& installed);
// The path of a language's catalogue in a game directory ("" the current one).
std::string CataloguePath(const std::string& gameDirectory, const std::string& code);

// Makes `code` the language in use, reading its catalogue from the game directory. False, with
// the reference in use and a line on stderr, when the catalogue is missing or damaged (the
// reference's own catalogue may be missing without a word). A catalogue lacking texts is said so
// once, with their number; QEL_LANG_DEBUG=1 in the environment names each. In the browser the page
// hears of it (qelNotify "language") and shows its own controls' words in the language too.
bool UseLanguage(const std::string& gameDirectory, const std::string& code);
const LanguageInfo& Current();

// The text in the language in use, UTF-8; valid until the next UseLanguage. A text the catalogue
// lacks is shown in its reference form.
const std::string& Shown(const content::Text& text);
// The text for a count, in the plural form the language's catalogue chooses for `n`; without a
// translation, the reference's singular for 1 and its plural for any other count.
const std::string& Shown(const content::Text& text, unsigned long n);
// The texts looked up since UseLanguage that the catalogue in use lacks ("context|source"), each
// once: what QEL_LANG_DEBUG prints, for tests.
const std::vector<std::string>& MissedTexts();
// A shown text with {0}, {1}, ... replaced by the arguments, in whatever order the translation
// put them.
std::string Format(const std::string& shown, const std::vector<std::string>& arguments);

}  // namespace lang
