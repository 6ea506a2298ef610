/*
 * OpenSSL versions of the owner-password primitives: PBKDF2-HMAC-SHA256 through PKCS5_PBKDF2_HMAC
 * and salt bytes through RAND_bytes.
 */
#include "platform/records/password_hash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>

namespace vl::records {

std::vector<unsigned char> derivePasswordHash(const std::string& password,
                                              const std::vector<unsigned char>& salt) {
  std::vector<unsigned char> out(kPasswordHashSize);
  // Sizes and the iteration count are narrowed to int as the OpenSSL call takes them; any return
  // other than 1 is failure.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(kPasswordIterations), EVP_sha256(),
                        static_cast<int>(out.size()), out.data()) != 1) {
    out.clear();  // the caller sees an unusable check and refuses it
  }
  return out;
}

std::vector<unsigned char> randomBytes(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  // When RAND_bytes fails the buffer's contents are not to be used, so every byte is refilled from
  // std::random_device.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;  // the system's entropy source all the same
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  return bytes;
}

}  // namespace vl::records
