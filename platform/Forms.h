#pragma once

// A dialog-style form with a label and a button, built from a table of its properties. Positions
// and sizes are pixels at the form's PixelsPerInch and are scaled to the screen's. A form and its
// controls exist as objects from their construction on; their windows are made only when the form
// is shown or its handle is asked for, so a program that never needs them makes no window at all.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/UniqueHandle.h"

namespace Platform {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Only the kinds of border and placement that our forms use.
enum class TBorderStyle { bsDialog };
enum class TPosition { poScreenCenter };

struct TBorderIcons {
  bool biSystemMenu;
};

struct TFontDescription {
  const char* Name;
  int Height;  // negative: the character height in pixels, as in LOGFONT
  BYTE Charset;
  bool Bold;
};

struct TBounds {
  int Left;
  int Top;
  int Width;
  int Height;
};

struct TLabelDescription {
  TBounds Bounds;
  const char* Caption;
  TFontDescription Font;
  bool ParentFont;
};

struct TButtonDescription {
  TBounds Bounds;
  const char* Caption;
  bool Cancel;  // the Esc key presses it
};

// A form's design, as the form designer wrote it. Left and Top are the designed place, which
// centring replaces; BorderStyle and Position name the one border and the one placement the frame
// draws (a dialog frame, centred on the primary screen), so the frame does not read them either.
struct TFormDescription {
  int Left;
  int Top;
  int ClientWidth;
  int ClientHeight;
  TBorderStyle BorderStyle;
  TBorderIcons BorderIcons;
  TPosition Position;
  const char* Caption;
  TFontDescription Font;
  int PixelsPerInch;
};

class TForm;

class TControl : public TObject {
 protected:
  TControl(TForm& owner, int id);
  void CreateHandle(const char* windowClass, DWORD style, const TBounds& bounds,
                    const char* caption, HFONT font);
  int Id() const { return id_; }
  HFONT OwnerFont() const;
  TUniqueFont MakeFont(const TFontDescription& font) const;

 private:
  friend class TForm;
  virtual void CreateWindowOn() = 0;
  virtual void Clicked() {}

  TForm& owner_;
  int id_;
  TUniqueHandle<HWND, ::DestroyWindow, nullptr> handle_;
};

class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const TLabelDescription& description);

 private:
  void CreateWindowOn() override;

  const TLabelDescription& description_;
  TUniqueFont font_;
};

class TButton : public TControl {
 public:
  TButton(TForm& owner, const TButtonDescription& description);
  TNotifyEvent OnClick;

 private:
  void CreateWindowOn() override;
  void Clicked() override;

  const TButtonDescription& description_;
};

class TForm : public TObject {
 public:
  explicit TForm(const TFormDescription& description);

  // The form's window, made with its controls the first time it is needed.
  HWND Handle();
  // Makes the window if need be, and shows it.
  void Show();
  // Kept with the form, and given to its window whenever that is made.
  void SetCaption(const char* caption);
  // Hides the form; as the application's main form, that ends the application.
  void Close();

  TNotifyEvent OnCreate;

 private:
  friend class TApplication;
  friend class TControl;

  // Raises OnCreate; the windows wait until something needs them.
  void Create();
  void CreateHandle();
  int Scale(int pixels) const;
  TUniqueFont MakeFont(const TFontDescription& font) const;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const TFormDescription& description_;
  std::string caption_;
  std::vector<TControl*> controls_;  // in creation order, which is also the tab order
  int screenPixelsPerInch_ = 96;
  TUniqueFont font_;
  TUniqueHandle<HWND, ::DestroyWindow, nullptr> handle_;
};

}  // namespace Platform
