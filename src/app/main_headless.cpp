// vlsinet-headless SCRIPT TRANSCRIPT: the program with the headless backend.
// A robot plays the person from SCRIPT; what a person would see goes to
// TRANSCRIPT. The platform prefix comes from VLSINET_PREFIX, the program's
// start directory is the current directory.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/program.h"
#include "platform/ui_headless/headless_run.h"
#include "touch/keypad.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vlsinet-headless SCRIPT TRANSCRIPT\n";
    return vl::ui::kRobotFailed;
  }
  vl::ui::RobotOptions options;
  options.accessCode = [] { return std::to_string(vl::touch::DailyAccessCode()); };
  // The robot's own bound, not the program's: a benchmark over a slow line
  // has downloads that rightly take longer than a test's stall allowance.
  if (const char* ms = std::getenv("VLSINET_ROBOT_STALL_MS"); ms && std::atol(ms) > 0)
    options.stallTimeout = std::chrono::milliseconds(std::atol(ms));
  const vl::TransferRuns runs = vl::defaultTransferRuns();
  // RunProgram turns the ProgramHalt that ends the program into the exit
  // code; the robot only reports it.
  return vl::ui::runHeadless(argv[1], argv[2], [&runs] { return vl::RunProgram(runs); }, std::move(options));
}
