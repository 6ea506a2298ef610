#pragma once
// An HTTP request as the program opened it, before it is sent.
#include <string>
#include <vector>

namespace vl::net::detail {

struct HttpTarget {
  std::string host;
  int port = 0;
  std::string verb;
  std::string objectName;
  std::string version;
  std::string referrer;
  std::vector<std::string> acceptTypes;
  bool secure = false;
};

}  // namespace vl::net::detail
