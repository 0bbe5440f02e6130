// Our application frame, seen from outside: a small program on it (tests/tools/DesignedForm.cpp)
// shows a form built from a design table, and the launcher describes the windows it finds and
// then closes the form the way a person would. The windows and their fonts must be what the
// design says, scaled from its 120 pixels per inch to the screen's 96, on a dialog's background
// with the program's icon, and closing the form must end the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

constexpr unsigned long WsVisible = 0x10000000, WsChild = 0x40000000, WsPopup = 0x80000000;
constexpr unsigned long WsCaption = 0x00C00000, WsSysMenu = 0x00080000, WsTabStop = 0x00010000;
constexpr unsigned long WsClipChildren = 0x02000000;
constexpr unsigned long WsExDlgModalFrame = 0x1, SsNoPrefix = 0x80;
constexpr int IdCancel = 2;
constexpr int ColorBtnFace = 15, FwNormal = 400, FwBold = 700, AnsiCharset = 0, DefaultCharset = 1;

struct Window {
  std::string kind;  // "form" or "control"
  std::string className;
  int id = 0;
  unsigned long style = 0;
  unsigned long exStyle = 0;
  int left = 0, top = 0, width = 0, height = 0;
  int clientWidth = 0, clientHeight = 0;
  int screenWidth = 0, screenHeight = 0;
  std::string text;
};

// One of the launcher's "form ..." or "control ..." lines.
Window Parse(const std::string& line) {
  std::istringstream in(line);
  Window window;
  in >> window.kind >> window.className;
  if (window.kind == "form") {
    in >> std::hex >> window.style >> window.exStyle >> std::dec >> window.left >> window.top >>
        window.width >> window.height >> window.clientWidth >> window.clientHeight >>
        window.screenWidth >> window.screenHeight;
  } else {
    in >> window.id >> std::hex >> window.style >> window.exStyle >> std::dec >> window.left >>
        window.top >> window.width >> window.height;
  }
  in.ignore(1);
  std::getline(in, window.text);
  return window;
}

std::string DesignedFormCommandLine(const std::filesystem::path& lookFile) {
  const auto exe = std::filesystem::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/DesignedForm.exe";
  return "\"" + WindowsPath(exe) + "\" \"" + WindowsPath(lookFile) + "\"";
}

class ShownForm : public testing::TestWithParam<const char*> {};

TEST_P(ShownForm, IsBuiltFromItsDesignAndClosingItEndsTheProgram) {
  const std::filesystem::path look = ScratchDirectory() / "look.txt";
  const RunResult run = RunMarrowdene({.commandLine = DesignedFormCommandLine(look),
                                       .dismissBoxes = false,
                                       .closeForm = GetParam()});

  EXPECT_EQ(run.exitCode, 0u) << "closed with " << GetParam() << ", the program did not end";
  // One window, with the caption that was set before it existed, shown by Run (the launcher may
  // or may not catch it hidden first).
  ASSERT_FALSE(run.windows.empty());
  for (const std::string& window : run.windows) {
    EXPECT_TRUE(window == "hidden TFrameForm Frame test" ||
                window == "visible TFrameForm Frame test")
        << window;
  }
  EXPECT_EQ(run.windows.back(), "visible TFrameForm Frame test");
  EXPECT_TRUE(run.boxes.empty());
  ASSERT_EQ(run.form.size(), 3u) << "the form, its label and its button";

  const Window form = Parse(run.form[0]);
  EXPECT_EQ(form.kind, "form");
  EXPECT_EQ(form.text, "Frame test") << "the caption that the creation handler set";
  EXPECT_EQ(form.clientWidth, 320);
  EXPECT_EQ(form.clientHeight, 80);
  EXPECT_EQ(form.left, (form.screenWidth - form.width) / 2) << "centred on the screen";
  EXPECT_EQ(form.top, (form.screenHeight - form.height) / 2) << "centred on the screen";
  EXPECT_EQ(form.style & (WsPopup | WsCaption | WsVisible | WsClipChildren),
            WsPopup | WsCaption | WsVisible | WsClipChildren)
      << "drawn around its controls, not over them";
  EXPECT_EQ(form.style & WsSysMenu, 0u) << "no system menu, no caption buttons";
  EXPECT_EQ(form.exStyle & WsExDlgModalFrame, WsExDlgModalFrame) << "a dialog's border";

  const Window label = Parse(run.form[1]);
  EXPECT_EQ(label.kind, "control");
  EXPECT_EQ(label.className, "Static");
  EXPECT_EQ(label.text, "A label & its text");
  EXPECT_EQ(label.style & (WsChild | WsVisible | SsNoPrefix), WsChild | WsVisible | SsNoPrefix);
  EXPECT_EQ(label.exStyle, 0u) << "no border of its own";
  EXPECT_EQ((std::vector<int>{label.left, label.top, label.width, label.height}),
            (std::vector<int>{8, 12, 304, 32}));

  const Window button = Parse(run.form[2]);
  EXPECT_EQ(button.className, "Button") << "second in the tab order";
  EXPECT_EQ(button.text, "Close");
  EXPECT_EQ(button.id, IdCancel) << "a cancel button: the Esc key presses it";
  EXPECT_EQ(button.style & (WsChild | WsVisible | WsTabStop), WsChild | WsVisible | WsTabStop);
  EXPECT_EQ(button.exStyle, 0u) << "no border of its own";
  EXPECT_EQ((std::vector<int>{button.left, button.top, button.width, button.height}),
            (std::vector<int>{120, 48, 80, 24}));

  // What only the program can read of its windows, written before it ended.
  // Fonts: height, width, escapement, orientation, weight, italic, underline, strike-out, charset.
  EXPECT_EQ(ReadFile(look), "look " + std::to_string(ColorBtnFace + 1) + " icon arrow hidden\n" +
                                "caption Closed\n" +
                                // the label's own font, bold
                                "font 100 -24 0 0 0 " + std::to_string(FwBold) + " 0 0 0 " +
                                std::to_string(AnsiCharset) + " Arial\n" +
                                // the button's, the form's
                                "font 2 -12 0 0 0 " + std::to_string(FwNormal) + " 0 0 0 " +
                                std::to_string(DefaultCharset) + " MS Sans Serif\n")
      << "a dialog's face colour, the program's icon, the arrow cursor; closed, the form is "
         "hidden and takes a new caption; the designed fonts, upright and plain";
}

// The button's click handler, the Esc key through the cancel button, the window's close command.
INSTANTIATE_TEST_SUITE_P(ClosedBy, ShownForm, testing::Values("click", "escape", "close"),
                         RowName{});

}  // namespace
}  // namespace EndToEnd
