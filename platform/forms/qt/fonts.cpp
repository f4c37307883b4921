#include "platform/forms/qt/fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "platform/runtime/utf16.h"

namespace forms::qt {

namespace {

// Faces of the original platform and their free metric twins, best first: the faces
// fontconfig's metric aliases choose for them.
struct MetricTwins {
  const char16_t* family;
  const char16_t* twins[2];
};
constexpr MetricTwins kMetricTwins[] = {
    {u"Times New Roman", {u"Liberation Serif", u"Tinos"}},
    {u"Arial", {u"Liberation Sans", u"Arimo"}},
    {u"Courier New", {u"Liberation Mono", u"Cousine"}},
};

// A family Qt's font database lacks sends each font of it (per style and script) through
// Qt's fallback search, which has fontconfig sort every installed font: a few milliseconds
// of the first window for its two families. Asking for the twin fontconfig would pick
// finds the face at once; a system without the twins keeps the fallback search.
QString InstalledFamily(const QString& family) {
  for (const MetricTwins& entry : kMetricTwins) {
    if (family.compare(QString::fromUtf16(entry.family), Qt::CaseInsensitive) != 0) continue;
    // Qt's own test of a family asks fontconfig to match it each time: one list, once.
    static const QSet<QString> installed = [] {
      QSet<QString> names;
      for (const QString& name : QFontDatabase::families()) names.insert(name.toCaseFolded());
      return names;
    }();
    if (installed.contains(family.toCaseFolded())) return family;
    for (const char16_t* twin : entry.twins) {
      const QString name = QString::fromUtf16(twin);
      if (installed.contains(name.toCaseFolded())) return name;
    }
  }
  return family;
}

}  // namespace

QFont ToQFont(const Font& font) {
  QString family = QString::fromStdU16String(font.Name);
  QFont qfont;
  // The dialog faces of the original platform have no metric-compatible free
  // twin; any sans face of the right size will do. Times New Roman and Arial
  // are given their metric twins, the faces fontconfig's aliases would pick.
  if (family.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
      family.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
      family.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans");
    qfont.setStyleHint(QFont::SansSerif);
  }
  qfont.setFamilies(QStringList{InstalledFamily(family)});
  qfont.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
  qfont.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.Weight, 1, 1000)));
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  // The character set needs no mapping: Qt draws Unicode text in any face
  // that has the glyphs.
  return qfont;
}

}  // namespace forms::qt
