#include "platform/records/owner_password.h"

#include "platform/records/password_hash.h"

namespace vl::records {
namespace {

// Compares in time that does not depend on where the bytes differ.
bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

PasswordCheck makePasswordCheck(const std::string& password) {
  PasswordCheck check;
  if (password.empty()) return check;
  check.salt = randomBytes(kPasswordSaltSize);
  check.hash = derivePasswordHash(password, check.salt);
  return check;
}

bool passwordMatches(const PasswordCheck& check, const std::string& password) {
  if (check.salt.empty() && check.hash.empty()) return true;
  if (check.salt.empty() || check.hash.size() != kPasswordHashSize) return false;
  return sameBytes(derivePasswordHash(password, check.salt), check.hash);
}

}  // namespace vl::records
