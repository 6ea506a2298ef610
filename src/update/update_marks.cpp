#include "update/update_marks.h"

#include <cstdio>

#include "data/fixed_paths.h"
#include "data/ini_keys.h"
#include "platform/profile/profile.h"
#include "update/log_lines.h"

namespace vl::update {
namespace {

// A mark that cannot be written is not reported: the update itself is in
// place by now, and the marks only say what kind of update it is.
void writeMark(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
  (void)profile::writeString(file, section, key, value);
}

}  // namespace

std::string UpdateStampText(const fs::CalendarTime& now) {
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  char time[16];
  (void)std::snprintf(time, sizeof time, "%2d:%02d%s", hour12, now.minute, now.hour < 12 ? "AM" : "PM");
  return ShortDateText(now) + "-" + time;
}

void WriteUpdateMarks(const ProtocolRules& rules, std::string_view markerFile, std::string_view names,
                      std::uint8_t registrationMark, const fs::CalendarTime& now) {
  const bool libraries = names.find(".DLL") != std::string_view::npos;
  // Without the registration table a location counts as unregistered, but
  // only a run that lists the table says NewMaster.
  const std::uint8_t mark = rules.marksByRegistration ? registrationMark : 1;
  writeMark(markerFile, ini::kSectionVLSPOSBOH, ini::kKeyUpdate, UpdateStampText(now));
  if (names.find("VLSECR") != std::string_view::npos)
    writeMark(markerFile, ini::kSectionSoftwareUpdates, ini::kKeyVLSECR, "1");
  if (mark == 1 && libraries) writeMark(markerFile, ini::kSectionSoftwareUpdates, ini::kKeyDLLs, "1");
  if (mark == 2 && libraries) writeMark(markerFile, ini::kSectionSoftwareUpdates, ini::kKeyBIN, "1");
  if (mark == 2) writeMark(markerFile, ini::kSectionDatabaseUpdates, ini::kKeyDAT, "1");
  if (mark == 1 && rules.marksByRegistration)
    writeMark(paths::kUpdFlagsIniFile, ini::kSectionPassedFlags, ini::kKeyNewMaster, "1");
}

}  // namespace vl::update
