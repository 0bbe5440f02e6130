#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/Forms.h"

namespace Platform {

// The application object: its title, its main form and its message loop.
class TApplication {
 public:
  // Nothing to prepare: the first window that is made brings what it needs, so a run that makes
  // none never starts the window system.
  void Initialize() {}

  std::string Title;

  // Makes the main form, of class TFormClass, with its components; the form's OnCreate runs
  // inside this call. Its windows are made only once it is shown or its handle is asked for. Our
  // applications have one form only.
  template <class TFormClass>
  void CreateForm(TFormClass*& form);

  // Shows the main form and runs the message loop until the form closes.
  void Run();

 private:
  std::unique_ptr<TForm> mainForm_;
};

extern TApplication Application;

// Ends the process with the exit code, after the modules' clean-up.
[[noreturn]] void Halt(UINT exitCode);

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& form) {
  auto created = std::make_unique<TFormClass>();
  form = created.get();
  mainForm_ = std::move(created);
  form->Create();
}

}  // namespace Platform
