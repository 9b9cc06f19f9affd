#pragma once
// The purse of hint coins: the most it holds, when it is full, and how the
// coins label reads. Every screen asks here instead of writing the number.
#include <cstdint>
#include <string>

namespace crossbar::Purse {

// The most coins the player holds; a saved record is clamped to it.
inline constexpr std::int32_t kMaxCoins = 15;

// A full purse takes no more coins: the advert's offer gives way to the
// "full" strip, and the plus button stops pulsing.
constexpr bool Full(std::int32_t coins) {
    return coins >= kMaxCoins;
}

// What the coins label writes after the coins: "/15".
inline std::string Suffix() {
    return "/" + std::to_string(kMaxCoins);
}

// The coins label: the coins in decimal, then the suffix ("7/15").
inline std::string Label(std::int32_t coins) {
    return std::to_string(coins) + Suffix();
}

}  // namespace crossbar::Purse
