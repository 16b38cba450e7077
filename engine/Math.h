/*
 * Provides small value types for points, sizes, rectangles, colours and 2D affine transforms. They
 * hold plain numbers and own nothing, so they copy freely. Vec2 and Size are the parts of Rect,
 * and AffineTransform maps points and rectangles and combines with other transforms. Nothing here
 * validates its input: negative sizes and non-finite numbers are stored as given.
 */
#pragma once

#include <cstdint>

namespace engine {

// Serves as a point, an offset and an anchor alike; the meaning comes from where it is used.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: with IEEE floats, dividing by zero gives infinity, or NaN for a
    // zero coordinate.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, so results of float arithmetic that should match may differ in the last
    // bit; fuzzyEquals allows for that.
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const;
    float distance(const Vec2& o) const;
    // True when both coordinates differ by at most epsilon.
    bool fuzzyEquals(const Vec2& o, float epsilon) const;

    // Only declared here, because Vec2 is still incomplete inside its own body; Math.cpp holds the
    // values.
    static const Vec2 ZERO;
    // Anchors are fractions of a size, with y running up: the top left is {0, 1}.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the factor stand on the left, which a member operator cannot do.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const = default;

    static const Size ZERO;
};

// Stored as origin and size, with the far edges derived, so moving the origin moves the whole
// rectangle. The origin is the lower-left corner, with y up, as long as the size is not negative.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    float getMinX() const { return origin.x; }
    // An origin of 10 and a width of 40 give a middle of 30 and a far edge of 50.
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Vec2& point) const;
    // Rectangles that share just an edge or a corner count as intersecting.
    bool intersectsRect(const Rect& other) const;

    static const Rect ZERO;
};

// Eight bits per channel and no alpha; a default colour is black.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B MAGENTA;
    static const Color3B GRAY;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so a new transform leaves points where they are.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& point) const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& rect) const;
    // this after other: (this * other)(p) = this(other(p)).
    AffineTransform operator*(const AffineTransform& other) const;
    // The inverse; the identity when the transform cannot be inverted (a
    // zero scale), so a point maps somewhere defined instead of to NaN.
    AffineTransform inverse() const;

    static const AffineTransform IDENTITY;
};

}  // namespace engine
