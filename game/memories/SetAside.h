#pragma once
// A damaged file of the player's is never overwritten or deleted: it is renamed beside itself,
// as NAME.damaged (NAME.damaged.2, .3, ... when that is taken), so that nothing is lost.
#include <string>

namespace memories {

// Renames `path`; returns the new name, or an empty string (with the reason in *error) on failure.
std::string SetAside(const std::string& path, std::string* error = nullptr);

}  // namespace memories
