/*
 * Turns a FileTime into calendar fields through the system's own conversions, either in the host's
 * local zone or in UTC.
 */
#include <windows.h>

#include "platform/fs/files.h"
#include "platform/fs/win32_file_info.h"

namespace vl::fs {
namespace {

CalendarTime fromSystemTime(const SYSTEMTIME& st) {
  return CalendarTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond,
                      st.wMilliseconds};
}

}  // namespace

CalendarTime localTimeFromUtc(const FileTime& utc) {
  FILETIME ft = detail::toFiletime(utc);
  FILETIME local{};
  SYSTEMTIME st{};
  // If either conversion fails, the result is a zero-filled CalendarTime and no error is recorded.
  if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st)) return {};
  return fromSystemTime(st);
}

CalendarTime utcCalendar(const FileTime& utc) {
  FILETIME ft = detail::toFiletime(utc);
  SYSTEMTIME st{};
  if (!FileTimeToSystemTime(&ft, &st)) return {};
  return fromSystemTime(st);
}

}  // namespace vl::fs
