#include "platform/records/owner_password.h"

#include <deque>
#include <mutex>

#include "platform/records/password_hash.h"

namespace vl::records {
namespace {

// A run opens the same keyed files several times, and each open would derive
// the same slow hash again (tens of milliseconds each, by design). The hash
// depends only on the password and the salt, so the few this process has
// derived or made are kept; what protects a file at rest is unchanged.
class KnownHashes {
 public:
  std::vector<unsigned char> derive(const std::string& password, const std::vector<unsigned char>& salt) {
    {
      std::lock_guard lock(mutex_);
      for (const Entry& e : entries_)
        if (e.salt == salt && e.password == password) return e.hash;
    }
    std::vector<unsigned char> hash = derivePasswordHash(password, salt);
    if (hash.size() == kPasswordHashSize) {
      std::lock_guard lock(mutex_);
      entries_.push_back({password, salt, hash});
      if (entries_.size() > kKept) entries_.pop_front();
    }
    return hash;
  }

 private:
  static constexpr std::size_t kKept = 8;
  struct Entry {
    std::string password;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
  };
  std::mutex mutex_;
  std::deque<Entry> entries_;
};

KnownHashes& knownHashes() {
  static KnownHashes hashes;
  return hashes;
}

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
  check.hash = knownHashes().derive(password, check.salt);
  return check;
}

bool passwordMatches(const PasswordCheck& check, const std::string& password) {
  if (check.salt.empty() && check.hash.empty()) return true;
  if (check.salt.empty() || check.hash.size() != kPasswordHashSize) return false;
  return sameBytes(knownHashes().derive(password, check.salt), check.hash);
}

}  // namespace vl::records
