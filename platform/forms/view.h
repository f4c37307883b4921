#pragma once
// The interface between the toolkit model and whatever draws it: the Qt view
// for the program, the headless view for tests. The model owns every property;
// a view creates a native for each loaded form and control, mirrors the
// properties it reads back from the model on every change, and reports user
// input through ViewEvents (view_events.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/font.h"

namespace forms {

class Form;
class Control;

// What decides the frame around a form's client area.
struct WindowStyle {
  int16_t border_style = 2;
  bool has_caption = true;  // the caption text is not empty
  bool control_box = true;
  bool min_button = true;
  bool max_button = true;
  // A title bar is shown unless there is no caption, no control box and no
  // min/max button (or the border style is None).
  bool HasTitleBar() const;
};

// Thickness of the frame on each side of the client area, in twips.
struct FrameMetrics {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// The classic theme's frame at 96 DPI: a 4 px border for the sizable styles,
// 3 px for the others, none for None, and a 19 px title bar (15 px for tool
// windows) when there is one. A window without a title bar keeps its border,
// as the splash window's dialog frame shows; the toolkit's documentation does
// not say either way.
FrameMetrics ClassicFrameMetrics(const WindowStyle& style, float twips_per_pixel_x, float twips_per_pixel_y);

struct TextExtent {
  float width = 0, height = 0;  // twips
};

class View {
 public:
  virtual ~View() = default;

  // Screen and units.
  virtual float ScreenWidth() const = 0;   // twips, the primary screen
  virtual float ScreenHeight() const = 0;  // twips
  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;
  // Whether positions and sizes exist only in whole pixels.
  virtual bool SnapsToPixels() const = 0;
  virtual FrameMetrics Frame(const WindowStyle& style) const = 0;
  // Size of a text; wrap_width > 0 wraps at word boundaries within that width.
  virtual TextExtent MeasureText(const Font& font, std::u16string_view text, float wrap_width) const = 0;

  // Natives. CreateWindow makes the window and the natives of all its current
  // controls, hidden; DestroyWindow destroys them all. DestroyWindow may come
  // from a form's destructor: use the form only as a key there.
  virtual void CreateWindow(Form& form) = 0;
  virtual void DestroyWindow(Form& form) = 0;
  virtual void FormChanged(Form& form) = 0;
  virtual void CreateControl(Control& control) = 0;  // a run-time array element
  virtual void DestroyControl(Control& control) = 0;
  virtual void ControlChanged(Control& control) = 0;
  virtual void ScreenMousePointerChanged(int16_t pointer) = 0;
  // The form's ActiveControl changed (read it from the model).
  virtual void FocusChanged(Form& form) { (void)form; }

  // Modal message box; returns vbOK, vbYes, vbNo ...
  virtual int16_t ShowMessageBox(const std::u16string& prompt, int16_t style, const std::u16string& title) = 0;
  // Processes the pending events once and returns.
  virtual void ProcessPendingEvents() = 0;
  // Runs until ExitEventLoop is called (the model calls it when no form is
  // loaded any more or the program ends).
  virtual void RunEventLoop() = 0;
  virtual void ExitEventLoop() = 0;
};

// The view the model uses; the entry point or a test installs it.
void SetView(View* view);
View& CurrentView();
bool HasView();

}  // namespace forms
