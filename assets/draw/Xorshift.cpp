#include "Xorshift.h"

#include <stdexcept>

Xorshift::Xorshift(std::uint32_t seed)
    : m_state(seed == 0 ? 0x9e3779b9u : seed) // zero would stay zero for ever
{
}

std::uint32_t Xorshift::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

int Xorshift::below(int bound)
{
    if (bound <= 0)
        throw std::invalid_argument("bound must be positive");
    // Multiply-shift instead of modulo, so low bits' weaknesses don't show.
    return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint32_t>(bound)) >> 32);
}

int Xorshift::between(int low, int high)
{
    return low + below(high - low + 1);
}
