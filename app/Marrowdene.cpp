// The program entry. The shared module's start-up has filled the parameter list before this runs;
// the main form's creation does the work and ends the process, so Run is never reached in practice.

#include <windows.h>

#include "app/_Marrowdene.h"
#include "platform/Application.h"
#include "platform/startup/DllSearch.h"
#include "platform/startup/StackProtector.h"

// The C run-time library's own entry point, which starts the library, runs the start-up of every
// module (the parameter list's among them) and then WinMain.
extern "C" int WinMainCRTStartup();

// The process's entry point (the linker's entry option names it). The DLL search order is set
// before anything else runs: the modules' start-up, in whatever order the linker put it, already
// reads files and may make the system load DLLs. The stack protector's canary is seeded before
// any function that it guards is entered, and only where the search order is System32 alone: the
// random source is looked up by name, and Windows loads its DLL (one outside the KnownDLLs) by that
// order. Where the system lacks the call, the canary keeps its fixed value. This function itself
// runs before the canary is seeded, so it is not guarded.
extern "C" FRAME_NO_STACK_PROTECTOR int MarrowdeneStartup() {
  if (Platform::LoadDllsFromSystem32Only()) Platform::SeedStackProtector();
  return WinMainCRTStartup();
}

// Annotated as the Windows SDK declares it; MSVC warns of a definition that differs (C28251).
int WINAPI WinMain(_In_ HINSTANCE /*instance*/, _In_opt_ HINSTANCE /*previous*/,
                   _In_ LPSTR /*commandLine*/, _In_ int /*showCommand*/) {
  Platform::Application.Initialize();
  Platform::Application.Title = ApplicationTitle;
  Platform::Application.CreateForm(Form1);
  Platform::Application.Run();
  return 0;
}
