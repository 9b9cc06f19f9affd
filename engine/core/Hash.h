#pragma once
// FNV-1a over a text's bytes, in 32 or 64 bits: fixed for ever, so what is
// laid out or coloured by it comes out the same on every run and machine.
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

template <class T>
requires std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::uint64_t>
constexpr T Fnv1a(std::string_view text) {
    constexpr bool wide = std::is_same_v<T, std::uint64_t>;
    T h = wide ? T(14695981039346656037ull) : T(2166136261u);
    const T prime = wide ? T(1099511628211ull) : T(16777619u);
    for (unsigned char c : text) {
        h ^= c;
        h *= prime;
    }
    return h;
}

}  // namespace engine
