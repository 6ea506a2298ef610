/*
 * Checks the profile module's reads and writes of an INI file against the behaviour of the
 * system's private-profile calls, with expectations that differ under _WIN32, where Wine's calls
 * are what the module runs on. The fixture creates the folder C:\VORLAN\T1 inside a sandbox drive.
 * Its write and read helpers put bytes into that file and take them out through its
 * sandbox-relative path. The profile calls reach the same file by its Windows path, so each test
 * compares what the calls see or write with the exact stored bytes, line ends included.
 */
#include "platform/profile/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/errors.h"
#include "support/sandbox.h"

namespace {

namespace profile = vl::profile;
using vl::test::Sandbox;

// Windows path given to every profile call; only its case differs from the path in one lookup, and
// NONE.INI and NOFOLDER are the paths that are absent.
constexpr const char* kIni = "C:\\VORLAN\\T1\\VLSInet.INI";

class Profile : public ::testing::Test {
 protected:
  // Creating the folder here lets writes to kIni succeed without the file existing first;
  // C:\NOFOLDER is never created, so it stays the missing-folder case.
  Profile() { std::filesystem::create_directories(box.driveC() / "VORLAN/T1"); }
  void write(const std::string& bytes) { box.writeFile("drive_c/VORLAN/T1/VLSInet.INI", bytes); }
  std::string read() const { return box.readFile("drive_c/VORLAN/T1/VLSInet.INI"); }
  Sandbox box;
};

TEST_F(Profile, ReadsValuesAsTheSystemDoes) {
  // One file carries every reading case: leading mark bytes before the first section, padding
  // around "=" and after a value, a quoted value, a ";" line, keys equal but for case, a second
  // section equal but for case, and a last line with no line break.
  write("\xEF\xBB\xBF[VLSInet]\r\nVersion = 2307.18.1  \r\nQuoted=\" padded \"\r\n; Hidden=1\r\n"
        "Dup=first\r\ndup=second\r\n[AppKeyName]\r\nLocalFTP=CLIENT\\ONE\r\nEmpty=\r\n"
        "[vlsinet]\r\nLater=found\r\nDup=third\r\n[Cut]\r\nPartial=no newline");
  struct Case {
    const char* path;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {kIni, "VLSInet", "Version", "2307.18.1"},
      {"c:\\vorlan\\t1\\vlsinet.ini", "vlsinet", "VERSION", "2307.18.1"},
      {kIni, "VLSInet", "Quoted", " padded "},
      {kIni, "VLSInet", "Dup", "first"},
#ifdef _WIN32  // the system's profile calls (Wine's here): only the first section of a name counts,
               // and a ";" line is a key like any other
      {kIni, "VLSInet", "Later", "dflt"},
      {kIni, "VLSInet", "; Hidden", "1"},
#else
      {kIni, "VLSInet", "Later", "found"},
      {kIni, "VLSInet", "; Hidden", "dflt"},
#endif
      {kIni, "AppKeyName", "localftp", "CLIENT\\ONE"},
      {kIni, "AppKeyName", "Empty", ""},
      {kIni, "AppKeyName", "Missing", "dflt"},
      {kIni, "NoSection", "Version", "dflt"},
      {kIni, "Cut", "Partial", "no newline"},
      {"C:\\VORLAN\\T1\\NONE.INI", "VLSInet", "Version", "dflt"},
      {"C:\\NOFOLDER\\X.INI", "VLSInet", "Version", "dflt"},
  };
  // Each lookup passes "dflt", so a key, section or file that is not found shows as that text
  // rather than as an empty string.
  for (const auto& c : cases)
    EXPECT_EQ(profile::getString(c.path, c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  // The default loses its trailing blanks, as the system cuts them.
  EXPECT_EQ(profile::getString(kIni, "X", "Y", "blank  "), "blank");
}

// A 5000-character value reads back as its first 1023 characters, and the key after it still reads
// as 1, so the cut does not swallow the next line.
TEST_F(Profile, ValuesAreCutToTheBuffer) {
  std::string longValue(5000, 'v');
  write("[S]\r\nLong=" + longValue + "\r\nAfter=1\r\n");
  EXPECT_EQ(profile::getString(kIni, "S", "Long", ""), std::string(1023, 'v'));
  EXPECT_EQ(profile::getInt(kIni, "S", "After", 0), 1);
}

// Lookups use section "n" against "[N]". "12abc" gives its leading digits 12, "abc" gives 0, yet a
// blank value and a missing key both give the default 5, and "0x1A" reads as hexadecimal 26.
TEST_F(Profile, NumbersConvertLikeGetPrivateProfileInt) {
  write("[N]\r\nPlain=42\r\nNeg=-7\r\nLead=12abc\r\nText=abc\r\nBlank=\r\nSpaced=  9 \r\nHex=0x1A\r\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {
      {"Plain", 42}, {"Neg", -7}, {"Lead", 12}, {"Text", 0}, {"Blank", 5}, {"Spaced", 9}, {"Hex", 26},
      {"Missing", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(profile::getInt(kIni, "n", c.key, 5), c.expected) << c.key;
}

// Keys are matched without case but keep their stored spelling ("VERSION" updates "Version",
// "busessl" updates "bUseSSL"), and the spaces around "=" are dropped. A new key goes after the
// section's last key, ahead of the blank line, and a new section goes at the end. Every line end
// becomes CRLF.
TEST_F(Profile, WritesKeepEverythingElse) {
  write("; settings of the downloader\n\n[VLSInet]\nVersion=1\n; the switch\nDevSwitch=0\n\n"
        "[AppKeyName]\nbUseSSL = 1\nodd line without equals\n\n; trailing comment\n");
  ASSERT_TRUE(profile::writeString(kIni, "vlsinet", "VERSION", "2307.18.1"));
  ASSERT_TRUE(profile::writeInt(kIni, "VLSInet", "TouchKeypadXPOS", 120));
  ASSERT_TRUE(profile::writeInt(kIni, "AppKeyName", "busessl", 0));
  ASSERT_TRUE(profile::writeString(kIni, "New", "Key", "v"));
#ifdef _WIN32  // Wine's profile writer rewrites the file without its blank lines
  EXPECT_EQ(read(),
            "; settings of the downloader\r\n[VLSInet]\r\nVersion=2307.18.1\r\n; the switch\r\nDevSwitch=0\r\n"
            "TouchKeypadXPOS=120\r\n[AppKeyName]\r\nbUseSSL=0\r\nodd line without equals\r\n"
            "; trailing comment\r\n[New]\r\nKey=v\r\n");
#else
  EXPECT_EQ(read(),
            "; settings of the downloader\r\n\r\n[VLSInet]\r\nVersion=2307.18.1\r\n; the switch\r\nDevSwitch=0\r\n"
            "TouchKeypadXPOS=120\r\n\r\n[AppKeyName]\r\nbUseSSL=0\r\nodd line without equals\r\n\r\n"
            "; trailing comment\r\n\r\n[New]\r\nKey=v\r\n");
#endif
}

// Writing to a missing file creates it with just the section and key. With K twice, only the first
// K is replaced, and the leading mark bytes are kept.
TEST_F(Profile, WriteCreatesTheFileAndKeepsTheByteOrderMark) {
  ASSERT_TRUE(profile::writeInt(kIni, "AppKeyName", "LocationID", 12));
  EXPECT_EQ(read(), "[AppKeyName]\r\nLocationID=12\r\n");
  EXPECT_EQ(profile::getInt(kIni, "APPKEYNAME", "locationid", 0), 12);
  write("\xEF\xBB\xBF[A]\r\nK=1\r\nK=2\r\n");
  ASSERT_TRUE(profile::writeString(kIni, "A", "k", "3"));
  EXPECT_EQ(read(), "\xEF\xBB\xBF[A]\r\nK=3\r\nK=2\r\n");
}

TEST_F(Profile, TextsAreStoredAsGivenOnOneLine) {
  ASSERT_TRUE(profile::writeString(kIni, "S", "Trail", "text  "));
  // The value holds CRLF and a section header; only the text before the first line break is
  // stored, so no "[Evil]" section appears.
  ASSERT_TRUE(profile::writeString(kIni, "S", "Break", "one\r\n[Evil]\r\nx=1"));
#ifdef _WIN32  // Wine's profile writer cuts a value's trailing blanks
  EXPECT_EQ(read(), "[S]\r\nTrail=text\r\nBreak=one\r\n");
#else
  EXPECT_EQ(read(), "[S]\r\nTrail=text  \r\nBreak=one\r\n");
#endif
}

// A write into a missing folder fails with system error 3 and creates no folder on the way.
TEST_F(Profile, AFailedWriteLeavesNoFile) {
  EXPECT_FALSE(profile::writeString("C:\\NOFOLDER\\X.INI", "S", "K", "v"));
  EXPECT_EQ(vl::platform::lastWinError(), 3u);
  EXPECT_FALSE(std::filesystem::exists(box.driveC() / "NOFOLDER"));
}

TEST_F(Profile, DamagedFilesDoNotStopReading) {
  using namespace std::string_literals;
  // The file holds a section header without "]", a line with no key, an empty section name and NUL
  // bytes; reads and writes of [Ok] must still work around them.
  write("[Broken\r\nK=1\r\n=novalue\r\n[]\r\n\0\0\0=x\r\n[Ok]\r\nK=2"s);
#ifdef _WIN32  // Wine's profile reader takes no section from a line without its "]"
  const char* inBroken = "";
#else
  const char* inBroken = "1";
#endif
  EXPECT_EQ(profile::getString(kIni, "Broken", "K", ""), inBroken);
  EXPECT_EQ(profile::getString(kIni, "Ok", "K", ""), "2");
  // Writing to [Ok] must not change what [Broken] reads, so the rewrite keeps the damaged lines as
  // they were.
  ASSERT_TRUE(profile::writeString(kIni, "Ok", "K", "3"));
  EXPECT_EQ(profile::getString(kIni, "Ok", "K", ""), "3");
  EXPECT_EQ(profile::getString(kIni, "Broken", "K", ""), inBroken);
}

}  // namespace
