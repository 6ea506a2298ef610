/*
 * Keeps the smoke log: the constructor empties smoke.log in the folder, and each check or note
 * appends one line there and echoes it to standard error after "smoke: ".
 */
#include "gui/smoke_log.h"

#include <fstream>
#include <iostream>

namespace vl::gui {
namespace {

void append(const std::string& folder, const std::string& line) {
  std::ofstream(folder + "/smoke.log", std::ios::app) << line << "\n";
  std::cerr << "smoke: " << line << "\n";
}

}  // namespace

SmokeLog::SmokeLog(std::string folder) : folder_(std::move(folder)) {
  std::ofstream(folder_ + "/smoke.log", std::ios::trunc);
}

void SmokeLog::check(bool ok, const std::string& what) {
  // Once any check fails, failed_ stays true.
  failed_ = failed_ || !ok;
  append(folder_, (ok ? "ok: " : "FAIL: ") + what);
}

void SmokeLog::note(const std::string& line) { append(folder_, line); }

}  // namespace vl::gui
