/*
 * Builds the HTTP run context on the shared run context and sets up its two record files: DOSFILE
 * as binary blocks, ASCIIEXP as text lines.
 */
#include "http/http_run_context.h"

#include "data/records.h"

namespace vl::http {

HttpRunContext::HttpRunContext(ProgramState& programState, inet::RunView& runView)
    : inet::RunContext(programState, runView),
      dosFile("DOSFILE", records::Driver::Binary, FileBlock::kLayout, FileBlock::kSize),
      logFile("ASCIIEXP", records::Driver::Text, TextLine::kLayout, TextLine::kSize) {}

}  // namespace vl::http
