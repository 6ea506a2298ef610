// The owner-password hash gives the same bytes on every system, so a keyed
// file made by one build opens with the other: fixed vectors (computed apart
// from this program) that both builds must reproduce.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/records/owner_password.h"
#include "platform/records/password_hash.h"

namespace vl::test {
namespace {

std::string hexOf(const std::vector<unsigned char>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<unsigned char> countingSalt() {
  std::vector<unsigned char> salt;
  for (unsigned char i = 0; i < 16; ++i) salt.push_back(i);
  return salt;
}

struct Vector {
  const char* name;
  std::string password;
  std::vector<unsigned char> salt;
  const char* hash;
};

TEST(PasswordHash, MatchesTheFixedVectorsOnEverySystem) {
  const std::string ascii = "0123456789abcdef";
  const Vector vectors[] = {
      {"plain ASCII", "owner", {ascii.begin(), ascii.end()},
       "3cd374af12a7b83d3bbb73b44b712060e10e8aeb07fd03d6a07cf0db3fc7554b"},
      {"bytes above 127 taken as they are", "\xdcn\xef \x80", countingSalt(),
       "79464deecd2b489b82d79669cbc913d1883560106c79712bd9fb4ff2934a0877"},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(hexOf(records::derivePasswordHash(v.password, v.salt)), v.hash) << v.name;
  }
}

TEST(PasswordHash, ACheckAcceptsItsPasswordOnlyAndSaltsDiffer) {
  const records::PasswordCheck first = records::makePasswordCheck("secret");
  const records::PasswordCheck second = records::makePasswordCheck("secret");
  ASSERT_EQ(first.salt.size(), records::kPasswordSaltSize);
  EXPECT_NE(first.salt, second.salt);
  EXPECT_TRUE(records::passwordMatches(first, "secret"));
  EXPECT_FALSE(records::passwordMatches(first, "Secret"));
  EXPECT_FALSE(records::passwordMatches(first, ""));
  EXPECT_TRUE(records::passwordMatches(records::makePasswordCheck(""), "anything"));
}

// Hashes already derived in this process are reused: they must still be
// told apart by password, and the file's stored hash must still decide.
TEST(PasswordHash, ARememberedHashIsTiedToItsPasswordAndSalt) {
  const records::PasswordCheck check = records::makePasswordCheck("secret");
  records::PasswordCheck forged = check;
  forged.hash[0] ^= 1;
  const records::PasswordCheck other{check.salt, records::derivePasswordHash("other", check.salt)};
  EXPECT_FALSE(records::passwordMatches(forged, "secret"));
  EXPECT_TRUE(records::passwordMatches(check, "secret"));
  EXPECT_TRUE(records::passwordMatches(other, "other"));
  EXPECT_FALSE(records::passwordMatches(other, "secret"));
  EXPECT_FALSE(records::passwordMatches(check, "other"));
}

}  // namespace
}  // namespace vl::test
