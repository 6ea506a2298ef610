#pragma once
// The smoke test's steps and log for the Windows program (see smoke_driver_win32.h).
#include <functional>
#include <string>
#include <vector>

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
  void screenshot(const std::string& name);  // folder\name.bmp of the whole screen
  bool failed() const { return failed_; }

 private:
  std::string folder_;
  bool failed_ = false;
};

std::vector<SmokeStep> smokeSteps(SmokeLog& log);

}  // namespace vl::gui
