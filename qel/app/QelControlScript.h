#pragma once
// Control scripts: the small records a control-script package holds, one per control, naming the
// pictures, animations and sounds a control is built from. A button script is the only kind.
#include <cstdint>
#include <string>

#include "qel/core/QelExport.h"
#include "qel/core/Core.h"
#include "qel/image/QelDataBlock.h"

class QEL_API QelControlScript : public QelDataBlock {
public:
    enum ControlType : int32_t { Button = 0 };

    QelControlScript() = default;
    QelControlScript(const QelControlScript&) = default;

    ControlType GetControlType() const { return controlType; }

    unsigned long LoadData(QelFile& file) override = 0;
    unsigned long SaveData(QelFile& file) override = 0;
    // Takes over another script of the same kind; the base has nothing to take.
    virtual QelControlScript& operator=(const QelControlScript& other) { return *this; }
    virtual unsigned long GetSaveBytes() const = 0;

protected:
    ControlType controlType = Button;
};

// One status look of a button: a picture or an animation, and a sound.
struct stButtonStateScript {
    static constexpr unsigned long saveBytes = 76;
    static constexpr unsigned long nameBytes = 31;  // zero-terminated within the field

    int32_t status = 0;
    unsigned char noLook = 1;    // nonzero: the status has no look
    unsigned char lookType = 0;  // 0 picture, 1 animation
    int32_t lookGroup = -1;      // picture package or animation set index
    char lookName[nameBytes] = {};
    int32_t soundGroup = -1;     // sound package index
    char soundName[nameBytes] = {};  // empty: no sound

    void Reset(int32_t index) { *this = stButtonStateScript(); status = index; }
};

// The stored script of a button: its layer, press time, area and the look of each status.
class QEL_API QelButtonScript : public QelControlScript {
public:
    static constexpr unsigned long saveBytes = 330;  // 4 + 4 + 16 + 1 + 1 + 4 x 76
    static constexpr int StateCount = 4;
    enum LookType : unsigned char { PictureLook = 0, AnimationLook = 1 };

    QelButtonScript() { Reset(); }
    QelButtonScript(const QelButtonScript&) = default;
    QelButtonScript& operator=(const QelButtonScript&) = default;
    QelControlScript& operator=(const QelControlScript& other) override;

    void Reset();
    // Reads the stored form; a truncated or damaged record is refused (0 bytes, the script left
    // as it was, GetLoadError saying why).
    unsigned long LoadData(QelFile& file) override;
    unsigned long SaveData(QelFile& file) override;
    unsigned long GetSaveBytes() const override { return saveBytes; }
    const std::string& GetLoadError() const { return loadError; }

    // Gives status `status` a look; false (nothing changed) for a status outside 0..3 or a name
    // that does not fit its 30 bytes.
    bool SetLook(int status, LookType type, int32_t group, const char* big5Name);
    bool SetSound(int status, int32_t group, const char* big5Name);

    // The stored form of the script, and the reverse; Parse refuses as LoadData does.
    void Store(unsigned char (&bytes)[saveBytes]) const;
    bool Parse(const unsigned char (&bytes)[saveBytes]);

    int32_t layer = 500000;
    int32_t pressTime = 0;
    QelRect area;
    unsigned char autoArea = 0;  // set: Create takes the area from the up look
    unsigned char hitMode = 0;
    stButtonStateScript states[StateCount];

private:
    std::string loadError;
};
