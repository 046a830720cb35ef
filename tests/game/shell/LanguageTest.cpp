/*
 * Checks how the shell picks a language and finds a text in it, using real catalogues compiled
 * from PO strings into a work directory. A test installs a catalogue, chooses a language through
 * Use, then reads texts with lang::Shown and fills them with lang::Format. The choice, the loaded
 * catalogue and the list of missed texts are shared by the whole process, so the fixture returns
 * to zh_TW after each test. Choosing a code from settings and environment is tested apart from
 * loading, through ResolveLanguage. Stderr output is part of the contract: problems are reported
 * when the language is chosen, not at each lookup.
 */
#include "game/shell/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/GameHarness.h"
#include "support/Msgfmt.h"

namespace {

namespace fs = std::filesystem;
using test_support::WorkDir;

constexpr content::Text kTitle = TEXT("gallery", "回憶畫廊");
// One reference text under two contexts. The English catalogue gives "age" here and "years old"
// for the calendar, so a lookup that ignored the context would fail.
constexpr content::Text kAge = TEXT("growth chart", "歲");
constexpr content::Text kAgeElsewhere = TEXT("calendar", "歲");
constexpr content::Text kEndings = PLURAL("gallery", "{0} 個結局", "{0} 個結局們");
// Has an entry in the English catalogue, but with an empty msgstr, which must count as
// untranslated instead of being shown as an empty text.
constexpr content::Text kUntranslated = TEXT("gallery", "尚未翻譯");

// Each msgstr repeats its msgid, so installing this catalogue changes no text on screen.
const std::string kReferencePo = CatalogueHeader() +
    "msgctxt \"gallery\"\nmsgid \"回憶畫廊\"\nmsgstr \"回憶畫廊\"\n\n"
    "msgctxt \"growth chart\"\nmsgid \"歲\"\nmsgstr \"歲\"\n\n"
    "msgctxt \"calendar\"\nmsgid \"歲\"\nmsgstr \"歲\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"{0} 個結局\"\nmsgid_plural \"{0} 個結局們\"\nmsgstr[0] \"{0} 個結局\"\nmsgstr[1] \"{0} 個結局們\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"尚未翻譯\"\nmsgstr \"尚未翻譯\"\n";

// Five entries, the plural pair counting as one; the last has no translation. The message "1 of 5
// texts" expected below depends on these counts, so adding an entry here changes it.
const std::string kEnglishPo = CatalogueHeader() +
    "msgctxt \"gallery\"\nmsgid \"回憶畫廊\"\nmsgstr \"Gallery of memories\"\n\n"
    "msgctxt \"growth chart\"\nmsgid \"歲\"\nmsgstr \"age\"\n\n"
    "msgctxt \"calendar\"\nmsgid \"歲\"\nmsgstr \"years old\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"{0} 個結局\"\nmsgid_plural \"{0} 個結局們\"\nmsgstr[0] \"{0} ending\"\nmsgstr[1] \"{0} endings\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"尚未翻譯\"\nmsgstr \"\"\n";

// A game directory of the test's own with the catalogues given as PO texts.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = std::make_unique<WorkDir>("language");
        fs::create_directories(Locale());
    }
    // The chosen language outlives the fixture, so it is put back for the tests that follow;
    // whatever the switch prints is captured and dropped.
    void TearDown() override {
        testing::internal::CaptureStderr();
        lang::UseLanguage("", "zh_TW");
        testing::internal::GetCapturedStderr();
    }
    std::string Dir() const { return work->Path().string(); }
    fs::path Locale() const { return work->Path() / "Locale"; }
    // The path is given without an extension; the result is the <code>.mo that other tests remove
    // or overwrite. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void Install(const std::string& code, const std::string& po) {
        ASSERT_FALSE(CompileCatalogue((Locale() / code).string(), po).empty()) << code;
    }
    // UseLanguage with what it printed on stderr.
    bool Use(const std::string& code, std::string& printed) {
        // GoogleTest allows one stderr capture at a time, so a caller must have closed its own
        // before calling Use.
        testing::internal::CaptureStderr();
        const bool ok = lang::UseLanguage(Dir(), code);
        printed = testing::internal::GetCapturedStderr();
        return ok;
    }
    // Counts newline characters, so a message without a final newline would not be counted as a
    // line.
    static size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

    std::unique_ptr<WorkDir> work;
};

// The order and the size are both fixed here. The test language is in the table, so its code can
// be chosen, but it is not offered.
TEST_F(LanguageTest, TheLanguagesAreTheReferenceFirstAndATestLanguageNotOffered) {
    const auto& all = lang::Languages();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_STREQ(all[0].code, "zh_TW");
    EXPECT_EQ(all[0].script, lang::Script::ChineseCells);
    EXPECT_TRUE(all[0].offered);
    EXPECT_STREQ(all[1].code, "en");
    EXPECT_EQ(all[1].script, lang::Script::SpacedWords);
    EXPECT_TRUE(all[1].offered);
    EXPECT_STREQ(all[2].code, "qps");
    EXPECT_EQ(all[2].script, lang::Script::SpacedWords);
    EXPECT_FALSE(all[2].offered);
}

// The variables are read in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and an empty one is
// passed over. With LANGUAGE empty, LC_ALL en_GB and LANG zh_TW the answer is en. Within LANGUAGE
// the first entry decides: "fr:zh_TW" gives en, not zh_TW. Any Chinese locale, C and POSIX give
// the reference; other languages give English if it is installed.
TEST_F(LanguageTest, AutomaticChoiceReadsTheEnvironmentInItsOrder) {
    struct Case {
        const char* setting;
        std::map<std::string, std::string> environment;
        bool englishInstalled;
        const char* chosen;
    };
    const Case cases[] = {
        {"auto", {}, true, "zh_TW"},
        {"", {}, true, "zh_TW"},
        {"auto", {{"LANG", "zh_TW.UTF-8"}}, true, "zh_TW"},
        {"auto", {{"LANG", "zh_CN.UTF-8"}}, true, "zh_TW"},
        {"auto", {{"LANG", "zh_HK"}}, true, "zh_TW"},
        {"auto", {{"LANG", "en_US.UTF-8"}}, true, "en"},
        {"auto", {{"LANG", "en_US.UTF-8"}}, false, "zh_TW"},  // English not installed yet
        {"auto", {{"LANG", "de_DE.UTF-8"}}, true, "en"},
        {"auto", {{"LANG", "C"}}, true, "zh_TW"},
        {"auto", {{"LANG", "C.UTF-8"}}, true, "zh_TW"},
        {"auto", {{"LANG", "POSIX"}}, true, "zh_TW"},
        {"auto", {{"LANG", ""}}, true, "zh_TW"},
        {"auto", {{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}}, true, "zh_TW"},
        {"auto", {{"LANGUAGE", "fr:zh_TW"}, {"LANG", "zh_TW.UTF-8"}}, true, "en"},
        {"auto", {{"LANGUAGE", ""}, {"LC_ALL", "en_GB.UTF-8"}, {"LANG", "zh_TW.UTF-8"}}, true, "en"},
        {"auto", {{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "en_US"}}, true, "zh_TW"},
        {"auto", {{"LC_MESSAGES", "en_US"}, {"LANG", "zh_TW.UTF-8"}}, true, "en"},
        {"auto", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, true, "zh_TW"},  // the first set one decides
        {"en", {{"LANG", "zh_TW.UTF-8"}}, false, "en"},  // a code wins over the environment
        {"zh_TW", {{"LANG", "en_US.UTF-8"}}, true, "zh_TW"},
        {"qps", {}, true, "qps"},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "setting '" << c.setting << "'";
        for (const auto& [k, v] : c.environment) what << " " << k << "=" << v;
        // Behaves like getenv: null for a variable that is not set, an empty string for one set to
        // nothing. The cases need both.
        const auto environment = [&](const char* variable) -> const char* {
            auto it = c.environment.find(variable);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        // Says yes to English alone, yet "qps" and an uninstalled "en" are still returned when set
        // by code: installation matters to the automatic choice, not to an explicit one.
        const auto installed = [&](const std::string& code) { return code == "en" && c.englishInstalled; };
        EXPECT_EQ(lang::ResolveLanguage(c.setting, environment, installed), c.chosen) << what.str();
    }
}

TEST_F(LanguageTest, AnUnknownCodeGivesTheReferenceAndSaysSo) {
    // The predicate calls everything installed, so "fr" is refused because it is not in the table.
    // The escape byte must come out as the text \x1B, or the setting could send control sequences
    // to the terminal.
    testing::internal::CaptureStderr();
    const std::string chosen = lang::ResolveLanguage("fr\x1b[2J", [](const char*) { return nullptr; },
                                                     [](const std::string&) { return true; });
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(chosen, "zh_TW");
    EXPECT_EQ(Lines(printed), 1u) << printed;
    EXPECT_NE(printed.find("unknown language 'fr\\x1B[2J'"), std::string::npos) << printed;
}

// English counts as installed once the game directory's Locale/en.mo translates something.
TEST_F(LanguageTest, EnglishIsChosenForAnEnglishDesktopOnceItsCatalogueTranslates) {
    // Holds only the variables that were set, so that at the end an unset one stays unset instead
    // of becoming empty.
    std::map<std::string, std::string> saved;
    // All four are cleared because any of the first three, if set on the machine running the test,
    // would be read before LANG.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(v)) saved[v] = value;
        unsetenv(v);
    }
    setenv("LANG", "en_US.UTF-8", 1);
    std::string untranslated = kEnglishPo;
    // Searching with the quotes matches a whole msgstr: "{0} ending" cannot hit "{0} endings", nor
    // "age" a part of a longer string. The result is a well-formed catalogue with every
    // translation empty, which must not count as installed.
    for (const char* english : {"Gallery of memories", "age", "years old", "{0} ending", "{0} endings"}) {
        const std::string quoted = std::string("\"") + english + "\"";
        untranslated.replace(untranslated.find(quoted), quoted.size(), "\"\"");
    }
    struct Case {
        const char* name;
        const std::string* po;  // null: no catalogue
        const char* chosen;
    };
    const Case cases[] = {{"none", nullptr, "zh_TW"}, {"untranslated", &untranslated, "zh_TW"}, {"translated", &kEnglishPo, "en"}};
    for (const Case& c : cases) {
        // Clears what the previous case left; removing a file that is not there is no error.
        fs::remove(Locale() / "en.mo");
        if (c.po) Install("en", *c.po);
        EXPECT_EQ(lang::ResolveLanguage("auto", Dir()), c.chosen) << c.name;
        EXPECT_EQ(lang::ResolveLanguage("en", Dir()), "en") << c.name << ": a choice of English is kept";
    }
    {
        // The braces close the stream, so the bytes are on disk before ResolveLanguage reads the
        // file.
        std::ofstream damaged(Locale() / "en.mo", std::ios::binary);
        damaged << "damaged";
    }
    EXPECT_EQ(lang::ResolveLanguage("auto", Dir()), "zh_TW") << "damaged";
    unsetenv("LANG");
    for (const auto& [v, value] : saved) setenv(v.c_str(), value.c_str(), 1);
}

TEST_F(LanguageTest, TranslationsAreShownByContextAndMissingOnesFallBackToTheReferenceNamedOnce) {
    Install("zh_TW", kReferencePo);
    Install("en", kEnglishPo);
    std::string printed;
    ASSERT_TRUE(Use("en", printed)) << printed;
    EXPECT_STREQ(lang::Current().code, "en");
    // the number of untranslated texts is said once, at the change of language
    EXPECT_EQ(Lines(printed), 1u) << printed;
    EXPECT_NE(printed.find("en.mo: 1 of 5 texts have no translation"), std::string::npos) << printed;

    testing::internal::CaptureStderr();
    EXPECT_EQ(lang::Shown(kTitle), "Gallery of memories");
    EXPECT_EQ(lang::Shown(kAge), "age");
    EXPECT_EQ(lang::Shown(kAgeElsewhere), "years old");
    // Asked three times but listed once in MissedTexts.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lang::Shown(kUntranslated), "尚未翻譯");
    EXPECT_EQ(lang::Shown(TEXT("nowhere", "不在目錄")), "不在目錄");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing more on stderr without QEL_LANG_DEBUG";
    // An entry is context|text. An empty translation and a text the catalogue has never heard of
    // end up in the same list.
    EXPECT_EQ(lang::MissedTexts(), (std::vector<std::string>{"gallery|尚未翻譯", "nowhere|不在目錄"}));

    // the same text asked again is the same string, not a new one
    EXPECT_EQ(&lang::Shown(kTitle), &lang::Shown(kTitle));
}

// In English 0 takes the plural form, as 2 and 8 do. Without a catalogue the reference has its own
// rule: its singular for 1 and its plural for 3, and neither counts as missed.
TEST_F(LanguageTest, PluralsTakeTheCataloguesFormOrTheReferencesSingularForOne) {
    Install("en", kEnglishPo);
    std::string printed;
    ASSERT_TRUE(Use("en", printed)) << printed;
    struct Case {
        unsigned long n;
        const char* shown;
    };
    for (const Case& c : {Case{0, "{0} endings"}, Case{1, "{0} ending"}, Case{2, "{0} endings"}, Case{8, "{0} endings"}})
        EXPECT_EQ(lang::Shown(kEndings, c.n), c.shown) << c.n;
    // Shown picks the form for the count but leaves {0} in place; Format puts the number in, so
    // the count is passed twice.
    EXPECT_EQ(lang::Format(lang::Shown(kEndings, 8), {"8"}), "8 endings");

    ASSERT_TRUE(Use("zh_TW", printed)) << printed;  // no catalogue: the reference itself, silently
    EXPECT_EQ(printed, "");
    EXPECT_EQ(lang::Shown(kEndings, 1), "{0} 個結局");
    EXPECT_EQ(lang::Shown(kEndings, 3), "{0} 個結局們");
    EXPECT_TRUE(lang::MissedTexts().empty());
}

TEST_F(LanguageTest, AMissingOrDamagedCatalogueIsSaidOnceAndTheReferenceIsShown) {
    struct Case {
        const char* name;
        std::string bytes;  // "" : no file
        const char* says;
    };
    // The length 12 is spelled out because the literal contains zero bytes, at which a plain C
    // string would end.
    const Case cases[] = {
        {"missing", "", "Locale/en.mo: missing; the texts are shown in the reference language"},
        {"not a catalogue", "this is not a catalogue at all, just text", "Locale/en.mo: not a message catalogue"},
        {"cut short", std::string("\xde\x12\x04\x95\x00\x00\x00\x00\x09\x00\x00\x00", 12), "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Locale() / "en.mo");
        if (!c.bytes.empty()) {
            std::ofstream out(Locale() / "en.mo", std::ios::binary);
            out << c.bytes;
        }
        std::string printed;
        // A failed choice does not keep the requested code: Use returns false and the current
        // language becomes zh_TW.
        EXPECT_FALSE(Use("en", printed));
        EXPECT_EQ(Lines(printed), 1u) << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        EXPECT_STREQ(lang::Current().code, "zh_TW");
        // Lookups after the failure stay silent; the one line printed at the choice is the whole
        // report.
        testing::internal::CaptureStderr();
        EXPECT_EQ(lang::Shown(kTitle), "回憶畫廊");
        EXPECT_EQ(lang::Shown(kEndings, 2), "{0} 個結局們");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // a damaged reference catalogue is said too; the reference texts are shown all the same
    {
        // An absent reference catalogue is normal and silent, but a damaged one makes the choice
        // fail with a message.
        std::ofstream out(Locale() / "zh_TW.mo", std::ios::binary);
        out << "damaged";
    }
    std::string printed;
    EXPECT_FALSE(Use("zh_TW", printed));
    EXPECT_EQ(Lines(printed), 1u) << printed;
    EXPECT_EQ(lang::Shown(kAge), "歲");
}

TEST_F(LanguageTest, AChangedCatalogueShowsAtTheNextChoiceOfLanguage) {
    Install("en", kEnglishPo);
    std::string printed;
    ASSERT_TRUE(Use("en", printed));
    EXPECT_EQ(lang::Shown(kTitle), "Gallery of memories");
    std::string changed = kEnglishPo;
    // 19 is the length of "Gallery of memories", so the whole translation is replaced.
    changed.replace(changed.find("Gallery of memories"), 19, "Memories");
    Install("en", changed);
    EXPECT_EQ(lang::Shown(kTitle), "Gallery of memories") << "read once, at the choice";
    // Choosing the code already in use must read the file again; a shortcut for an unchanged code
    // would break this.
    ASSERT_TRUE(Use("en", printed));
    EXPECT_EQ(lang::Shown(kTitle), "Memories");
}

TEST_F(LanguageTest, FormatPutsArgumentsWhereTheTranslationHasThem) {
    struct Case {
        const char* shown;
        std::vector<std::string> arguments;
        const char* formatted;
    };
    // A placeholder is a number directly between braces. "{x}", "{}", "{ 0}" and a lone brace at
    // the end are copied as they stand, and arguments may be reordered or repeated.
    const Case cases[] = {
        {"{0} / {1}", {"3", "8"}, "3 / 8"},
        {"{1} of {0}", {"8", "3"}, "3 of 8"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{2} kept", {"a"}, "{2} kept"},  // no such argument: the placeholder stays
        {"{x} {} { 0} {", {"a"}, "{x} {} { 0} {"},
        {"{9}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
        {"{0}", {"{1}", "no"}, "{1}"},  // an argument is not formatted again
    };
    for (const Case& c : cases) EXPECT_EQ(lang::Format(c.shown, c.arguments), c.formatted) << c.shown;
}

}  // namespace
