// FTP over one control connection: the connection logs in when it is made and
// every listing, download, upload and deletion then reuses it.
#include <string>
#include <utility>

#include "platform/inet/ftp_link.h"
#include "platform/inet/ftp_listing.h"
#include "platform/inet/internet.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

// Takes the session out before posting, so a status callback that looks at this find already sees
// it closed; a second close returns at the check above and posts no second closing.
void FtpFind::close() {
  if (!session_) return;
  auto session = std::move(session_);
  session_.reset();
  entries_.clear();
  position_ = 0;
  session->post(kStatusHandleClosing);
  session->deliver();
}

// Any earlier link is closed first. The new link is kept only when its login transfer succeeds, so
// a failed connect leaves this handle closed and the unused link is destroyed on return.
InetResult FtpConnection::connect(Session& session, std::string_view host, int port,
                                  std::string_view user, std::string_view password,
                                  std::uint32_t flags) {
  close();
  if (!session.isOpen()) return fail(kErrorInvalidHandle);
  auto link = std::make_unique<detail::FtpLink>(session.state_, std::string(host), port,
                                                std::string(user), std::string(password),
                                                (flags & kFlagPassive) != 0);
  // Logging in without a transfer: the login folder with no body.
  link->prepare("");
  // Set after prepare(), which resets the handle and would otherwise clear it. With no body, the
  // transfer only logs in and reaches the login folder.
  curl_easy_setopt(link->easy(), CURLOPT_NOBODY, 1L);
  InetResult result = link->perform();
  if (result) link_ = std::move(link);
  return result;
}

void FtpConnection::close() {
  if (!link_) return;
  // The session is copied first because the link that holds it is destroyed before the closing is
  // posted.
  std::shared_ptr<detail::SessionState> session = link_->session();
  // Destroying the link says QUIT; the closing of the connection is reported.
  auto link = std::move(link_);
  link_.reset();
  link.reset();
  session->post(kStatusHandleClosing);
  session->deliver();
}

InetResult FtpConnection::findFirst(std::string_view pattern, FindData& first, FtpFind& find) {
  find.close();
  if (!link_ || !link_->session()->open) return fail(kErrorInvalidHandle);
  std::size_t slash = pattern.rfind('/');
  bool hasFolder = slash != std::string_view::npos;
  std::string_view folder = hasFolder ? pattern.substr(0, slash + 1) : std::string_view();
  std::string_view mask = hasFolder ? pattern.substr(slash + 1) : pattern;

  std::string listing;
  link_->prepare(folder);
  // Set after prepare() for the same reason as above. When collectText refuses a listing past its
  // size limit, libcurl fails the transfer.
  curl_easy_setopt(link_->easy(), CURLOPT_WRITEFUNCTION, &detail::collectText);
  curl_easy_setopt(link_->easy(), CURLOPT_WRITEDATA, &listing);
  InetResult result = link_->perform();
  if (!result) return result;

  std::vector<FindData> entries;
  for (FindData& entry : detail::parseListing(listing))
    if (detail::matchesPattern(entry.name, mask)) entries.push_back(std::move(entry));
  // Completion is reported even when nothing matched, before the empty result below is turned into
  // an error.
  link_->complete();
  if (entries.empty()) return fail(kErrorNoMoreFiles);
  first = entries.front();
  find.session_ = link_->session();
  find.entries_ = std::move(entries);
  // Starts at 1 because entry 0 has already been returned through `first`.
  find.position_ = 1;
  return succeed();
}

}  // namespace vl::net
