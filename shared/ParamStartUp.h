#pragma once

// What the module's start-up does before any program of the family runs its own code: the
// command line's arguments into the parameter list, then the parameter files, each source
// recorded with its place in the list. Nothing here touches the system itself.

#include <string>
#include <vector>

#include "platform/text/LineForms.h"
#include "shared/AnsiText.h"
#include "shared/ParamFiles.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"

namespace Quennick {

// Fills a store from the arguments (the program's path not among them), each with its text as
// written, and the parameter files of the directory they lead to; a build of our own reads them
// from the current directory.
TParamStore FillParamStore(const std::vector<Platform::TArgument>& arguments,
                           TParamFilesSystem& files, LeadByteTest isLeadByte);

}  // namespace Quennick
