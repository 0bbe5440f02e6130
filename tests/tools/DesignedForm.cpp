// Test helper: a program on our application frame that shows one form built from a design table,
// as a program would that runs its message loop. The end-to-end tests hold its windows against
// this design, whose values are at 120 pixels per inch, so that a screen at 96 scales them to four
// fifths; and they close it in each of the ways a person can. Closing the form ends the program.
//
//   DesignedForm.exe [LOOK-FILE]
//
// Once the form is closed, and before the program ends, it writes to LOOK-FILE what only the
// program itself can read of its windows, the class of the form and the fonts of the controls,
// whether the closed form is still visible, and its caption once set anew on the closed form:
//   look <background> icon|no-icon <cursor> visible|hidden
//   caption <title>
//   font <control id> <height> <width> <escapement> <orientation> <weight> <italic> <underline>
//        <strike-out> <charset> <face>
// The background is as the class holds it (a system colour index plus one); the cursor is
// "arrow" for the system's arrow cursor, else its handle; each font is as it was asked for.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Application.h"

namespace {

using Platform::TBorderStyle;
using Platform::TPosition;

const Platform::TFormDescription FormDesign = {
    .Left = 10,
    .Top = 10,  // replaced by centring on the screen
    .ClientWidth = 400,
    .ClientHeight = 100,
    .BorderStyle = TBorderStyle::bsDialog,
    .BorderIcons = {.biSystemMenu = false},
    .Position = TPosition::poScreenCenter,
    .Caption = "Designed form",
    .Font = {.Name = "MS Sans Serif", .Height = -15, .Charset = DEFAULT_CHARSET, .Bold = false},
    .PixelsPerInch = 120,
};

const Platform::TLabelDescription LabelDesign = {
    .Bounds = {.Left = 10, .Top = 15, .Width = 380, .Height = 40},
    .Caption = "A label & its text",  // & stays a character: labels show no prefix
    .Font = {.Name = "Arial", .Height = -30, .Charset = ANSI_CHARSET, .Bold = true},
    .ParentFont = false,
};

const Platform::TButtonDescription ButtonDesign = {
    .Bounds = {.Left = 150, .Top = 60, .Width = 100, .Height = 30},
    .Caption = "Close",
    .Cancel = true,
};

class TDesignedForm : public Platform::TForm {
 public:
  TDesignedForm() : TForm(FormDesign), Label1(*this, LabelDesign), Button1(*this, ButtonDesign) {
    // The caption is set before any window exists, as a creation handler does.
    OnCreate = [this](Platform::TObject* /*sender*/) {
      SetCaption(Platform::Application.Title.c_str());
    };
    Button1.OnClick = [this](Platform::TObject* /*sender*/) { Close(); };
  }

  Platform::TLabel Label1;
  Platform::TButton Button1;
};

TDesignedForm* Form1 = nullptr;

std::string CursorName(HCURSOR cursor) {
  if (cursor == ::LoadCursorA(nullptr, IDC_ARROW)) return "arrow";
  return std::to_string(reinterpret_cast<UINT_PTR>(cursor));
}

void WriteLook(HWND form, std::FILE* out) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const auto cursor = reinterpret_cast<HCURSOR>(::GetClassLongPtrA(form, GCLP_HCURSOR));
  std::fprintf(out, "look %llu %s %s %s\n",
               static_cast<unsigned long long>(::GetClassLongPtrA(form, GCLP_HBRBACKGROUND)),
               ::GetClassLongPtrA(form, GCLP_HICON) != 0 ? "icon" : "no-icon",
               CursorName(cursor).c_str(), ::IsWindowVisible(form) != FALSE ? "visible" : "hidden");
  char caption[64] = {};
  ::GetWindowTextA(form, caption, sizeof caption);
  std::fprintf(out, "caption %s\n", caption);
  for (HWND control = ::GetWindow(form, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA asked = {};
    if (font == nullptr || ::GetObjectA(font, sizeof asked, &asked) == 0) {
      std::fprintf(out, "font %d none\n", ::GetDlgCtrlID(control));
      continue;
    }
    std::fprintf(out, "font %d %ld %ld %ld %ld %ld %d %d %d %d %s\n", ::GetDlgCtrlID(control),
                 asked.lfHeight, asked.lfWidth, asked.lfEscapement, asked.lfOrientation,
                 asked.lfWeight, asked.lfItalic, asked.lfUnderline, asked.lfStrikeOut,
                 asked.lfCharSet, asked.lfFaceName);
  }
}

}  // namespace

// Annotated as the Windows SDK declares it; MSVC warns of a definition that differs (C28251).
int WINAPI WinMain(_In_ HINSTANCE /*instance*/, _In_opt_ HINSTANCE /*previous*/,
                   _In_ LPSTR /*commandLine*/, _In_ int /*showCommand*/) {
  Platform::Application.Initialize();
  Platform::Application.Title = "Frame test";
  Platform::Application.CreateForm(Form1);
  Platform::Application.Run();
  // The form is hidden now, but its windows stay until the program ends.
  Form1->SetCaption("Closed");
  if (__argc > 1) {
    if (std::FILE* out = std::fopen(__argv[1], "wb")) {
      WriteLook(Form1->Handle(), out);
      std::fclose(out);
    }
  }
  return 0;
}
