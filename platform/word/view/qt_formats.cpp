#include "platform/word/view/internal/qt_formats.h"

#include "platform/word/view/tab_stops.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <QList>
#include <QStringList>
#include <QTextOption>

namespace word::view {

QString QUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<QColor> ToColor(const std::optional<wml::Color>& color) {
  if (!color || !color->rgb) return std::nullopt;
  return QColor::fromRgb(static_cast<QRgb>(*color->rgb));
}

bool HasComplexScript(std::u16string_view text) {
  for (char16_t c : text) {
    // Hebrew, Arabic, Syriac, Thaana, N'Ko ... and their presentation forms.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  }
  return false;
}

QTextCharFormat ToCharFormat(const wml::RunFormat& properties, const wml::ThemeFonts& theme, double pixels_per_inch,
                             double font_scale) {
  QTextCharFormat format;
  QStringList families;
  auto add = [&families](const QString& family) {
    if (!family.isEmpty() && !families.contains(family)) families.append(family);
  };
  // Cyrillic and Latin text take the hAnsi and ascii fonts. A theme font
  // named beside an explicit one wins (the explicit name is then ignored);
  // a theme without that font leaves the explicit one.
  auto slot = [&](const std::optional<bool>& theme_major, const std::optional<std::string>& font) {
    if (QString themed = theme_major ? QUtf8(theme.Latin(*theme_major)) : QString(); !themed.isEmpty())
      add(themed);
    else if (font)
      add(QUtf8(*font));
  };
  slot(properties.theme_hansi_major, properties.font_hansi);
  slot(properties.theme_ascii_major, properties.font_ascii);
  if (properties.font_cs) add(QUtf8(*properties.font_cs));
  if (families.isEmpty()) add(QStringLiteral("Times New Roman"));
  format.setFontFamilies(families);
  format.setFontPointSize(properties.size_half_points.value_or(20) / 2.0 * font_scale);
  format.setFontWeight(properties.bold.value_or(false) ? QFont::Bold : QFont::Normal);
  format.setFontItalic(properties.italic.value_or(false));
  format.setFontStrikeOut(properties.strike.value_or(false));
  if (properties.caps.value_or(false))
    format.setFontCapitalization(QFont::AllUppercase);
  else if (properties.small_caps.value_or(false))
    format.setFontCapitalization(QFont::SmallCaps);
  else
    format.setFontCapitalization(QFont::MixedCase);

  switch (properties.underline.value_or(wml::Underline::kNone)) {
    case wml::Underline::kNone: format.setUnderlineStyle(QTextCharFormat::NoUnderline); break;
    case wml::Underline::kSingle: format.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    case wml::Underline::kDotted: format.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case wml::Underline::kDashed: format.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case wml::Underline::kDotDash: format.setUnderlineStyle(QTextCharFormat::DashDotLine); break;
    case wml::Underline::kDotDotDash: format.setUnderlineStyle(QTextCharFormat::DashDotDotLine); break;
    case wml::Underline::kWavy: format.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
  }

  // The page is white whatever the desktop's colours: "auto" text is black.
  format.setForeground(ToColor(properties.color).value_or(QColor(Qt::black)));
  if (auto highlight = ToColor(properties.highlight))
    format.setBackground(*highlight);
  else if (auto shading = ToColor(properties.shading))
    format.setBackground(*shading);

  if (properties.vertical_align == wml::VerticalAlign::kSuperscript)
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  else if (properties.vertical_align == wml::VerticalAlign::kSubscript)
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (properties.spacing_twips && *properties.spacing_twips != 0) {
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(Pixels(pixels_per_inch, *properties.spacing_twips));
  }
  return format;
}

QTextBlockFormat ToBlockFormat(const wml::ParagraphFormat& properties, double pixels_per_inch) {
  QTextBlockFormat format;
  switch (properties.alignment.value_or(wml::Alignment::kLeft)) {
    case wml::Alignment::kJustify: format.setAlignment(Qt::AlignJustify); break;
    case wml::Alignment::kCenter: format.setAlignment(Qt::AlignHCenter); break;
    case wml::Alignment::kRight: format.setAlignment(Qt::AlignRight); break;
    case wml::Alignment::kLeft: format.setAlignment(Qt::AlignLeft); break;
  }
  // In a right-to-left paragraph Qt's left alignment is its start, as Word's "left" is.
  if (properties.bidi.value_or(false)) format.setLayoutDirection(Qt::RightToLeft);
  format.setLeftMargin(Pixels(pixels_per_inch, properties.indent_left.value_or(0)));
  format.setRightMargin(Pixels(pixels_per_inch, properties.indent_right.value_or(0)));
  if (properties.indent_hanging)
    format.setTextIndent(-Pixels(pixels_per_inch, *properties.indent_hanging));
  else
    format.setTextIndent(Pixels(pixels_per_inch, properties.indent_first_line.value_or(0)));
  format.setTopMargin(Pixels(pixels_per_inch, properties.space_before.value_or(0)));
  format.setBottomMargin(Pixels(pixels_per_inch, properties.space_after.value_or(0)));
  if (properties.line) {
    wml::LineRule rule = properties.line_rule.value_or(wml::LineRule::kAuto);
    if (rule == wml::LineRule::kExact) {
      format.setLineHeight(Pixels(pixels_per_inch, std::abs(*properties.line)), QTextBlockFormat::FixedHeight);
    } else if (rule == wml::LineRule::kAtLeast) {
      format.setLineHeight(Pixels(pixels_per_inch, *properties.line), QTextBlockFormat::MinimumHeight);
    } else {
      // "auto": a multiple of single spacing, 240 to one line.
      format.setLineHeight(*properties.line * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    }
  }
  // Word measures tab stops from the text's margin, Qt from the paragraph's indent.
  int indent = properties.indent_left.value_or(0);
  QList<QTextOption::Tab> tabs;
  for (const auto& [position, kind] : properties.tabs) {
    if (kind == wml::TabKind::kClear || kind == wml::TabKind::kBar || kind == wml::TabKind::kList) continue;
    QTextOption::TabType type = kind == wml::TabKind::kRight     ? QTextOption::RightTab
                                : kind == wml::TabKind::kCenter  ? QTextOption::CenterTab
                                : kind == wml::TabKind::kDecimal ? QTextOption::DelimiterTab
                                                                 : QTextOption::LeftTab;
    tabs.append(QTextOption::Tab(Pixels(pixels_per_inch, position - indent), type,
                                 type == QTextOption::DelimiterTab ? QChar(',') : QChar()));
    if (type == QTextOption::LeftTab) tabs.back() = LinearLeftTab(tabs.back().position);
  }
  if (!tabs.isEmpty()) format.setTabPositions(tabs);
  QList<QVariant> leaders;
  for (const auto& [position, leader] : properties.tab_leaders) {
    QChar mark = leader == wml::TabLeader::kHyphen       ? QChar('-')
                 : leader == wml::TabLeader::kUnderscore ? QChar('_')
                 : leader == wml::TabLeader::kMiddleDot  ? QChar(0x00B7)
                                                         : QChar('.');
    leaders << Pixels(pixels_per_inch, position - indent) << mark;
  }
  if (!leaders.isEmpty()) format.setProperty(kLeaderTabsProperty, leaders);
  if (properties.keep_next.value_or(false)) format.setProperty(kKeepNextProperty, true);
  if (properties.keep_lines.value_or(false)) format.setProperty(kKeepLinesProperty, true);
  // On unless a style or the paragraph turns it off: Word writes the element
  // only to switch widow control off, and lays out without it as with it on.
  if (properties.widow_control.value_or(true)) format.setProperty(kWidowControlProperty, true);
  if (auto shading = ToColor(properties.shading)) format.setBackground(*shading);
  return format;
}

void SetCellBorders(QTextTableCellFormat& format, const wml::Borders& borders, double pixels_per_inch) {
  auto line = [pixels_per_inch](const std::optional<wml::BorderLine>& border) {
    struct Line {
      qreal width = 0;
      QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
      QBrush brush;
    } result;
    if (!border || !border->Visible()) return result;
    // w:sz is in eighths of a point; a hairline still shows.
    result.width = std::max(1.0, border->size_eighths / 8.0 / 72.0 * pixels_per_inch);
    switch (border->style) {
      case wml::BorderStyle::kDouble: result.style = QTextFrameFormat::BorderStyle_Double; break;
      case wml::BorderStyle::kDotted: result.style = QTextFrameFormat::BorderStyle_Dotted; break;
      case wml::BorderStyle::kDashed: result.style = QTextFrameFormat::BorderStyle_Dashed; break;
      case wml::BorderStyle::kSingle:
      case wml::BorderStyle::kNone: result.style = QTextFrameFormat::BorderStyle_Solid; break;
    }
    result.brush = ToColor(border->color).value_or(QColor(Qt::black));
    return result;
  };
  auto top = line(borders.top), bottom = line(borders.bottom), left = line(borders.left), right = line(borders.right);
  format.setTopBorder(top.width);
  format.setTopBorderStyle(top.style);
  format.setTopBorderBrush(top.brush);
  format.setBottomBorder(bottom.width);
  format.setBottomBorderStyle(bottom.style);
  format.setBottomBorderBrush(bottom.brush);
  format.setLeftBorder(left.width);
  format.setLeftBorderStyle(left.style);
  format.setLeftBorderBrush(left.brush);
  format.setRightBorder(right.width);
  format.setRightBorderStyle(right.style);
  format.setRightBorderBrush(right.brush);
}

}  // namespace word::view
