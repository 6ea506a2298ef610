/*
 * Binds the state and the view, and records the current directory that the end of the run changes
 * back to.
 */
#include "inet/run_context.h"

#include "platform/fs/paths.h"

namespace vl::inet {

RunContext::RunContext(ProgramState& programState, RunView& runView)
    : state(programState), view(runView), savedDirectory(fs::currentDirectory()) {}

}  // namespace vl::inet
