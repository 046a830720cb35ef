#pragma once
// Date and time that keeps the year both in the Western count and in the Republic-of-China count
// (year - 1911). Stored in files as 30 bytes.
#include <cstdint>

#include "qel/core/QelExport.h"

class QelFile;

// A date and time in the Western and the Republic-of-China year counts.
class QEL_API QelDate {
public:
    int16_t year = 1911;
    int16_t rocYear = 0;
    int8_t month = 0;
    int8_t day = 0;
    int32_t hour = 0;
    int32_t hour12 = 0;
    int32_t pm = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t weekday = 0;

    static constexpr int16_t rocOffset = 1911;
    static constexpr unsigned long saveBytes = 30;

    QelDate() { Initialize(0, 0, 0, 0, 0, 0, 0); }
    QelDate(const QelDate&) = default;
    QelDate& operator=(const QelDate&) = default;

    // A year above 1000 is Western, otherwise Republic-of-China.
    void Initialize(short year, char month, char day, int hour, int minute, int second, int weekday);
    // Local time now; weekday 1 = Sunday ... 7 = Saturday.
    void GetCurrent();
    bool IsEmpty() const { return month == 0 && day == 0; }

    bool operator==(const QelDate& other) const;
    bool operator!=(const QelDate& other) const { return !(*this == other); }
    bool operator>(const QelDate& other) const;
    bool operator<(const QelDate& other) const;

    // Both return 0.
    int Save(QelFile& file) const;
    int Load(QelFile& file);

    // Full years between two dates (in either order).
    static short CountAge(const QelDate& a, const QelDate& b);
};
