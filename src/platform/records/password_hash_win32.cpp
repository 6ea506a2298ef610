/*
 * Windows CNG versions of the owner-password primitives: PBKDF2-HMAC-SHA256 through
 * BCryptDeriveKeyPBKDF2 and random bytes through BCryptGenRandom.
 */
#include <windows.h>

#include <bcrypt.h>

#include <random>

#include "platform/records/password_hash.h"

namespace vl::records {

std::vector<unsigned char> derivePasswordHash(const std::string& password,
                                              const std::vector<unsigned char>& salt) {
  std::vector<unsigned char> out(kPasswordHashSize);
  BCRYPT_ALG_HANDLE hmac = nullptr;
  // The SHA-256 provider is opened in HMAC mode, which the PBKDF2 derivation needs as its
  // pseudo-random function; if it cannot be opened an empty vector goes back, the same as a failed
  // derivation.
  if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return {};
  }
  // CNG takes non-const pointers but reads only.
  auto* passwordBytes = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  auto* saltBytes = const_cast<PUCHAR>(salt.data());
  // The provider is closed right after the derivation, whatever its status, so no handle outlives
  // the call.
  const NTSTATUS status =
      ::BCryptDeriveKeyPBKDF2(hmac, passwordBytes, static_cast<ULONG>(password.size()), saltBytes,
                              static_cast<ULONG>(salt.size()), kPasswordIterations, out.data(),
                              static_cast<ULONG>(out.size()), 0);
  ::BCryptCloseAlgorithmProvider(hmac, 0);
  if (!BCRYPT_SUCCESS(status)) out.clear();  // the caller sees an unusable check and refuses it
  return out;
}

std::vector<unsigned char> randomBytes(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  // A null algorithm handle with BCRYPT_USE_SYSTEM_PREFERRED_RNG draws from the system's default
  // generator, with no provider to open or close.
  if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    std::random_device device;  // the system's entropy source all the same
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  return bytes;
}

}  // namespace vl::records
