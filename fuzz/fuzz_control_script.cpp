// Control-script packages and bare button-script records: every block is read; an accepted
// script must store and read back to the same bytes, a refused one must stay as it was.
#include <cstring>

#include "FuzzInput.h"
#include "qel/app/QelControlScript.h"
#include "qel/image/QelDataGroup.h"

namespace {

// Traps on a broken promise, which the fuzzer reports as a crash. `before` is the stored form the
// script had before the read.
void CheckRead(QelButtonScript& script, bool accepted, const unsigned char (&before)[QelButtonScript::saveBytes])
{
    unsigned char stored[QelButtonScript::saveBytes];
    script.Store(stored);
    if (!accepted) {
        if (std::memcmp(stored, before, sizeof stored) != 0 || script.GetLoadError().empty())
            __builtin_trap();
        return;
    }
    // The second pass compares stored forms, not the input, so a reader may normalise what it
    // accepts as long as the result is stable.
    QelButtonScript again;
    unsigned char restored[QelButtonScript::saveBytes];
    if (!again.Parse(stored))
        __builtin_trap();
    again.Store(restored);
    if (std::memcmp(stored, restored, sizeof stored) != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size, ".qcs");
    unsigned char resetForm[QelButtonScript::saveBytes];
    QelButtonScript().Store(resetForm);

    QelFile file;
    if (file.Open(path.c_str(), 2)) {
        QelButtonScript bare;
        const unsigned long got = bare.LoadData(file);
        file.Close();
        // A bare record counts as accepted only if all saveBytes were read; a shorter one must
        // leave the reset form and an error text.
        CheckRead(bare, got == QelButtonScript::saveBytes, resetForm);
    }

    QelControlScriptGroup group;
    if (!group.Open(path.c_str()))
        return 0;
    const unsigned long count = group.GetDataBlockNum();
    for (unsigned long i = 0; i < count && i < 64; ++i) {
        // A new script for each block: a reused one would still hold the previous block, and a
        // refusal could not be compared with resetForm.
        QelButtonScript script;
        group.LoadData(&script, i);
        CheckRead(script, script.GetLoadError().empty(), resetForm);
    }
    return 0;
}
