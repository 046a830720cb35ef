/*
 * Turns a text into one language's words and remembers, for each thread, which language is being
 * painted and where its notes go. The free Shown notes the text if notes are wanted, then asks the
 * thread's current Wording, or the reference when no PaintingLanguage is alive. Nested
 * PaintingLanguage objects must end in reverse order, since each puts back what it found.
 */
#include "tools/gamedata/Wording.h"

#include <cstring>

#include "qel/core/QelMessageCatalogue.h"

namespace gamedata {
namespace {

const Wording& ReferenceWording()
{
    static const Wording reference;
    return reference;
}

thread_local const Wording* paintingWords = nullptr;
thread_local PaintNotes* paintingNotes = nullptr;

}  // namespace

Wording::Wording() : code(kReferenceLanguage) {}

bool Wording::Load(const std::string& code, const std::string& path, Wording& out, std::string& error)
{
    auto catalogue = std::make_shared<QelMessageCatalogue>();
    if (!catalogue->Load(path.c_str(), &error)) return false;
    out.code = code;
    // The reference drops its catalogue even after loading it: a null catalogue is what
    // IsReference() tests, and it makes texts show as their sources.
    out.catalogue = code == kReferenceLanguage ? nullptr : std::move(catalogue);
    return true;
}

std::string Wording::Shown(const content::Text& text) const
{
    if (catalogue)
        if (const std::string* found = catalogue->Find(text.context, text.source)) return *found;
    return text.source;
}

bool Wording::Differs(const content::Text& text) const { return catalogue && Shown(text) != text.source; }

PaintingLanguage::PaintingLanguage(const Wording& words, PaintNotes* notes)
    : previousWords(paintingWords), previousNotes(paintingNotes)
{
    paintingWords = &words;
    paintingNotes = notes;
}

PaintingLanguage::~PaintingLanguage()
{
    paintingWords = previousWords;
    paintingNotes = previousNotes;
}

const Wording& PaintingLanguage::Words() { return paintingWords ? *paintingWords : ReferenceWording(); }

PaintNotes* PaintingLanguage::Notes() { return paintingNotes; }

std::string Shown(const content::Text& text)
{
    if (PaintNotes* notes = PaintingLanguage::Notes()) notes->texts.push_back(text);
    return PaintingLanguage::Words().Shown(text);
}

}  // namespace gamedata
