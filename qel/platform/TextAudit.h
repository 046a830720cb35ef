#pragma once
// Where the headless host's `texts` verb gets the texts of the frame: the compositor that draws
// the frame registers itself here. Kept as a plain pointer pair, so that a compositor destroyed
// at exit after every other static can still take itself off.
#include <string>

namespace qel::platform {

// Writes the frame's shown texts, one JSON object a line.
using TextAuditWriter = std::string (*)(const void* owner);

void SetTextAuditSource(const void* owner, TextAuditWriter writer);
// Takes the source off when `owner` is the one registered.
void DropTextAuditSource(const void* owner);
// The registered source's lines; empty when none is registered.
std::string TextAuditLines();

}  // namespace qel::platform
