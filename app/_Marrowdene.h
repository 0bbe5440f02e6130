#pragma once

#include "platform/Forms.h"

// The main form. It is made but never shown, so its windows never exist: its creation handler does
// the program's work and ends the process.
class TForm1 : public Platform::TForm {
 public:
  TForm1();

  Platform::TLabel Label1;
  Platform::TButton Button1;

  void FormCreate(Platform::TObject* sender);
  void Button1Click(Platform::TObject* sender);
};

extern TForm1* Form1;

// The application's title, also the form's caption once it is made.
inline constexpr const char* ApplicationTitle = "Quennick Corvandel v1.1 oct 1999";
