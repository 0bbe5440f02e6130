#include "platform/Forms.h"

namespace Platform {
namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;  // no WS_VISIBLE
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;
constexpr int FirstControlId = 100;
constexpr const char* FormWindowClass = "TFrameForm";

// The window class of the forms, with the program's icon "MAINICON"; 0 if it cannot be registered.
ATOM RegisterFormWindowClass(WNDPROC windowProc) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hIcon = ::LoadIconA(windowClass.hInstance, "MAINICON");
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // Win32 takes a class background colour as a system colour index plus one, cast to a brush.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = FormWindowClass;
  return ::RegisterClassA(&windowClass);
}

}  // namespace

TControl::TControl(TForm& owner, int id) : owner_(owner), id_(id) {
  owner_.controls_.push_back(this);
}

void TControl::CreateHandle(const char* windowClass, DWORD style, const TBounds& bounds,
                            const char* caption, HFONT font) {
  // A child window takes its control id where a top-level window takes its menu.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const auto controlId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_));
  handle_.reset(::CreateWindowExA(
      0, windowClass, caption, WS_CHILD | WS_VISIBLE | style, owner_.Scale(bounds.Left),
      owner_.Scale(bounds.Top), owner_.Scale(bounds.Width), owner_.Scale(bounds.Height),
      owner_.handle_.get(), controlId, ::GetModuleHandleA(nullptr), nullptr));
  ::SendMessageA(handle_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

HFONT TControl::OwnerFont() const { return owner_.font_.get(); }

TUniqueFont TControl::MakeFont(const TFontDescription& font) const { return owner_.MakeFont(font); }

TLabel::TLabel(TForm& owner, const TLabelDescription& description)
    : TControl(owner, FirstControlId), description_(description) {}

void TLabel::CreateWindowOn() {
  if (!description_.ParentFont) font_ = MakeFont(description_.Font);
  CreateHandle("STATIC", SS_LEFT | SS_NOPREFIX, description_.Bounds, description_.Caption,
               description_.ParentFont ? OwnerFont() : font_.get());
}

// A cancel button carries IDCANCEL, which the dialog keys give to the Esc key.
TButton::TButton(TForm& owner, const TButtonDescription& description)
    : TControl(owner, description.Cancel ? IDCANCEL : FirstControlId + 1),
      description_(description) {}

void TButton::CreateWindowOn() {
  CreateHandle("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, description_.Bounds, description_.Caption,
               OwnerFont());
}

void TButton::Clicked() {
  if (OnClick) OnClick(this);
}

TForm::TForm(const TFormDescription& description)
    : description_(description), caption_(description.Caption) {}

int TForm::Scale(int pixels) const {
  return ::MulDiv(pixels, screenPixelsPerInch_, description_.PixelsPerInch);
}

TUniqueFont TForm::MakeFont(const TFontDescription& font) const {
  return TUniqueFont(::CreateFontA(Scale(font.Height), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
                                   FALSE, FALSE, FALSE, font.Charset, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.Name));
}

void TForm::Create() {
  if (OnCreate) OnCreate(this);
}

HWND TForm::Handle() {
  if (!handle_) CreateHandle();
  return handle_.get();
}

void TForm::CreateHandle() {
  // Registered with the first form window, not before: under Wine registering a class already
  // starts the desktop, which a run that makes no window never needs.
  static const ATOM formClass = RegisterFormWindowClass(WindowProc);
  if (formClass == 0) return;
  if (const HDC screen = ::GetDC(nullptr)) {
    screenPixelsPerInch_ = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
  }
  font_ = MakeFont(description_.Font);

  const DWORD style = DialogStyle | (description_.BorderIcons.biSystemMenu ? WS_SYSMENU : 0);
  RECT frame = {0, 0, Scale(description_.ClientWidth), Scale(description_.ClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, DialogExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The only placement our forms use is the middle of the primary screen.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;

  handle_.reset(::CreateWindowExA(DialogExStyle, FormWindowClass, caption_.c_str(), style, left,
                                  top, width, height, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                  this));
  for (TControl* control : controls_) control->CreateWindowOn();
}

void TForm::Show() { ::ShowWindow(Handle(), SW_SHOW); }

void TForm::SetCaption(const char* caption) {
  caption_ = caption;
  if (handle_) ::SetWindowTextA(handle_.get(), caption);
}

// The window stays until the form goes; only the message loop ends.
void TForm::Close() {
  if (handle_) ::ShowWindow(handle_.get(), SW_HIDE);
  ::PostQuitMessage(0);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window carries its form in its user data, from the creation parameters on.
  if (message == WM_NCCREATE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (form != nullptr) {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
          for (TControl* control : form->controls_) {
            if (control->Id() == LOWORD(wParam)) control->Clicked();
          }
          return 0;
        }
        break;
      case WM_CLOSE:
        form->Close();
        return 0;
      default:
        break;
    }
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace Platform
