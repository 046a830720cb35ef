#pragma once
// A reference to a text of the message catalogues: the context that tells its uses apart and the
// reference (Traditional Chinese, UTF-8) text, which is also the key the catalogues know it by.
// Tables of content hold these, never the shown words themselves; the shown words come from
// lang::Shown (game/shell/Language.h) in the player's language.
//
// TEXT(context, source) and PLURAL(context, singular, plural) mark a text for the template that
// scripts/update_catalogues.sh extracts; TEXT_KEY(context, key) marks a text whose source is a
// package key or another stored Big5 name, shown through the catalogue under that context.
namespace content {

struct Text {
    const char* context;  // msgctxt; never empty
    const char* source;   // msgid: the reference text, UTF-8
    const char* plural = nullptr;  // msgid_plural, for texts with a count
};

}  // namespace content

#define TEXT(context, source) (::content::Text{context, source})
#define PLURAL(context, singular, plural) (::content::Text{context, singular, plural})
