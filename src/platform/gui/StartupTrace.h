// With K2260_STARTUP_TRACE=1 in the environment, each step of the program's start-up is written
// on standard error as it ends: its own time, the time since the first step and the resident
// memory then. Without it a step costs one test of a flag.
#pragma once

namespace gui {

void StartupStep(const char* name);

} // namespace gui
