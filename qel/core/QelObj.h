#pragma once
// Error-carrying base of most framework classes, and the plain exception record of the same family.
// Nothing in the framework throws: failing operations leave a code here and report through their
// return value.
#include <cstdint>

#include "qel/core/QelExport.h"

class QEL_API QelObj {
public:
    // Codes in use across the framework.
    static constexpr int32_t errNone = 0;
    static constexpr int32_t errNoMemory = 1;
    static constexpr int32_t errClipped = 4;

    QelObj() = default;

    void SetException(long code) { exception = static_cast<int32_t>(code); }
    int32_t GetException() const { return exception; }

protected:
    int32_t exception = 0;  // last error of this object; never cleared by the framework
};

// The exception record of the framework's error family.
struct QEL_API QelException {
    int32_t exception = 0;
    char text[200] = {};
    int32_t data = 0;

    QelException() = default;
    QelException(const QelException&) = default;
    QelException& operator=(const QelException&) = default;

    void SetException(long code) { exception = static_cast<int32_t>(code); }
};
