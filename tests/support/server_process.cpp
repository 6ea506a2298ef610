/*
 * Starts a Python test server as a child process and reads its port from the first line it prints
 * within ten seconds. unusedPort and SilentListener get loopback ports by binding to port 0 and
 * asking the kernel which port it chose.
 */
#include "support/server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace vl::test {
namespace {

std::vector<std::string> serverCommand(const std::string& script, const std::vector<std::string>& args) {
  std::vector<std::string> command{"/usr/bin/python3", std::string(VL_TESTS_DIR) + "/" + script};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

int boundSocket(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // With sin_port left at zero, the kernel picks a free port, and getsockname reads it back into
  // addr.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& script, const std::vector<std::string>& args)
    : child_(serverCommand(script, args), ChildOptions{.readOutput = true}) {
  const std::optional<std::string> line = child_.readLine(std::chrono::seconds(10));
  // No line, or an empty one, gives 0, which leads to the error below.
  port_ = line && !line->empty() ? std::stoi(*line) : 0;
  if (port_ <= 0) throw std::runtime_error("test server did not start: " + script);
}

int unusedPort() {
  int port = 0;
  int fd = boundSocket(port);
  close(fd);
  return port;
}

SilentListener::SilentListener() {
  fd_ = boundSocket(port_);
  listen(fd_, 8);
}

SilentListener::~SilentListener() { close(fd_); }

}  // namespace vl::test
