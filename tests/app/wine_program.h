#pragma once
// The Windows build of the headless program as the program under test. When
// the environment names a Windows build tree (VL_WINE_TREE, made by
// scripts/build-windows.sh: its vlsinet-headless.exe and its certificate
// helper), a run of the Linux vlsinet-headless goes to the Windows program
// under Wine instead, so one suite of whole-run cases checks both programs.
// The runs have a 32-bit Wine prefix of their own in the tree
// (wineprefix-runs, made at the first run), so that the tree's unit tests,
// which take drive C: of its main prefix, never meet them.
//
// Under Wine drive C: is the prefix's own drive_c. For the run, the
// sandbox's folders of drive C: are moved into it (and back afterwards), so
// that the program finds and leaves C:\VORLAN\ in the Wine prefix's drive and
// the test reads it where it always does. Runs in one prefix take turns.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless_harness.h"

namespace vl::test {

struct WineProgram {
  std::filesystem::path executable;  // vlsinet-headless.exe
  std::filesystem::path prefix;      // the runs' Wine prefix
  std::filesystem::path trustHelper; // vl-trust-certificate.exe
};

// The Windows program for this run, when one is configured and the run asks
// for the Linux headless program (a wrapper then runs Wine).
std::optional<WineProgram> wineProgramFor(const HeadlessRun& run);

// True when the cases of this process run the Windows program.
bool runningWindowsProgram();

// The Windows path Wine gives a host path (drive Z: is the host's root).
std::string wineHostPath(const std::filesystem::path& host);

// Holds the Wine prefix for one run: waits its turn, moves the sandbox's
// drive C: folders in, trusts the certificate platform.ini names, points the
// redirects at a name TLS accepts; undoes it all when destroyed.
class WineStage {
 public:
  WineStage(const WineProgram& program, const Sandbox& sandbox);
  ~WineStage();
  WineStage(const WineStage&) = delete;
  WineStage& operator=(const WineStage&) = delete;

  // The command line before the script and transcript arguments.
  std::vector<std::string> command() const;
  // Where the program starts: the start folder below the prefix's drive C:.
  std::filesystem::path startDir(const std::filesystem::path& relative) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vl::test
