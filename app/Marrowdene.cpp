// The program entry. The shared module's start-up has filled the parameter list before this runs;
// the main form's creation does the work and ends the process, so Run is never reached in practice.

#include <windows.h>

#include "Application.h"
#include "_Marrowdene.h"

// Annotated as the Windows SDK declares it; MSVC warns of a definition that differs (C28251).
int WINAPI WinMain(_In_ HINSTANCE /*instance*/, _In_opt_ HINSTANCE /*previous*/,
                   _In_ LPSTR /*commandLine*/, _In_ int /*showCommand*/) {
  Frame::Application.Initialize();
  Frame::Application.Title = ApplicationTitle;
  Frame::Application.CreateForm(Form1);
  Frame::Application.Run();
  return 0;
}
