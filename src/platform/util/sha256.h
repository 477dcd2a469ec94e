// SHA-256 (FIPS 180-4), for ids that must not give away what they were made from. Small and
// dependency-free; hashing speed does not matter where the game uses it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    // Data may come in pieces of any size; the digest is that of all of it in order.
    void update(std::string_view data);
    // The digest of everything given so far; the hasher starts over afterwards.
    Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest as 64 lowercase hex digits.
std::string toHex(const Sha256::Digest& digest);
std::string sha256Hex(std::string_view data);

}  // namespace platform
