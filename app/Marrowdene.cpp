// The program entry. The shared module's start-up has filled the parameter list before this runs;
// the main form's creation does the work and ends the process, so Run is never reached in practice.

#include <windows.h>

#include "Application.h"
#include "_Marrowdene.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
  Frame::Application.Initialize();
  Frame::Application.Title = ApplicationTitle;
  Frame::Application.CreateForm(Form1);
  Frame::Application.Run();
  return 0;
}
