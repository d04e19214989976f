#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tk {

// An untyped value: empty until something is assigned, then a number or a
// piece of text. Empty counts as 0 wherever a number is wanted and shows as
// empty text, which is what lets fresh positions and an empty high-score file
// behave like zeros without special cases in the game.
class Variant {
public:
    Variant() = default;
    Variant(double number) : value_(number) {}
    Variant(int number) : value_(static_cast<double>(number)) {}

    static Variant fromText(std::string text);

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

    // Empty gives 0; text gives 0 as well, though nothing in the game asks for it.
    double number() const;
    // Rounded to the nearest whole number, halves to even; empty gives 0.
    std::int32_t toInt32() const;
    // A whole number shows as plain digits with a minus sign when negative.
    std::string toText() const;

    // Numbers and empty compare numerically. A number (or empty) sorts before
    // any text, and text compares with text by its bytes.
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator>(const Variant& a, const Variant& b) { return b < a; }

    friend Variant operator+(const Variant& a, double b) { return Variant(a.number() + b); }
    friend Variant operator-(const Variant& a, double b) { return Variant(a.number() - b); }

private:
    std::variant<std::monostate, double, std::string> value_;
};

}  // namespace tk
