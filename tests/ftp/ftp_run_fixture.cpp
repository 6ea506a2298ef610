/*
 * Gives each FTP run test a sandboxed drive C with an INBOX under C:\VORLAN\T1 (the current
 * folder), a program state for ISAM location 12 with all four options set, and a root folder that
 * the cloud simulator serves over FTP. SeedLocation fills that root. StartServer launches the
 * simulator with its fault rules and then calls PointAt, which writes platform.ini so the built-in
 * host's port 21 reaches the local server under a fixed clock. Run hands state_ and view_ to
 * RunFtpTransfer, and both keep what a run leaves, so a second Run starts from the first one's
 * results. The other helpers read back the remote root, the inbox, the server's commands and the
 * recorded message boxes.
 */
#include "ftp_run_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/builtin_account.h"
#include "ftp/ftp_run.h"
#include "platform/fs/paths.h"
#include "support/inet_test_support.h"

namespace vl::test {

namespace fsys = std::filesystem;

// Seeds x from the name by XOR then multiply over each byte, then steps x = x·a + c once per byte
// and keeps bits 16–23. Byte 97 and every 97th byte become '\n'. Byte 89 and every 89th byte
// become '\r'. Byte 0 is divisible by both, so the second assignment wins and it ends up '\r'. The
// same name and size always give the same bytes.
std::string FileBytes(const std::string& name, std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 2166136261u;
  for (char c : name) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(x >> 16);
    if (i % 97 == 0) bytes[i] = '\n';
    if (i % 89 == 0) bytes[i] = '\r';
  }
  return bytes;
}

// The proxy environment is cleared so the connection goes straight to the local server. The
// working folder is T1, which holds the INBOX the run fills.
FtpRunTest::FtpRunTest() {
  clearProxyEnvironment();
  root_ = sandbox_.prefix() / "ftproot";
  fsys::create_directories(root_);
  fsys::create_directories(sandbox_.driveC() / "VORLAN/T1/INBOX");
  fs::setCurrentDirectory("C:\\VORLAN\\T1");

  state_.FTP.ADDRESS = kBuiltInAddress;
  state_.FTP.USERNAME = kBuiltInUserName;
  state_.FTP.PASSWORD = kBuiltInPassword;
  state_.FTP.LOCALFTP = "Client/Store";
  state_.STRFTPADDRESS = kBuiltInAddress;
  state_.LOCATIONID = 12;
  state_.POSRDBMS = kRdbmsIsam;
  // All four options are set, so a seeded location offers both its software and its database
  // files.
  state_.BDATA = state_.BECR = state_.BLOADER = state_.BDLLS = 1;
  state_.USERNAME = "Till User";
  state_.USERLOCATION = "Store One";
  state_.ComputerName = "TILL01";
  state_.ProgramVersion = kProgramVersion;
}

FtpRunTest::~FtpRunTest() = default;

// Parent folders are created first, so nested names such as BACKUP/VLSECR.EXE can be written.
// Binary mode keeps the bytes as given.
void FtpRunTest::WriteRemote(const std::string& relative, const std::string& bytes) {
  const fsys::path path = root_ / relative;
  fsys::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The software folder holds programs for several database kinds and
// locations, files no till takes and a folder; the database folder holds
// both locations' identity files, another record file, data, and the
// location's settings.
void FtpRunTest::SeedLocation(const std::string& client, const std::string& location) {
  std::string bin = client;
  // "Client" becomes FTP/ASP/CLIENT/BIN/, while the Updates folder keeps FTP/ASP/Client/Store/.
  for (char& c : bin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bin = "FTP/ASP/" + bin + "/BIN/";
  const std::string updates = "FTP/ASP/" + client + "/" + location + "/Updates/";
  // Of these, location 12 under ISAM takes VLSECR, HVLSECR, QUENTA, C60RUNX, VORPOS12.INI and
  // SWUPD12.TXT (the run tests count 10 files and 19,137 bytes in all). VLSECR_SQL.EXE is for SQL
  // locations and SWUPD7 for another location.
  const std::pair<const char*, std::size_t> software[] = {
      {"VLSECR.EXE", 3000}, {"VLSECR_SQL.EXE", 3100}, {"HVLSECR.EXE", 2500}, {"QUENTA.EXE", 2000},
      {"C60RUNX.DLL", 1500}, {"OTHER.DLL", 100},     {"README.TXT", 20},    {"SWUPD12.TXT", 10},
      {"SWUPD7.TXT", 11},   {"VORPOS12.INI", 30},   {"BACKUP/VLSECR.EXE", 50}};
  for (const auto& [name, size] : software) WriteRemote(bin + name, FileBytes(name, size));
  const std::pair<const char*, std::size_t> database[] = {
      {"POSID12.TPS", 1057}, {"POSID7.TPS", 1057}, {"CUSTOMER.TPS", 500}, {"ITEMS.UPD", 4000}, {"MENU.ZIP", 5000},
      {"VORPOS12.INI", 40},  {"UPDFLAGS.INI", 30}, {"SETUP.SCN", 10}};
  for (const auto& [name, size] : database) WriteRemote(updates + name, FileBytes(name, size));
  // The FTPLog folder is left empty so the run's log upload has a place to land.
  fsys::create_directories(root_ / "FTP/ASP" / client / location / "FTPLog");
}

std::string VanishingFile(const std::string& name) {
  // Matches a RETR of any path that ends in /name.
  return R"({"fault": "vanish", "op": "RETR", "match": "*/)" + name + R"("})";
}

std::string StalledFile(const std::string& name) {
  // Stalls on the data connection from byte 0 for 120 seconds.
  return R"({"fault": "stall", "op": "RETR", "match": "*/)" + name + R"(", "where": "data", "after": 0, "seconds": 120})";
}

std::string RefusedDeletes() { return R"({"fault": "reply", "op": "DELE", "code": 550, "text": "Deleting is not allowed here."})"; }

void FtpRunTest::StartServer(const std::vector<std::string>& faults, const std::string& extraIni) {
  server_ = std::make_unique<Cloudsim>(CloudsimOptions{.ftp = true,
                                                       .ftpUser = std::string(kBuiltInUserName),
                                                       .ftpPassword = std::string(kBuiltInPassword),
                                                       .root = root_});
  std::string rules;
  // Joins the rules with ", " into one JSON array; no rules gives "[]".
  for (const std::string& rule : faults) rules += (rules.empty() ? "" : ", ") + rule;
  server_->setFaults("[" + rules + "]");
  PointAt(server_->ftpPort(), extraIni);
}

void FtpRunTest::PointAt(int port, const std::string& extraIni) {
  // extraIni lands just before [Clock], inside [Network]. The clock 2024-03-15 09:30:15 produces
  // the log name VLI_240315093015.Txt, and TILL01 matches state_.ComputerName.
  sandbox_.writePlatformIni("[Network]\r\nConnectTo=" + std::string(kBuiltInAddress) + ":21:127.0.0.1:" +
                            std::to_string(port) + "\r\n" + extraIni +
                            "[Clock]\r\nNow=2024-03-15 09:30:15\r\n[System]\r\nComputerName=TILL01\r\n");
}

// state_ and view_ outlive the call, so a later Run starts from what this one left in them.
int FtpRunTest::Run() { return RunFtpTransfer(state_, view_); }

bool FtpRunTest::RemoteExists(const std::string& relative) const { return fsys::exists(root_ / relative); }

// A missing file reads as an empty string.
std::string FtpRunTest::ReadRemote(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fsys::path FtpRunTest::InboxPath(const std::string& name) const { return sandbox_.driveC() / "VORLAN/T1/INBOX" / name; }

// Sorted so tests can compare against literal lists whatever order the directory is listed in. The
// INBOX folder must exist; the constructor creates it.
std::vector<std::string> FtpRunTest::InboxNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fsys::directory_iterator(sandbox_.driveC() / "VORLAN/T1/INBOX"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string FtpRunTest::ReadInbox(const std::string& name) const {
  return sandbox_.readFile(fsys::path("drive_c/VORLAN/T1/INBOX") / name);
}

// Splits on CR LF only. Trailing text with no CR LF gets "<no CR LF>" appended, so "a\r\nb" gives
// {"a", "b<no CR LF>"}. An empty or unreadable file gives no lines.
std::vector<std::string> FtpRunTest::ReadLines(const fsys::path& hostFile) const {
  std::ifstream in(hostFile, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start) + "<no CR LF>");
  return lines;
}

std::vector<std::string> FtpRunTest::Commands() const {
  std::vector<std::string> commands;
  // With no server started there is no log, so the list is empty.
  if (!server_) return commands;
  // The request log holds one JSON object a line; an FTP command's line is
  // its "command" (paths and verbs: nothing there needs more than \" and \\).
  const std::string key = R"("command": ")";
  for (const std::string& entry : server_->requestLog()) {
    const std::size_t at = entry.find(key);
    if (at == std::string::npos) continue;
    std::string command;
    // Copies up to the first quote that is not escaped, taking the character after any backslash
    // as it stands.
    for (std::size_t i = at + key.size(); i < entry.size() && entry[i] != '"'; ++i) {
      if (entry[i] == '\\' && i + 1 < entry.size()) ++i;
      command += entry[i];
    }
    // Entries without a command text are skipped.
    if (!command.empty()) commands.push_back(command);
  }
  return commands;
}

std::vector<ui::MessageBoxRequest> FtpRunTest::BoxesCaptioned(const std::string& caption) const {
  std::vector<ui::MessageBoxRequest> found;
  // Boxes are kept in the order they were shown.
  for (const ui::MessageBoxRequest& box : ui_.boxes.shown)
    if (box.caption == caption) found.push_back(box);
  return found;
}

}  // namespace vl::test
