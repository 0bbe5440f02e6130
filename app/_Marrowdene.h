#pragma once

#include "platform/Forms.h"

// The main form. It is made but never shown, so its windows never exist: its creation handler does
// the program's work and ends the process.
class TForm1 : public Frame::TForm {
 public:
  TForm1();

  Frame::TLabel Label1;
  Frame::TButton Button1;

  void FormCreate(Frame::TObject* sender);
  void Button1Click(Frame::TObject* sender);
};

extern TForm1* Form1;

// The application's title, also the form's caption once it is made.
inline constexpr const char* ApplicationTitle = "Quennick Corvandel v1.1 oct 1999";
