#include "platform/forms/qt/fonts.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "platform/runtime/utf16.h"

namespace forms::qt {

QFont ToQFont(const Font& font) {
  QString family = QString::fromStdU16String(font.Name);
  QFont qfont;
  // The dialog faces of the original platform have no metric-compatible free
  // twin; any sans face of the right size will do. Times New Roman and Arial
  // are left to fontconfig, whose metric aliases pick the Liberation faces.
  if (family.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
      family.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
      family.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans");
    qfont.setStyleHint(QFont::SansSerif);
  }
  qfont.setFamilies(QStringList{family});
  qfont.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
  qfont.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.Weight, 1, 1000)));
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  // The character set needs no mapping: Qt draws Unicode text in any face
  // that has the glyphs.
  return qfont;
}

}  // namespace forms::qt
