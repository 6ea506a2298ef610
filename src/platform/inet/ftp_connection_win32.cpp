// FTP over WinINet: the connection logs in when it is made (InternetConnectA
// with the FTP service) and every listing, download, upload and deletion then
// uses its control connection.
#include <string>
#include <utility>

#include "platform/inet/ftp_link_win32.h"
#include "platform/inet/ftp_listing.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

namespace {

FindData entryOf(const WIN32_FIND_DATAA& found) {
  FindData entry;
  entry.name = found.cFileName;
  entry.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  entry.attributes = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? kAttributeDirectory : kAttributeNormal;
  return entry;
}

bool isDotEntry(const char* name) { return std::string_view(name) == "." || std::string_view(name) == ".."; }

}  // namespace

void FtpFind::close() {
  session_.reset();
  entries_.clear();
  position_ = 0;
}

InetResult FtpConnection::connect(Session& session, std::string_view host, int port, std::string_view user,
                                  std::string_view password, std::uint32_t flags) {
  close();
  if (!session.isOpen()) return fail(kErrorInvalidHandle);
  auto link = std::make_unique<detail::FtpLink>(session.state_);
  const detail::Endpoint target = detail::endpointFor(host, port);
  link->handle() = ::InternetConnectA(session.state_->handle, target.host.c_str(),
                                      static_cast<INTERNET_PORT>(target.port), std::string(user).c_str(),
                                      std::string(password).c_str(), INTERNET_SERVICE_FTP,
                                      (flags & kFlagPassive) ? INTERNET_FLAG_PASSIVE : 0,
                                      session.state_->context());
  InetResult result = link->finish(link->handle() != nullptr);
  if (result) link_ = std::move(link);
  return result;
}

void FtpConnection::close() {
  if (!link_) return;
  auto link = std::move(link_);
  link_.reset();
  detail::closeHandle(*link->session(), link->handle());
}

// WinINet allows one search at a time on a connection and no transfer while
// it is open, so the whole listing is read here and the search closed; the
// find handle then hands out the entries.
InetResult FtpConnection::findFirst(std::string_view pattern, FindData& first, FtpFind& find) {
  find.close();
  if (!link_ || !link_->usable()) return fail(kErrorInvalidHandle);
  const std::size_t slash = pattern.rfind('/');
  const std::string_view mask = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  WIN32_FIND_DATAA found{};
  HINTERNET search = ::FtpFindFirstFileA(link_->handle(), std::string(pattern).c_str(), &found,
                                         INTERNET_FLAG_RELOAD, link_->session()->context());
  // An empty folder or no match: Windows says 18; Wine returns no handle and
  // leaves the error at 0.
  if (!search && ::GetLastError() == 0) ::SetLastError(ERROR_NO_MORE_FILES);
  InetResult result = link_->finish(search != nullptr);
  if (!result) return result;
  std::vector<FindData> entries;
  do {
    if (!isDotEntry(found.cFileName) && detail::matchesPattern(found.cFileName, mask))
      entries.push_back(entryOf(found));
  } while (::InternetFindNextFileA(search, &found));
  const DWORD ended = ::GetLastError();
  detail::closeHandle(*link_->session(), search);
  if (ended != ERROR_NO_MORE_FILES) return fail(ended);
  if (entries.empty()) return fail(kErrorNoMoreFiles);
  first = entries.front();
  find.session_ = link_->session();
  find.entries_ = std::move(entries);
  find.position_ = 1;
  return succeed();
}

InetResult FtpConnection::getFile(std::string_view remotePath, std::string_view localPath, bool failIfExists) {
  if (!link_ || !link_->usable()) return fail(kErrorInvalidHandle);
  const std::string local(localPath);
  const bool existed = ::GetFileAttributesA(local.c_str()) != INVALID_FILE_ATTRIBUTES;
  const BOOL ok = ::FtpGetFileA(link_->handle(), std::string(remotePath).c_str(), local.c_str(), failIfExists,
                                FILE_ATTRIBUTE_NORMAL, FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD,
                                link_->session()->context());
  const DWORD error = ok ? 0 : ::GetLastError();
  // A partly written file must not pass for a download.
  if (!ok && !existed) ::DeleteFileA(local.c_str());
  ::SetLastError(error);
  return link_->finish(ok != FALSE);
}

InetResult FtpConnection::putFile(std::string_view localPath, std::string_view remotePath) {
  if (!link_ || !link_->usable()) return fail(kErrorInvalidHandle);
  const BOOL ok = ::FtpPutFileA(link_->handle(), std::string(localPath).c_str(), std::string(remotePath).c_str(),
                                FTP_TRANSFER_TYPE_BINARY, link_->session()->context());
  return link_->finish(ok != FALSE);
}

InetResult FtpConnection::deleteFile(std::string_view remotePath) {
  if (!link_ || !link_->usable()) return fail(kErrorInvalidHandle);
  if (remotePath.empty() || remotePath.find_first_of("\r\n") != std::string_view::npos)
    return fail(vl::platform::kErrorInvalidParameter);
  const BOOL ok = ::FtpDeleteFileA(link_->handle(), std::string(remotePath).c_str());
  return link_->finish(ok != FALSE);
}

}  // namespace vl::net
