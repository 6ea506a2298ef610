#pragma once
// The marks that tell the POS programs what kind of update has arrived: the
// update marker file (UPDOK.TXT) and, for an unregistered location over
// HTTP, UpdFlags.INI.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "update/protocol_rules.h"

namespace vl::update {

// The marker's Update value: "15/03/24- 9:30AM".
std::string UpdateStampText(const fs::CalendarTime& now);

// Writes the marks in this order: the Update stamp, SoftwareUpdates VLSECR
// and DLLs (BIN for a registered location), DatabaseUpdates DAT, last
// UpdFlags.INI NewMaster. `names` are the fetched names in upper case; the
// tests for VLSECR and .DLL are substring searches. registrationMark: 1
// unregistered, 2 registered (only where the rules mark by registration).
void WriteUpdateMarks(const ProtocolRules& rules, std::string_view markerFile, std::string_view names,
                      std::uint8_t registrationMark, const fs::CalendarTime& now);

}  // namespace vl::update
