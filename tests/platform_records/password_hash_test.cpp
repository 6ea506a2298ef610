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

// A check read from a file made by another process: the answer is worked out
// from the hash, and asking again (once it has been confirmed) gives the same.
TEST(PasswordHash, ACheckMadeElsewhereGivesTheSameAnswerEveryTime) {
  const std::string ascii = "0123456789abcdef";
  const records::PasswordCheck made{{ascii.begin(), ascii.end()},
                                    records::derivePasswordHash("owner", {ascii.begin(), ascii.end()})};
  records::PasswordCheck otherHash = made;
  otherHash.hash[0] ^= 1;
  const struct {
    const char* name;
    const records::PasswordCheck& check;
    std::string password;
    bool matches;
  } cases[] = {
      {"its password", made, "owner", true},
      {"another password", made, "Owner", false},
      {"its password, other hash", otherHash, "owner", false},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      EXPECT_EQ(records::passwordMatches(c.check, c.password), c.matches) << c.name << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace vl::test
