/*
 * Fills, compares, stores and ages calendar dates. Initialize derives the second year count and
 * the 12-hour fields from its arguments, and GetCurrent feeds it the local clock. Ordering and age
 * share one comparison helper, while Save and Load must keep the same field order.
 */
#include "qel/core/QelDate.h"

#include <ctime>

#include "qel/core/QelFile.h"

void QelDate::Initialize(short y, char mo, char d, int h, int mi, int s, int wd) {
    // The size of the year selects its calendar: 2024 gives rocYear 113, and 113 gives year 2024.
    if (y > 1000) {
        year = y;
        rocYear = static_cast<int16_t>(y - rocOffset);
    } else {
        year = static_cast<int16_t>(y + rocOffset);
        rocYear = y;
    }
    month = static_cast<int8_t>(mo);
    day = static_cast<int8_t>(d);
    hour = h;
    // Hour 15 becomes 3 with pm 1; hours 0 to 12 stay as they are with pm 0.
    hour12 = h >= 13 ? h - 12 : h;
    pm = h > 12 ? 1 : 0;
    minute = mi;
    second = s;
    weekday = wd;
}

void QelDate::GetCurrent() {
    const time_t now = std::time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return;
    // tm counts years from 1900 and months and weekdays from 0, so each is shifted here.
    Initialize(static_cast<short>(local.tm_year + 1900), static_cast<char>(local.tm_mon + 1),
               static_cast<char>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec,
               local.tm_wday + 1);
}

bool QelDate::operator==(const QelDate& o) const {
    return year == o.year && month == o.month && day == o.day && hour == o.hour &&
           hour12 == o.hour12 && pm == o.pm && minute == o.minute && second == o.second &&
           weekday == o.weekday;
}

namespace {

// First difference of year, month, day, hour, minute, second decides.
int Compare(const QelDate& a, const QelDate& b) {
    // Weekday is left out, so two dates differing only there are unequal under == yet neither is
    // less or greater.
    const long left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const long right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}

}  // namespace

bool QelDate::operator>(const QelDate& o) const { return Compare(*this, o) > 0; }
bool QelDate::operator<(const QelDate& o) const { return Compare(*this, o) < 0; }

int QelDate::Save(QelFile& file) const {
    // The casts pick the stream overload and so the stored width: 2+2+1+1 bytes and six 4-byte
    // values make 30.
    file << static_cast<short>(year) << static_cast<short>(rocYear) << static_cast<char>(month)
         << static_cast<char>(day) << static_cast<int>(hour) << static_cast<int>(hour12)
         << static_cast<int>(pm) << static_cast<int>(minute) << static_cast<int>(second)
         << static_cast<int>(weekday);
    return 0;
}

int QelDate::Load(QelFile& file) {
    // The temporaries start from the current fields, so a file that ends early leaves the unread
    // ones as they were.
    short y = year, ry = rocYear;
    char mo = month, d = day;
    int h = hour, h12 = hour12, p = pm, mi = minute, s = second, wd = weekday;
    file >> y >> ry >> mo >> d >> h >> h12 >> p >> mi >> s >> wd;
    year = y;
    rocYear = ry;
    month = static_cast<int8_t>(mo);
    day = static_cast<int8_t>(d);
    hour = h;
    hour12 = h12;
    pm = p;
    minute = mi;
    second = s;
    weekday = wd;
    return 0;
}

short QelDate::CountAge(const QelDate& a, const QelDate& b) {
    if (Compare(a, b) == 0) return 0;
    const QelDate& later = a > b ? a : b;
    const QelDate& earlier = a > b ? b : a;
    // From 10 May 2000 to 9 May 2024 the difference is 24, reduced to 23 below. The time of day
    // does not affect the count.
    short years = static_cast<short>(later.year - earlier.year);
    // A birthday not yet reached this year does not count.
    if (later.month < earlier.month || (later.month == earlier.month && later.day < earlier.day)) --years;
    return years;
}
