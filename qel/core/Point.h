#pragma once
// A point with coordinates of type T (the framework uses Point<long> and Point<int>).

template <class T>
struct Point {
    T x{};
    T y{};

    constexpr Point() = default;
    constexpr Point(T px, T py) : x(px), y(py) {}
    template <class U>
    constexpr Point(const Point<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)) {}

    constexpr bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Point& other) const { return !(*this == other); }
};
