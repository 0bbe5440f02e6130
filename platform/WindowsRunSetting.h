#pragma once

#include "platform/RunSetting.h"

namespace Frame {

// The setting of this run: whether a person can see this screen, and whether the caller is the
// interactive user. The system is asked once per run, so that everything the program decides by
// it (whether to show a box, how to ask for a shutdown) follows the same answers; the answers and
// their reasons also go to the debugger's output (OutputDebugString), where ./dev run and a tool
// such as DebugView show them.
const TRunSetting& ProcessSetting();

}  // namespace Frame
