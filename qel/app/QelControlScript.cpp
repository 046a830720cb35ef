/*
 * Converts button scripts between fields in memory and a packed little-endian record of 330 bytes,
 * and sets single looks and sounds with checks on status and name length. LoadData reads the whole
 * record into a buffer and hands it to Parse; SaveData has Store fill a buffer and writes that
 * out. Both directions use the same byte offsets, so a field moved there moves for reading and
 * writing alike. A refused load leaves its reason in loadError.
 */
#include "qel/app/QelControlScript.h"

#include <algorithm>
#include <cstring>

#include "qel/image/ByteOrder.h"

using qel::image::ReadLE32;
using qel::image::WriteLE32;

namespace {

// Offsets of one state entry's fields in its 76 stored bytes.
constexpr size_t kStateNoLook = 0, kStateStatus = 1, kStateLookType = 5, kStateLookGroup = 6,
                 kStateLookName = 10, kStateSoundGroup = 41, kStateSoundName = 45;
// Offsets of the script's fields; the state entries follow from kStates on.
constexpr size_t kLayer = 0, kPressTime = 4, kArea = 8, kAutoArea = 24, kHitMode = 25, kStates = 26;

// The entries must end exactly where the record does: 26 + 4 x 76 = 330. A changed offset or entry
// size stops the build here instead of shifting fields in stored scripts.
static_assert(kStates + QelButtonScript::StateCount * stButtonStateScript::saveBytes ==
              QelButtonScript::saveBytes);
static_assert(kStateSoundName + stButtonStateScript::nameBytes == stButtonStateScript::saveBytes);

int32_t ReadSigned(const unsigned char* p) { return static_cast<int32_t>(ReadLE32(p)); }
void WriteSigned(unsigned char* p, int32_t v) { WriteLE32(p, static_cast<uint32_t>(v)); }

// Searches only the field's own 31 bytes; a name without a zero would let string functions run on
// past its end.
bool HoldsTerminator(const unsigned char* field) {
    return std::memchr(field, 0, stButtonStateScript::nameBytes) != nullptr;
}

// Copies a zero-terminated Big5 name into a 31-byte field; false when it does not fit.
bool CopyName(char (&field)[stButtonStateScript::nameBytes], const char* name) {
    // A null name counts as empty. At most 30 bytes pass, because one must stay free for the zero.
    // The test comes before the fill, so a refused name leaves the old one whole.
    const size_t length = name ? std::strlen(name) : 0;
    if (length >= stButtonStateScript::nameBytes) return false;
    // Clears the tail as well, since Store writes all 31 bytes and would otherwise save remains of
    // a longer earlier name.
    std::fill(std::begin(field), std::end(field), '\0');
    if (length) std::memcpy(field, name, length);
    return true;
}

}  // namespace

// Assigning a script of another kind changes nothing. With a QelButtonScript on the right, the
// inner assignment picks the defaulted operator, so this one does not call itself.
QelControlScript& QelButtonScript::operator=(const QelControlScript& other) {
    if (const auto* script = dynamic_cast<const QelButtonScript*>(&other)) *this = *script;
    return *this;
}

void QelButtonScript::Reset() {
    layer = 500000;
    pressTime = 0;
    area.Reset();
    autoArea = 0;
    hitMode = 0;
    for (int32_t i = 0; i < StateCount; ++i) states[i].Reset(i);
}

bool QelButtonScript::SetLook(int status, LookType type, int32_t group, const char* big5Name) {
    if (status < 0 || status >= StateCount || type > AnimationLook) return false;
    stButtonStateScript& state = states[status];
    // The name goes first because it is the last thing that can fail; the look's other fields
    // change only after it fits.
    if (!CopyName(state.lookName, big5Name)) return false;
    state.noLook = 0;
    state.lookType = type;
    state.lookGroup = group;
    return true;
}

bool QelButtonScript::SetSound(int status, int32_t group, const char* big5Name) {
    if (status < 0 || status >= StateCount) return false;
    stButtonStateScript& state = states[status];
    if (!CopyName(state.soundName, big5Name)) return false;
    state.soundGroup = group;
    return true;
}

void QelButtonScript::Store(unsigned char (&bytes)[saveBytes]) const {
    std::fill(std::begin(bytes), std::end(bytes), 0);
    WriteSigned(bytes + kLayer, layer);
    WriteSigned(bytes + kPressTime, pressTime);
    WriteSigned(bytes + kArea, area.left);
    WriteSigned(bytes + kArea + 4, area.top);
    WriteSigned(bytes + kArea + 8, area.right);
    WriteSigned(bytes + kArea + 12, area.bottom);
    bytes[kAutoArea] = autoArea;
    bytes[kHitMode] = hitMode;
    for (int i = 0; i < StateCount; ++i) {
        const stButtonStateScript& state = states[i];
        // Entry 2, for example, starts at 26 + 2 x 76 = 178, and its sound name at 178 + 45 = 223.
        // Fields are written singly because the record is packed, with status at offset 1.
        unsigned char* entry = bytes + kStates + i * stButtonStateScript::saveBytes;
        entry[kStateNoLook] = state.noLook;
        WriteSigned(entry + kStateStatus, state.status);
        entry[kStateLookType] = state.lookType;
        WriteSigned(entry + kStateLookGroup, state.lookGroup);
        std::memcpy(entry + kStateLookName, state.lookName, stButtonStateScript::nameBytes);
        WriteSigned(entry + kStateSoundGroup, state.soundGroup);
        std::memcpy(entry + kStateSoundName, state.soundName, stButtonStateScript::nameBytes);
    }
}

bool QelButtonScript::Parse(const unsigned char (&bytes)[saveBytes]) {
    // Every entry is checked before anything is taken, so a refused record changes nothing.
    for (int i = 0; i < StateCount; ++i) {
        const unsigned char* entry = bytes + kStates + i * stButtonStateScript::saveBytes;
        const std::string where = "button script state " + std::to_string(i) + ": ";
        const int32_t status = ReadSigned(entry + kStateStatus);
        // SetLook and SetSound use the status as index into states, so an entry's stored status
        // has to match its position.
        if (status != i) {
            loadError = where + "describes status " + std::to_string(status);
            return false;
        }
        if (entry[kStateLookType] > AnimationLook) {
            loadError = where + "unknown look type " + std::to_string(entry[kStateLookType]);
            return false;
        }
        if (!HoldsTerminator(entry + kStateLookName)) {
            loadError = where + "look name has no terminating zero within 31 bytes";
            return false;
        }
        if (!HoldsTerminator(entry + kStateSoundName)) {
            loadError = where + "sound name has no terminating zero within 31 bytes";
            return false;
        }
    }
    layer = ReadSigned(bytes + kLayer);
    pressTime = ReadSigned(bytes + kPressTime);
    area.left = ReadSigned(bytes + kArea);
    area.top = ReadSigned(bytes + kArea + 4);
    area.right = ReadSigned(bytes + kArea + 8);
    area.bottom = ReadSigned(bytes + kArea + 12);
    autoArea = bytes[kAutoArea];
    hitMode = bytes[kHitMode];
    for (int i = 0; i < StateCount; ++i) {
        const unsigned char* entry = bytes + kStates + i * stButtonStateScript::saveBytes;
        stButtonStateScript& state = states[i];
        state.noLook = entry[kStateNoLook];
        state.status = ReadSigned(entry + kStateStatus);
        state.lookType = entry[kStateLookType];
        state.lookGroup = ReadSigned(entry + kStateLookGroup);
        // The whole field is copied; the first loop has already found a zero in both names.
        std::memcpy(state.lookName, entry + kStateLookName, stButtonStateScript::nameBytes);
        state.soundGroup = ReadSigned(entry + kStateSoundGroup);
        std::memcpy(state.soundName, entry + kStateSoundName, stButtonStateScript::nameBytes);
    }
    loadError.clear();
    return true;
}

unsigned long QelButtonScript::LoadData(QelFile& file) {
    unsigned char bytes[saveBytes];
    const unsigned long got = file.Read(bytes, saveBytes);
    // After a short read the rest of the buffer is uninitialised, so Parse must not see it. The
    // file position is not set back.
    if (got != saveBytes) {
        loadError = "button script truncated: " + std::to_string(got) + " of " +
                    std::to_string(saveBytes) + " bytes";
        return 0;
    }
    return Parse(bytes) ? saveBytes : 0;
}

unsigned long QelButtonScript::SaveData(QelFile& file) {
    unsigned char bytes[saveBytes];
    Store(bytes);
    return file.Write(bytes, saveBytes);
}
