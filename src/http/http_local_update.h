#pragma once
// The local update after an HTTP transfer: the remote update flags are
// deleted (when asked to), the location's flag files in the inbox get the
// fixed names the POS programs look for, a trusted-mode POSID.TPS is made
// when none came, VORPOS<id>.INI becomes VORPOS.INI, and the update marks
// (UPDOK.TXT, UpdFlags.INI) say what kind of update arrived.
#include <string>
#include <string_view>

#include "http/http_run_context.h"
#include "platform/fs/files.h"
#include "services/apply_journal.h"

namespace vl::http {

// Writes the apply journal before the first remote flag is deleted.
void ApplyHttpInboxUpdate(HttpRunContext& ctx);
// The local steps of an apply that a journal names, without the remote flags
// (those not deleted yet stay on the server): at the start after a killed
// run, or after a run that ended inside the apply. Each step may have been
// done already.
void FinishHttpInboxUpdate(ProgramState& state, const services::ApplyJournal& journal);
// Writes the marks of the table, in its order (also used alone by tests).
void WriteUpdateMarks(HttpRunContext& ctx, const fs::CalendarTime& now);

}  // namespace vl::http
