/*
 * Stores empty, a double or text in a std::variant. number gives the double only for a number, and
 * 0 for anything else. Comparisons treat empty as a number, so empty equals 0.
 */
#include "toolkit/Variant.h"

#include <charconv>
#include <cmath>

namespace tk {

Variant Variant::fromText(std::string text)
{
    Variant v;
    v.value_ = std::move(text);
    return v;
}

double Variant::number() const
{
    if (const double* n = std::get_if<double>(&value_))
        return *n;
    return 0.0;
}

std::int32_t Variant::toInt32() const
{
    return static_cast<std::int32_t>(std::nearbyint(number()));
}

std::string Variant::toText() const
{
    if (isEmpty())
        return {};
    if (const std::string* s = std::get_if<std::string>(&value_))
        return *s;
    const double n = number();
    char buffer[64];
    std::to_chars_result r;
    // 3.0 gives "3", 2.5 gives "2.5", and 1e20 gives "1e+20", the shortest form to_chars writes.
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(n));
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, r.ptr);
}

namespace {
// Empty takes part in comparisons as the number 0.
bool numeric(const Variant& v) { return !v.isText(); }
}  // namespace

bool operator==(const Variant& a, const Variant& b)
{
    if (numeric(a) && numeric(b))
        return a.number() == b.number();
    if (a.isText() && b.isText())
        return a.toText() == b.toText();
    return false;
}

bool operator<(const Variant& a, const Variant& b)
{
    if (numeric(a) && numeric(b))
        return a.number() < b.number();
    if (a.isText() && b.isText())
        return a.toText() < b.toText();
    // For mixed kinds this is true only when a is numeric and b is text.
    return numeric(a);
}

}  // namespace tk
