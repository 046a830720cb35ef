/*
 * Holds the language in use for the whole process and turns catalogue texts into what the player
 * reads. ResolveLanguage only picks a code; UseLanguage loads that code's catalogue into the one
 * shared State, falling back to the reference when it cannot. Shown then looks in the cache, next
 * in the catalogue, and last takes the text's own source form, caching the result whichever it
 * was. UseLanguage empties the cache, so references obtained from Shown must not be kept across
 * it. The state has no lock.
 */
#include "game/shell/Language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "qel/core/QelMessageCatalogue.h"
#include "qel/platform/BrowserPage.h"
#include "qel/util/PrintableText.h"

namespace lang {
namespace {

const char* const kReference = "zh_TW";

// A shown text is cached under its context, source and form; the views point into `State::keys`.
struct Key {
    std::string_view context, source;
    unsigned form;  // 0 for a text without count; for a count, 1 + (catalogue form << 1 | n != 1)
    bool operator==(const Key&) const = default;
};
// The differing factors keep a context and a source that trade places from hashing alike; equality
// still compares all three fields.
struct KeyHash {
    size_t operator()(const Key& k) const {
        const std::hash<std::string_view> h;
        return h(k.context) * 31 + h(k.source) * 7 + k.form;
    }
};

struct State {
    // Starting at the first language gives Current and Shown an answer before UseLanguage has been
    // called.
    const LanguageInfo* current = &Languages().front();
    QelMessageCatalogue catalogue;
    std::unordered_map<Key, std::string, KeyHash> shown;
    std::deque<std::string> keys;  // owned copies of the cached keys' texts; a deque never moves them
    std::vector<std::string> missed;
    std::unordered_set<std::string> missedSet;
    bool toldMissing = false;  // the line about untranslated texts has been printed
    // Read once, when the state is first used; unset, empty and "0" all mean off, and later
    // changes to the environment have no effect.
    bool debug = [] {
        const char* v = std::getenv("QEL_LANG_DEBUG");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
};

State& TheState() {
    static State state;
    return state;
}

// The pointer leads into the static list, so it stays valid and two results can be compared by
// address, as the callers do with the reference.
const LanguageInfo* Find(std::string_view code) {
    for (const LanguageInfo& l : Languages())
        if (code == l.code) return &l;
    return nullptr;
}

void Say(const std::string& line) { std::fprintf(stderr, "game: %s\n", qel::util::PrintableText(line).c_str()); }

std::string Described(std::string_view context, std::string_view source) {
    return std::string(context) + "|" + std::string(source);
}

// Records a missing text once per language choice. Without debug output only the first miss prints
// the general line, and not when the reference itself is in use, but the text still joins the
// missed list.
void NoteMissing(State& s, std::string_view context, std::string_view source) {
    if (s.current == Find(kReference) && s.catalogue.MessageCount() == 0) return;  // the reference needs none
    std::string described = Described(context, source);
    if (!s.missedSet.insert(described).second) return;
    if (s.debug) Say(std::string(s.current->code) + ": no translation of " + described);
    else if (!s.toldMissing && s.current != Find(kReference))
        Say(std::string("the ") + s.current->code + " catalogue lacks texts; they are shown in the reference language "
            "(QEL_LANG_DEBUG=1 names each)");
    s.toldMissing = true;
    s.missed.push_back(std::move(described));
}

// Called only after a cache lookup has failed. The key's views must point at the copies in the
// deque, not at the caller's text, whose lifetime is unknown here. The returned reference survives
// later insertions, because an unordered_map does not move its elements when it rehashes.
const std::string& Cache(State& s, const content::Text& text, unsigned form, const std::string& value) {
    s.keys.emplace_back(text.context ? text.context : "");
    const std::string_view context = s.keys.back();
    s.keys.emplace_back(text.source ? text.source : "");
    const std::string_view source = s.keys.back();
    return s.shown.emplace(Key{context, source, form}, value).first->second;
}

// Compares the chosen catalogue with the reference's, which holds every text: the number of texts
// the chosen one lacks is said once, each named under QEL_LANG_DEBUG.
void CountUntranslated(State& s, const std::string& gameDirectory) {
    QelMessageCatalogue reference;
    // Without a readable reference catalogue there is nothing to compare with, so the count is
    // skipped and NoteMissing reports misses as they occur.
    if (!reference.Load(CataloguePath(gameDirectory, kReference).c_str(), nullptr)) return;
    size_t lacking = 0;
    reference.ForEachMessage([&](std::string_view key, std::string_view plural, const std::vector<std::string>&) {
        // A catalogue key is the context, the separator and the source in one string; a key
        // without the separator has an empty context.
        const size_t cut = key.find(QelMessageCatalogue::kContextSeparator);
        const std::string_view context = cut == std::string_view::npos ? std::string_view() : key.substr(0, cut);
        const std::string_view source = cut == std::string_view::npos ? key : key.substr(cut + 1);
        // A text with a plural counts as translated only if both the form for 1 and the form for 2
        // are found.
        const bool has = plural.empty() ? s.catalogue.Find(context, source) != nullptr
                                        : s.catalogue.FindPlural(context, source, 1) && s.catalogue.FindPlural(context, source, 2);
        if (has) return;
        ++lacking;
        if (s.debug) Say(std::string(s.current->code) + ": no translation of " + Described(context, source));
    });
    if (lacking == 0) return;
    Say(CataloguePath(gameDirectory, s.current->code) + ": " + std::to_string(lacking) + " of " +
        std::to_string(reference.MessageCount()) + " texts have no translation and are shown in the reference language" +
        (s.debug ? "" : " (QEL_LANG_DEBUG=1 names each)"));
    // Keeps NoteMissing from printing its general line after this one has given the number.
    s.toldMissing = true;
}

}  // namespace

const std::vector<LanguageInfo>& Languages() {
    static const std::vector<LanguageInfo> kLanguages = {
        {"zh_TW", "繁體中文", Script::ChineseCells, true},
        {"en", "English", Script::SpacedWords, true},
        {"qps", "[Ƥšéüðö]", Script::SpacedWords, false},
    };
    return kLanguages;
}

// The directory "game" and code "en" give "game/Locale/en.mo"; an empty directory gives the
// relative "Locale/en.mo", not a path from the root.
std::string CataloguePath(const std::string& gameDirectory, const std::string& code) {
    return (gameDirectory.empty() ? std::string() : gameDirectory + "/") + "Locale/" + code + ".mo";
}

std::string ResolveLanguage(std::string_view setting, const Environment& environment, const Installed& installed) {
    if (setting.empty() || setting == "auto") {
        // The first variable with a usable value decides, and later ones are not read.
        // LANGUAGE="fr:zh_TW" is cut to "fr" and so gives en if installed, while ":en" is cut to
        // nothing and passes the choice to LC_ALL.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* raw = environment(variable);
            if (!raw || !*raw) continue;
            std::string_view value = raw;
            value = value.substr(0, value.find(':'));  // LANGUAGE lists choices; the first counts
            if (value.empty()) continue;
            if (value.substr(0, 2) == "zh") return kReference;
            if (value == "C" || value == "POSIX" || value.substr(0, 2) == "C.") return kReference;
            return installed("en") ? "en" : kReference;
        }
        return kReference;
    }
    // A code named outright is accepted even if its catalogue is not installed or it is not
    // offered to players; UseLanguage deals with a missing file.
    if (Find(setting)) return std::string(setting);
    Say("unknown language '" + std::string(setting) + "' (auto, zh_TW or en): the texts are shown in " + kReference);
    return kReference;
}

std::string ResolveLanguage(std::string_view setting, const std::string& gameDirectory) {
    return ResolveLanguage(
        setting, [](const char* variable) { return std::getenv(variable); },
        [&](const std::string& code) {
            // a catalogue that translates nothing yet (the English one before its translation) is
            // not a language to choose for the player
            QelMessageCatalogue catalogue;
            return catalogue.Load(CataloguePath(gameDirectory, code).c_str(), nullptr) && catalogue.MessageCount() > 0;
        });
}

namespace {

bool ChooseLanguage(const std::string& gameDirectory, const std::string& code) {
    State& s = TheState();
    // The cached keys are views into the deque, so both are emptied together. This happens before
    // the code is checked, so a failed choice also starts with a clean cache and missed list.
    s.shown.clear();
    s.keys.clear();
    s.missed.clear();
    s.missedSet.clear();
    s.toldMissing = false;
    const LanguageInfo* wanted = Find(code);
    if (!wanted) {
        Say("unknown language '" + code + "': the texts are shown in " + kReference);
        s.current = Find(kReference);
        s.catalogue.Clear();
        return false;
    }
    const std::string path = CataloguePath(gameDirectory, code);
    std::error_code ec;
    const bool present = std::filesystem::exists(path, ec);
    std::string error;
    if (present && s.catalogue.Load(path.c_str(), &error)) {
        // Must be set before the count, which takes the language's code from it for its messages.
        s.current = wanted;
        if (wanted != Find(kReference)) CountUntranslated(s, gameDirectory);
        return true;
    }
    // A failed load may not leave texts of another language behind: the catalogue is emptied so
    // that lookups fall through to the source forms.
    s.catalogue.Clear();
    s.current = Find(kReference);
    if (wanted == s.current && !present) return true;  // the reference is shown without a catalogue
    // The loader's own error is used when the file exists but does not load; otherwise nothing has
    // filled it, and the path is reported as missing.
    Say((present ? error : path + ": missing") + "; the texts are shown in the reference language");
    return false;
}

}  // namespace

bool UseLanguage(const std::string& gameDirectory, const std::string& code) {
    const bool chosen = ChooseLanguage(gameDirectory, code);
    // The browser page shows its own controls' words in the game's language too (outside the
    // browser nothing hears this).
    qel::platform::NotifyPage("language", 0);
    return chosen;
}

const LanguageInfo& Current() { return *TheState().current; }

const std::string& Shown(const content::Text& text) {
    State& s = TheState();
    const std::string_view context = text.context ? text.context : "", source = text.source ? text.source : "";
    if (auto it = s.shown.find(Key{context, source, 0}); it != s.shown.end()) return it->second;
    const std::string* translated = s.catalogue.Find(context, source);
    if (!translated) NoteMissing(s, context, source);
    // The source form is cached like a translation, so a missing text is looked up in the
    // catalogue only once.
    return Cache(s, text, 0, translated ? *translated : std::string(source));
}

const std::string& Shown(const content::Text& text, unsigned long n) {
    State& s = TheState();
    const std::string_view context = text.context ? text.context : "", source = text.source ? text.source : "";
    // The catalogue's form alone is not enough for the key: if its rule gives form 0 for every
    // count, 1 and 5 still need different fallbacks. Here they get 1 + (0 | 0) = 1 and 1 + (0 | 1)
    // = 2, and neither meets the 0 of texts without a count.
    const unsigned form = 1 + (s.catalogue.PluralRule().FormFor(n) << 1 | (n != 1 ? 1u : 0u));
    if (auto it = s.shown.find(Key{context, source, form}); it != s.shown.end()) return it->second;
    const std::string* translated = s.catalogue.FindPlural(context, source, n);
    if (!translated) NoteMissing(s, context, source);
    // A count of 0 takes the plural, and a text without a plural uses its source for every count.
    const char* reference = n != 1 && text.plural ? text.plural : text.source;
    return Cache(s, text, form, translated ? *translated : std::string(reference ? reference : ""));
}

const std::vector<std::string>& MissedTexts() { return TheState().missed; }

// Works in one pass and does not scan inserted arguments, so braces inside them stay as they are.
// "{1} of {0}" with "12" and "3" gives "3 of 12". A number without an argument is left as written,
// and so is "{10}", since only one digit is recognised.
std::string Format(const std::string& shown, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '{' && i + 2 < shown.size() && shown[i + 1] >= '0' && shown[i + 1] <= '9' && shown[i + 2] == '}') {
            const size_t index = static_cast<size_t>(shown[i + 1] - '0');
            if (index < arguments.size()) {
                out += arguments[index];
                i += 2;
                continue;
            }
        }
        out += shown[i];
    }
    return out;
}

}  // namespace lang
