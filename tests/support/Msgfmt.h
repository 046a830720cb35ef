#pragma once
// Compiles a PO text with the real msgfmt into an MO file, so the tests read what the build makes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Writes `po` to `base`.po and compiles it to `base`.mo with `options` (e.g. --endianness=big).
// Returns the MO path, or "" when msgfmt refused the PO (its messages go to stderr).
inline std::string CompileCatalogue(const std::string& base, const std::string& po, const std::string& options = "") {
    {
        std::ofstream out(base + ".po", std::ios::binary);
        out << po;
    }
    // The tool runs as the machine has it: without the sanitizer runtime a sanitized test preloads.
    const std::string command = "env -u LD_PRELOAD msgfmt " + options + " -o '" + base + ".mo' '" + base + ".po'";
    return std::system(command.c_str()) == 0 ? base + ".mo" : std::string();
}

// The header of a UTF-8 catalogue with the given plural rule.
inline std::string CatalogueHeader(const std::string& pluralForms = "nplurals=2; plural=(n != 1);",
                                   const std::string& charset = "UTF-8") {
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=" + charset +
           "\\n\"\n\"Plural-Forms: " + pluralForms + "\\n\"\n\n";
}
