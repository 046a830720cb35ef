// The words of the browser page's own controls (web/PageTexts.h): every text the page names is
// in the table and every one in the table is named by the page, and the page is given them in
// the language in use, as JSON it can read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/Language.h"
#include "web/PageTexts.h"

namespace {

// A set folds repeated ids into one, so a duplicate cannot show here;
// IdsAreUniqueAndContextsSayThePage looks for those.
std::set<std::string> TableIds() {
    std::set<std::string> ids;
    for (const page_text::Entry& e : page_text::kTexts) ids.insert(e.id);
    return ids;
}

// The ids index.html names: data-text="ID", pageText('ID' and say('ID'.
std::set<std::string> PageIds() {
    // A page that cannot be opened gives an empty text and so no ids, which the caller has to
    // check for.
    std::ifstream in(QEL_PAGE_HTML);
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    std::set<std::string> ids;
    // The group captures the id alone: pageText('replace-yes' gives replace-yes. Only lower-case
    // letters, digits and hyphens match, so an id the page puts together at run time is not found.
    const std::regex named(R"re((?:data-text="|pageText\('|say\(')([a-z0-9-]+)["'])re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    return ids;
}

TEST(PageTexts, EveryTextThePageNamesIsInTheTableAndNoneElse) {
    const std::set<std::string> page = PageIds(), table = TableIds();
    // Stops the test when too few ids were found, so that an unread page gives one clear failure
    // instead of one for each table entry.
    ASSERT_GT(page.size(), 10u) << "index.html not read from " << QEL_PAGE_HTML;
    for (const std::string& id : page) EXPECT_TRUE(table.count(id)) << "the page names " << id << ", which the table lacks";
    for (const std::string& id : table) EXPECT_TRUE(page.count(id)) << "the page never shows " << id;
}

TEST(PageTexts, IdsAreUniqueAndContextsSayThePage) {
    std::set<std::string> seen;
    for (const page_text::Entry& e : page_text::kTexts) {
        EXPECT_TRUE(seen.insert(e.id).second) << e.id << " twice";
        // Searching backwards from position 0 can match only at the start, so the result is 0 when
        // the context has the prefix and npos otherwise.
        EXPECT_EQ(std::string(e.text.context).rfind("web page: ", 0), 0u) << e.id << ": " << e.text.context;
        // The page's JSON carries a single string for each id, with no place for a plural form.
        EXPECT_EQ(e.text.plural, nullptr) << e.id;
    }
}

TEST(PageTexts, JsonStrings) {
    // A newline has its short escape while other control characters take four lower-case hex
    // digits; 0x7F and UTF-8 text pass through unchanged. The case with a zero byte gives its
    // length, because a plain literal would end at that byte.
    const struct {
        std::string text, json;
    } cases[] = {
        {"", R"("")"},
        {"Download", R"("Download")"},
        {"天降仙緣", "\"天降仙緣\""},
        {"say \"no\"", R"("say \"no\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"two\nlines", R"("two\nlines")"},
        {"tab\there\x01", R"("tab\u0009here\u0001")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"上傳存檔…", "\"上傳存檔…\""},
    };
    for (const auto& c : cases) EXPECT_EQ(page_text::JsonString(c.text), c.json) << c.text;
}

TEST(PageTexts, HtmlLanguages) {
    const struct {
        // Codes with a tag of their own come first; otherwise an underscore becomes a hyphen, and
        // a code without one is its own tag.
        const char *code, *tag;
    } cases[] = {{"zh_TW", "zh-Hant"}, {"en", "en"}, {"qps", "en-XA"}, {"pt_BR", "pt-BR"}, {"ja", "ja"}};
    for (const auto& c : cases) EXPECT_EQ(page_text::HtmlLanguage(c.code), c.tag) << c.code;
}

// The JSON the page is given holds the language's tag and code, and each id with its shown text,
// in the language in use.
void ExpectTexts(const std::string& json, const std::string& tag, const std::string& code, bool translated) {
    EXPECT_EQ(json.rfind("{\"lang\":" + page_text::JsonString(tag) + ",\"code\":" + page_text::JsonString(code) +
                             ",\"texts\":{",
                         0),
              0u)
        << json;
    EXPECT_EQ(json.substr(json.size() - 2), "}}");
    // Each id and text is looked for as one joined piece, so a text under the wrong id fails,
    // while the order of the entries is left free.
    for (const page_text::Entry& e : page_text::kTexts) {
        const std::string shown = lang::Shown(e.text);
        EXPECT_NE(json.find(page_text::JsonString(e.id) + ":" + page_text::JsonString(shown)), std::string::npos)
            << e.id << " as " << shown;
        // A text counts as translated when it differs from its source, so an entry whose
        // translation equals the source would fail here.
        if (translated) EXPECT_NE(shown, e.text.source) << e.id << " is not translated";
        else EXPECT_EQ(shown, e.text.source) << e.id;
    }
}

TEST(PageTexts, GivenInTheReference) {
    // The reference texts need no catalogue, so a directory that does not exist will do. TextsJson
    // takes no argument: it follows the language chosen last.
    lang::UseLanguage("/nonexistent", "zh_TW");
    const std::string json = page_text::TextsJson();
    ExpectTexts(json, "zh-Hant", "zh_TW", false);
    EXPECT_NE(json.find("\"heading\":\"天降仙緣\""), std::string::npos) << json;
}

TEST(PageTexts, GivenInEnglishWithEveryTextTranslated) {
    const char* dir = std::getenv("QEL_TEST_GAME_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "QEL_TEST_GAME_DIR is not set (./test.sh sets it)";
    ASSERT_TRUE(lang::UseLanguage(dir, "en"));
    const std::string json = page_text::TextsJson();
    ExpectTexts(json, "en", "en", true);
    // ExpectTexts takes its expected words from lang::Shown, so these literals check the
    // catalogue's words independently. The {0} stays unfilled in the JSON.
    const struct {
        const char *id, *shown;
    } cases[] = {{"heading", "Raising the Heavenly Ward"}, {"download", "Download"}, {"replace-yes", "OK"},
                 {"replace-no", "Cancel"}, {"replace-question", "Overwrite slot {0}?"}};
    for (const auto& c : cases)
        EXPECT_NE(json.find(page_text::JsonString(c.id) + ":" + page_text::JsonString(c.shown)), std::string::npos) << c.id;
    // The language outlives the test, so the reference is put back for those that follow.
    lang::UseLanguage(dir, "zh_TW");
}

}  // namespace
