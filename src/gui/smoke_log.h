#pragma once
// The smoke tests' steps and log, the same for both window backends' drivers.
// A step waits (bounded) until its condition holds, then acts; the log
// (smoke.log in the output folder) has one "ok:" or "FAIL:" line per check.
// Screenshots are the backend's own: each driver implements screenshot().
#include <functional>
#include <string>

namespace vl::gui {

struct SmokeStep {
  std::string what;
  std::function<bool()> ready;  // empty: ready at once
  std::function<void()> act;
};

class SmokeLog {
 public:
  explicit SmokeLog(std::string folder);
  void check(bool ok, const std::string& what);
  void note(const std::string& line);
  void screenshot(const std::string& name);  // the whole screen into folder/name.png (.bmp on Windows)
  bool failed() const { return failed_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  bool failed_ = false;
};

}  // namespace vl::gui
