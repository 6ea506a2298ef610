/*
 * Writes the till's identity record into the inbox POSID file, after optionally checking that the
 * file does not already hold a record.
 */
#include "update/identity_record.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/fixed_paths.h"
#include "data/records.h"
#include "platform/records/data_file.h"
#include "services/data_file_open.h"

namespace vl::update {

// The identity fields are copied from the state into its PID buffer, so that buffer keeps the new
// values after the call.
void WriteTrustedIdentity(ProgramState& state, std::string_view updateFiles, bool unlessRecorded) {
  records::DataFile posId("POSID", records::Driver::Keyed, IdentityRecord::kLayout, IdentityRecord::kSize);
  posId.setName(std::string(paths::kPosIdFile));
  services::OpenDataFile(posId);
  std::vector<std::uint8_t> record(IdentityRecord::kSize);
  // With unlessRecorded, a file whose first record can be read is closed untouched.
  if (unlessRecorded && posId.setToStart() && posId.next(record)) {
    posId.close();
    return;
  }
  state.PID.TERMID = state.TERMID;
  state.PID.COMPUTERNAME = state.ComputerName.trimmed();
  // DIALUPSERVER is given the terminal ID as well.
  state.PID.DIALUPSERVER = state.TERMID;
  state.PID.LOCATIONID = state.LOCATIONID;
  state.PID.UPDATEFILES = updateFiles;
  (void)posId.add(toBytes(state.PID));
  posId.close();
}

}  // namespace vl::update
