#include "platform/records/owner_password.h"

#include <deque>
#include <mutex>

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

// Checks this process made or confirmed, with the password that matched. A
// file is opened many times in a run and the hash is slow on purpose; the
// program holds the password already, so remembering that it matched gives
// nothing away that memory does not hold anyway.
struct Confirmed {
  PasswordCheck check;
  std::string password;
};
constexpr std::size_t kConfirmedKept = 8;
std::mutex gConfirmedMutex;
std::deque<Confirmed> gConfirmed;

bool confirmedBefore(const PasswordCheck& check, const std::string& password) {
  std::lock_guard guard(gConfirmedMutex);
  for (const auto& confirmed : gConfirmed) {
    if (confirmed.check.salt == check.salt && confirmed.check.hash == check.hash &&
        confirmed.password == password) {
      return true;
    }
  }
  return false;
}

void remember(const PasswordCheck& check, const std::string& password) {
  std::lock_guard guard(gConfirmedMutex);
  if (gConfirmed.size() == kConfirmedKept) gConfirmed.pop_front();
  gConfirmed.push_back({check, password});
}

}  // namespace

PasswordCheck makePasswordCheck(const std::string& password) {
  PasswordCheck check;
  if (password.empty()) return check;
  check.salt = randomBytes(kPasswordSaltSize);
  check.hash = derivePasswordHash(password, check.salt);
  if (check.hash.size() == kPasswordHashSize) remember(check, password);
  return check;
}

bool passwordMatches(const PasswordCheck& check, const std::string& password) {
  if (check.salt.empty() && check.hash.empty()) return true;
  if (check.salt.empty() || check.hash.size() != kPasswordHashSize) return false;
  if (confirmedBefore(check, password)) return true;
  if (!sameBytes(derivePasswordHash(password, check.salt), check.hash)) return false;
  remember(check, password);
  return true;
}

}  // namespace vl::records
