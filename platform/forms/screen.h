#pragma once
// Screen and App: the toolkit's global objects.
#include <cstdint>
#include <string>

namespace forms {

class ScreenObject {
 public:
  float Width() const;   // twips, the whole primary screen
  float Height() const;  // twips
  float TwipsPerPixelX() const;
  float TwipsPerPixelY() const;
  // A non-zero pointer overrides every form's and control's own pointer.
  int16_t MousePointer() const;
  void SetMousePointer(int16_t pointer);

 private:
  int16_t mouse_pointer_ = 0;
};

class AppObject {
 public:
  // The program's folder, without a trailing separator.
  const std::u16string& Path() const { return path_; }
  const std::u16string& Title() const { return title_; }
  int16_t Major() const { return major_; }
  int16_t Minor() const { return minor_; }
  int16_t Revision() const { return revision_; }

  // Set once by the entry point.
  void SetPath(const std::u16string& path) { path_ = path; }
  void SetTitle(const std::u16string& title) { title_ = title; }
  void SetVersion(int16_t major, int16_t minor, int16_t revision) {
    major_ = major;
    minor_ = minor;
    revision_ = revision;
  }

 private:
  std::u16string path_;
  std::u16string title_;
  int16_t major_ = 0, minor_ = 0, revision_ = 0;
};

extern ScreenObject Screen;
extern AppObject App;

}  // namespace forms
