/*
 * Checks that compiled gettext catalogues are loaded, searched by context and id, and asked for
 * the plural form that fits a count. Usable files come mostly from PO text run through msgfmt into
 * a temporary directory; broken ones are made by altering the bytes of a good file or by
 * assembling an MO file by hand. Plural rules are also parsed and evaluated directly, without a
 * file. A failed load or parse must report why and leave the object as it was, so several tests
 * look at the state after the failure as well as the error text.
 */
#include "qel/core/QelMessageCatalogue.h"

#include <cstring>
#include <functional>

#include "TempDir.h"
#include "support/Msgfmt.h"

namespace {

// One id under two contexts with different translations, a plural, an entry with an empty
// translation and one without context. Four of the five are translated, and the counts of 4 below
// depend on that; the header entry is not counted.
const std::string kMessages =
    "msgctxt \"chart\"\nmsgid \"歲\"\nmsgstr \"age\"\n\n"
    "msgctxt \"calendar\"\nmsgid \"歲\"\nmsgstr \"years old\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"{0} 個結局\"\nmsgid_plural \"{0} 個結局\"\nmsgstr[0] \"{0} ending\"\nmsgstr[1] \"{0} endings\"\n\n"
    "msgctxt \"gallery\"\nmsgid \"回憶畫廊\"\nmsgstr \"\"\n\n"
    "msgid \"沒有情境\"\nmsgstr \"no context\"\n";

class MessageCatalogueTest : public TempDirTest {
protected:
    // Returns the path of the compiled file. The check is an EXPECT because GoogleTest's ASSERT
    // macros need a function returning void; after a refusal the empty path is still returned and
    // the caller's load fails in turn.
    std::string Compile(const std::string& name, const std::string& po, const std::string& options = "") {
        const std::string mo = CompileCatalogue(PathOf(name), po, options);
        EXPECT_FALSE(mo.empty()) << "msgfmt refused " << name;
        return mo;
    }
    // Besides returning the bytes, this leaves good.mo in the temporary directory, which the
    // damage test loads by name.
    std::vector<unsigned char> Good() {
        const std::string mo = Compile("good", CatalogueHeader() + kMessages);
        return ReadBytes("good.mo");
    }
};

TEST_F(MessageCatalogueTest, FindsMessagesByContextInBothByteOrders) {
    // The catalogue has to recognise the byte order from the file itself, since Load is not told
    // which one was used.
    for (const char* order : {"--endianness=little", "--endianness=big"}) {
        SCOPED_TRACE(order);
        QelMessageCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.Load(Compile("m", CatalogueHeader() + kMessages, order).c_str(), &error)) << error;
        // msgfmt leaves the untranslated message out
        EXPECT_EQ(catalogue.MessageCount(), 4u);
        ASSERT_NE(catalogue.Find("chart", "歲"), nullptr);
        EXPECT_EQ(*catalogue.Find("chart", "歲"), "age");
        EXPECT_EQ(*catalogue.Find("calendar", "歲"), "years old");
        EXPECT_EQ(*catalogue.Find("", "沒有情境"), "no context");
        // Context is part of the key in both directions: an id that exists only under contexts is
        // not found without one, and an id without context is not found under "chart".
        EXPECT_EQ(catalogue.Find("", "歲"), nullptr);
        EXPECT_EQ(catalogue.Find("chart", "沒有情境"), nullptr);
        // An empty translation gives null, just like an unknown id, and not an empty string.
        EXPECT_EQ(catalogue.Find("gallery", "回憶畫廊"), nullptr);
        EXPECT_EQ(catalogue.Find("gallery", "unknown"), nullptr);
    }
}

TEST_F(MessageCatalogueTest, ChoosesPluralFormsByTheHeadersRule) {
    struct Case {
        const char* rule;
        // Pairs of a count and the msgstr it must select.
        std::vector<std::pair<unsigned long, const char*>> expected;
    };
    // In the three-form rule, 22 ends in 2 and 22 % 100 is at least 20, giving form 1, "many". For
    // 112 the remainder by 100 is 12, neither below 10 nor at least 20, so it falls to form 2,
    // "other"; 11 is kept out of form 0 by the n%100!=11 test.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, "many"}, {1, "one"}, {2, "many"}, {21, "many"}}},
        {"nplurals=1; plural=0;", {{0, "one"}, {1, "one"}, {5, "one"}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, "one"}, {3, "many"}, {5, "other"}, {11, "other"}, {21, "one"}, {22, "many"}, {112, "other"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The number of msgstr lines follows nplurals: the second is left out for one form and the
        // third added only for three, so header and message agree.
        const std::string po = CatalogueHeader(c.rule) +
                               "msgctxt \"x\"\nmsgid \"件\"\nmsgid_plural \"件們\"\nmsgstr[0] \"one\"\n" +
                               (std::strstr(c.rule, "nplurals=1") ? "" : "msgstr[1] \"many\"\n") +
                               (std::strstr(c.rule, "nplurals=3") ? "msgstr[2] \"other\"\n" : "");
        QelMessageCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.Load(Compile("p", po).c_str(), &error)) << error;
        for (const auto& [n, form] : c.expected) {
            // Plural messages are looked up by their singular id; msgid_plural is not part of the
            // key.
            const std::string* shown = catalogue.FindPlural("x", "件", n);
            ASSERT_NE(shown, nullptr) << "n=" << n;
            EXPECT_EQ(*shown, form) << "n=" << n;
        }
    }
}

TEST_F(MessageCatalogueTest, PluralRuleEvaluatesCExpressions) {
    struct Case {
        const char* forms;
        unsigned long n;
        unsigned form;
    };
    // Each row picks n so that a wrong precedence or grouping shows. For n = 3, !(n - 3) is 1 and
    // selects 3; for n = 4 it is 0 and selects 1. The last row nests a conditional in the middle
    // operand: 9 is non-zero and not 1, hence 2. Where the rule yields 5 with only two forms, form
    // 0 is used.
    const Case cases[] = {
        {"nplurals=3; plural=n/0;", 7, 0},          // division by zero gives 0
        {"nplurals=3; plural=n%0 + 2;", 7, 2},
        {"nplurals=4; plural=!(n - 3) ? 3 : 1;", 3, 3},
        {"nplurals=4; plural=!(n - 3) ? 3 : 1;", 4, 1},
        {"nplurals=3; plural=n*2-1;", 1, 1},
        {"nplurals=3; plural=n > 2 || n < 1;", 0, 1},
        {"nplurals=3; plural=n <= 2 && n >= 2;", 2, 1},
        {"nplurals=2; plural=n==1 ? 0 : 5;", 2, 0},  // past the last form gives the first
        {"  nplurals = 2 ;  plural = ( ( ( n != 1 ) ) ) ;", 3, 1},
        {"nplurals=3; plural=n ? n == 1 ? 1 : 2 : 0;", 9, 2},
    };
    for (const Case& c : cases) {
        QelPluralRule rule;
        std::string error;
        ASSERT_TRUE(rule.Parse(c.forms, &error)) << c.forms << ": " << error;
        EXPECT_EQ(rule.FormFor(c.n), c.form) << c.forms << " n=" << c.n;
    }
}

TEST_F(MessageCatalogueTest, MalformedPluralRulesAreRefused) {
    // Forty nested brackets go past the parser's depth limit, whereas the three levels in the test
    // above are accepted.
    const std::string deep = "nplurals=2; plural=" + std::string(40, '(') + "n" + std::string(40, ')') + ";";
    // A run of ! operators nests without any brackets, so it must be bounded too.
    const std::string manyNots = "nplurals=2; plural=" + std::string(40, '!') + "n;";
    // A long flat sum has no nested brackets, yet it must be refused as well; limiting bracket
    // depth alone would let it through.
    std::string longSum = "nplurals=2; plural=n";
    for (int i = 0; i < 300; ++i) longSum += "+n";
    // Besides missing parts, these cover single = and | where C's == and || are meant, a variable
    // other than n, form counts of 0 and 99, and a number too large for 32 bits.
    const std::string cases[] = {
        "plural=n != 1;", "nplurals=2;", "nplurals=0; plural=0;", "nplurals=99; plural=0;", "nplurals=x; plural=0;",
        "nplurals=2; plural=n !;", "nplurals=2; plural=(n;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=m;", "nplurals=2; plural=n | 1;", "nplurals=2; plural=99999999999;", "nplurals=2; plural=;",
        deep, manyNots, longSum + ";"};
    for (const std::string& forms : cases) {
        // A new rule starts out with two forms chosen by n != 1. The checks after the failed Parse
        // expect exactly that: 1 gives form 0 and 2 gives form 1.
        QelPluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.Parse(forms, &error)) << forms;
        EXPECT_NE(error.find("Plural-Forms"), std::string::npos) << forms;
        EXPECT_EQ(rule.FormCount(), 2u);  // unchanged
        EXPECT_EQ(rule.FormFor(1), 0u);
        EXPECT_EQ(rule.FormFor(2), 1u);
    }
}

// Each damage is applied to a good file, which must then be refused whole, naming the file.
TEST_F(MessageCatalogueTest, DamagedFilesAreRefusedWhole) {
    const std::vector<unsigned char> good = Good();
    // The helpers below index the file without bounds checks, and one case cuts it to 20 bytes, so
    // it must be longer than its header and first table entries.
    ASSERT_GT(good.size(), 60u);
    // Overwrites four bytes, lowest first, matching the little-endian order that word reads.
    auto put = [](std::vector<unsigned char>& b, size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    // Reads from the undamaged bytes, not from the copy being changed, so a case can do several
    // puts without an earlier one upsetting the offsets of a later one.
    auto word = [&](size_t at) {
        return uint32_t(good[at]) | uint32_t(good[at + 1]) << 8 | uint32_t(good[at + 2]) << 16 | uint32_t(good[at + 3]) << 24;
    };
    // Header words 12 and 16 hold the offsets of the two string tables. Each table entry is 8
    // bytes, length then offset. Entry 0 is the catalogue header, whose empty id sorts first, so +
    // 8 reaches the first real message and + 16 the second.
    const uint32_t originals = word(12), translations = word(16);
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* says;
    };
    // Several values are picked to wrap in 32 bits. A length of 0xffffffff at offset 2 sums to 1,
    // which would look inside the file; a translations table at 0xfffffff0 plus 40 bytes for five
    // entries ends at 24. The checks must therefore not add in 32 bits. The duplicate case points
    // the second message's entry at the first one's id.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"header cut", [](auto& b) { b.resize(20); }, "too short"},
        {"wrong magic", [&](auto& b) { put(b, 0, 0x12345678); }, "no MO magic"},
        {"future revision", [&](auto& b) { put(b, 4, 0x20000); }, "revision"},
        {"huge count", [&](auto& b) { put(b, 8, 0x7fffffff); }, "past the end"},
        {"originals past end", [&](auto& b) { put(b, 12, static_cast<uint32_t>(b.size())); }, "past the end"},
        {"translations past end", [&](auto& b) { put(b, 16, 0xfffffff0); }, "past the end"},
        {"string offset outside", [&](auto& b) { put(b, originals + 8 + 4, 0xffffff00); }, "outside the file"},
        {"string length outside", [&](auto& b) { put(b, translations + 8, 0xfffffff0); }, "outside the file"},
        {"length wraps", [&](auto& b) { put(b, originals + 8, 0xffffffff); put(b, originals + 12, 2); }, "outside the file"},
        {"terminator overwritten",
         [&](auto& b) { b[word(originals + 8 + 4) + word(originals + 8)] = 'x'; }, "not terminated"},
        {"not UTF-8", [&](auto& b) { b[word(translations + 8 + 4)] = 0xff; }, "not UTF-8"},
        {"file cut short", [&](auto& b) { b.resize(b.size() - 3); }, "outside the file"},
        {"duplicate message", [&](auto& b) { put(b, originals + 16, word(originals + 8)); put(b, originals + 20, word(originals + 12)); },
         "twice"},
    };
    // One catalogue is used for every case, filled from the good file first, so that each failed
    // load has contents it could spoil.
    QelMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Load(PathOf("good.mo").c_str(), &error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps the damages from adding up.
        std::vector<unsigned char> bytes = good;
        c.damage(bytes);
        WriteBytes("bad.mo", bytes);
        // Cleared so that the message of the previous case cannot satisfy the searches below.
        error.clear();
        EXPECT_FALSE(catalogue.Load(PathOf("bad.mo").c_str(), &error));
        EXPECT_NE(error.find(PathOf("bad.mo") + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // nothing half-loaded: the good catalogue is still in use
        ASSERT_NE(catalogue.Find("chart", "歲"), nullptr);
        EXPECT_EQ(*catalogue.Find("chart", "歲"), "age");
        EXPECT_EQ(catalogue.MessageCount(), 4u);
    }
}

// An MO file put together here, for headers msgfmt would not write: little-endian, no hash table.
std::vector<unsigned char> HandMadeCatalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
    // A 28-byte header, then 8 bytes per entry in each of two tables. With two entries the
    // originals start at 28, the translations at 44 and the first string at 60. The vector starts
    // zeroed, which leaves the revision and the hash table fields at 0.
    std::vector<unsigned char> b(28 + entries.size() * 16);
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    put(0, QelMessageCatalogue::kMagic);
    put(8, static_cast<uint32_t>(entries.size()));
    put(12, 28);
    put(16, static_cast<uint32_t>(28 + entries.size() * 8));
    for (size_t i = 0; i < entries.size(); ++i)
        for (int side = 0; side < 2; ++side) {
            const std::string& text = side ? entries[i].second : entries[i].first;
            put(28 + side * entries.size() * 8 + i * 8, static_cast<uint32_t>(text.size()));
            // The current end of the file is where the string will start, so the offset must be
            // written before the text is appended.
            put(28 + side * entries.size() * 8 + i * 8 + 4, static_cast<uint32_t>(b.size()));
            b.insert(b.end(), text.begin(), text.end());
            // The terminator is not included in the stored length, but the loader requires it.
            b.push_back(0);
        }
    return b;
}

TEST_F(MessageCatalogueTest, HeadersThatCannotBeUsedAreRefused) {
    struct Case {
        std::string header;
        const char* says;
    };
    // The first two fail on the charset, even where a usable plural rule follows; the other two
    // fail on the rule, one cut off after an operator and one without an expression.
    const Case cases[] = {
        {"Content-Type: text/plain; charset=Big5\n", "charset Big5 is not UTF-8"},
        {"Content-Type: text/plain; charset=ISO-8859-1\nPlural-Forms: nplurals=2; plural=n!=1;\n", "not UTF-8"},
        {"Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=n +;\n", "Plural-Forms"},
        {"Plural-Forms: nplurals=2;\n", "no plural expression"},
    };
    for (const Case& c : cases) {
        WriteBytes("h.mo", HandMadeCatalogue({{"", c.header}, {"一", "one"}}));
        std::string error;
        QelMessageCatalogue catalogue;
        EXPECT_FALSE(catalogue.Load(PathOf("h.mo").c_str(), &error)) << c.header;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(catalogue.MessageCount(), 0u);
    }
    // the hand-made form itself is read when the header is sound
    WriteBytes("ok.mo", HandMadeCatalogue({{"", "Content-Type: text/plain; charset=utf-8\n"}, {"ctx\x04一", "one"}}));
    // The accepted file spells its charset in lower case and has no plural rule. Its id joins
    // context and text with the byte 4, gettext's separator, so it must be found by the two parts.
    QelMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Load(PathOf("ok.mo").c_str(), &error)) << error;
    ASSERT_NE(catalogue.Find("ctx", "一"), nullptr);
    EXPECT_EQ(*catalogue.Find("ctx", "一"), "one");
}

TEST_F(MessageCatalogueTest, FilesTooLargeOrMissingAreRefused) {
    QelMessageCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(catalogue.Load(PathOf("absent.mo").c_str(), &error));
    EXPECT_NE(error.find("absent.mo: cannot be opened"), std::string::npos) << error;
    {
        // A valid catalogue padded to one byte over the limit, so size is what gets it refused.
        // The block frees the large copy before the load.
        std::vector<unsigned char> big = Good();
        big.resize(QelMessageCatalogue::kMaxFileBytes + 1);
        WriteBytes("big.mo", big);
    }
    EXPECT_FALSE(catalogue.Load(PathOf("big.mo").c_str(), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // Some systems let a directory be opened like a file and fail only on reading, so just the
    // refusal is checked and not its wording.
    EXPECT_FALSE(catalogue.Load(dir.c_str(), &error));
}

TEST_F(MessageCatalogueTest, ACatalogueWithoutHeaderIsTakenAsUtf8WithTwoForms) {
    // Without a header entry there is neither a charset nor a rule to read, so the defaults apply:
    // n != 1 gives form 0 for 1 and form 1 for 4.
    const std::string mo = Compile("bare", "msgid \"一\"\nmsgid_plural \"多\"\nmsgstr[0] \"one\"\nmsgstr[1] \"more\"\n");
    QelMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Load(mo.c_str(), &error)) << error;
    EXPECT_EQ(catalogue.PluralRule().FormCount(), 2u);
    EXPECT_EQ(*catalogue.FindPlural("", "一", 1), "one");
    EXPECT_EQ(*catalogue.FindPlural("", "一", 4), "more");
}

}  // namespace
