#pragma once
// The words of one language for the pictures and clips: its catalogue's translation of each text,
// the reference text where the catalogue has none. Painting runs one language a thread, so the
// painters ask the thread's painting language rather than taking it through every call.
#include <memory>
#include <string>
#include <vector>

#include "game/content/Text.h"

class QelMessageCatalogue;

namespace gamedata {

// The language the reference pictures are drawn in; its words are the texts' own sources.
constexpr const char* kReferenceLanguage = "zh_TW";

class Wording {
public:
    Wording();  // the reference language
    // The language `code` from its compiled catalogue; false with the reason for a damaged one.
    static bool Load(const std::string& code, const std::string& path, Wording& out, std::string& error);

    const std::string& Code() const { return code; }
    bool IsReference() const { return !catalogue; }
    // The text in this language, UTF-8.
    std::string Shown(const content::Text& text) const;
    // Whether this language shows the text otherwise than the reference does.
    bool Differs(const content::Text& text) const;

private:
    std::string code;
    std::shared_ptr<const QelMessageCatalogue> catalogue;
};

// What painting one entry noted: the texts it drew, and each word that did not fit its place.
struct PaintNotes {
    std::vector<content::Text> texts;
    std::vector<std::string> misfits;
};

// Makes `words` this thread's painting language while it lives; `notes` (may be null) takes what
// the painting notes.
class PaintingLanguage {
public:
    PaintingLanguage(const Wording& words, PaintNotes* notes);
    ~PaintingLanguage();
    PaintingLanguage(const PaintingLanguage&) = delete;
    PaintingLanguage& operator=(const PaintingLanguage&) = delete;

    static const Wording& Words();
    static PaintNotes* Notes();

private:
    const Wording* previousWords;
    PaintNotes* previousNotes;
};

// The text in the painting language, noted as drawn.
std::string Shown(const content::Text& text);

}  // namespace gamedata
