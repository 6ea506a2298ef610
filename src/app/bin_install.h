#pragma once
// The programs and libraries of an update go into C:\VORLAN\BIN\ as one set:
// the POS programs cannot run with new and old files mixed. Every file is
// first copied next to its target under a staged name; only when all are
// staged is each previous file moved aside to a backup name and the staged
// one renamed in. Renames, never overwrites: a program that is running can
// be renamed but not replaced on the tills' own system. On any failure the
// previous files are put back and the staged ones removed; the backups go
// once the last rename has succeeded (one still in use stays until the next
// start). A kill half-way is finished by the apply journal.
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// The names the set uses next to a target NAME in BIN.
std::string StagedName(std::string_view name);  // ".~NAME.~new"
std::string BackupName(std::string_view name);  // ".~NAME.~old"

struct BinFile {
  std::string name;    // the name in BIN
  std::string source;  // the full path of the new file
};

// True when every file is in BIN. On failure the set is as it was and
// `failed` names the file whose step failed; the runtime file error holds
// that step's error (not one of the undoing).
bool InstallBinSet(const std::vector<BinFile>& files, std::string& failed);

// What a set that never finished left in BIN: a backup whose program is in
// place is deleted (the set went through, or the backup was in use), a backup
// whose program is missing is put back, staged files are deleted.
void SettleBinLeftovers();

}  // namespace vl
