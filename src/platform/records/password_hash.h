#pragma once
// The two cryptographic primitives behind the owner password, one
// implementation per system (OpenSSL's libcrypto, Windows CNG); both give
// the same bytes, so a keyed file made on one opens on the other.
#include <cstddef>
#include <string>
#include <vector>

namespace vl::records {

inline constexpr unsigned kPasswordIterations = 20000;
inline constexpr std::size_t kPasswordSaltSize = 16;
inline constexpr std::size_t kPasswordHashSize = 32;

// PBKDF2-HMAC-SHA256 of password with salt, kPasswordIterations rounds,
// kPasswordHashSize bytes; empty when the system cannot compute it.
std::vector<unsigned char> derivePasswordHash(const std::string& password,
                                              const std::vector<unsigned char>& salt);

// size bytes from the system's cryptographic random source.
std::vector<unsigned char> randomBytes(std::size_t size);

}  // namespace vl::records
