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

std::optional<QColor> HexColor(const std::optional<std::string>& value) {
  if (!value || value->size() != 6 || *value == "auto") return std::nullopt;
  QColor color(QUtf8("#" + *value));
  if (!color.isValid()) return std::nullopt;
  return color;
}

std::optional<QColor> HighlightColor(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  static const std::map<std::string, QColor> kColors = {
      {"yellow", QColor(255, 255, 0)},      {"green", QColor(0, 255, 0)},         {"cyan", QColor(0, 255, 255)},
      {"magenta", QColor(255, 0, 255)},     {"blue", QColor(0, 0, 255)},          {"red", QColor(255, 0, 0)},
      {"darkBlue", QColor(0, 0, 128)},      {"darkCyan", QColor(0, 128, 128)},    {"darkGreen", QColor(0, 128, 0)},
      {"darkMagenta", QColor(128, 0, 128)}, {"darkRed", QColor(128, 0, 0)},       {"darkYellow", QColor(128, 128, 0)},
      {"darkGray", QColor(128, 128, 128)},  {"lightGray", QColor(192, 192, 192)}, {"black", QColor(0, 0, 0)},
      {"white", QColor(255, 255, 255)}};
  auto found = kColors.find(*value);
  if (found == kColors.end()) return std::nullopt;
  return found->second;
}

QTextCharFormat ToCharFormat(const RunProperties& properties, const ThemeFonts& theme, double pixels_per_inch,
                             double font_scale) {
  QTextCharFormat format;
  QStringList families;
  auto add = [&families](const QString& family) {
    if (!family.isEmpty() && !families.contains(family)) families.append(family);
  };
  // Cyrillic and Latin text take the hAnsi and ascii fonts. A theme font
  // named beside an explicit one wins (the explicit name is then ignored);
  // a theme without that font leaves the explicit one.
  auto slot = [&](const std::optional<std::string>& theme_font, const std::optional<std::string>& font) {
    if (QString themed = theme.For(theme_font); !themed.isEmpty())
      add(themed);
    else if (font)
      add(QUtf8(*font));
  };
  slot(properties.theme_hansi, properties.font_hansi);
  slot(properties.theme_ascii, properties.font_ascii);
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

  std::string underline = properties.underline.value_or("none");
  if (underline == "none")
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  else if (underline.starts_with("dotDotDash"))
    format.setUnderlineStyle(QTextCharFormat::DashDotDotLine);
  else if (underline.starts_with("dotDash"))
    format.setUnderlineStyle(QTextCharFormat::DashDotLine);
  else if (underline.starts_with("dotted"))
    format.setUnderlineStyle(QTextCharFormat::DotLine);
  else if (underline.starts_with("dash"))
    format.setUnderlineStyle(QTextCharFormat::DashUnderline);
  else if (underline.starts_with("wav"))
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  else
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);

  // The page is white whatever the desktop's colours: "auto" text is black.
  format.setForeground(HexColor(properties.color).value_or(QColor(Qt::black)));
  if (auto highlight = HighlightColor(properties.highlight))
    format.setBackground(*highlight);
  else if (auto shading = HexColor(properties.shading))
    format.setBackground(*shading);

  if (properties.vertical_align == "superscript")
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  else if (properties.vertical_align == "subscript")
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (properties.spacing_twips && *properties.spacing_twips != 0) {
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(Pixels(pixels_per_inch, *properties.spacing_twips));
  }
  return format;
}

QTextBlockFormat ToBlockFormat(const ParagraphProperties& properties, double pixels_per_inch) {
  QTextBlockFormat format;
  std::string alignment = properties.alignment.value_or("left");
  if (alignment == "both" || alignment == "distribute" || alignment.ends_with("Kashida")) {
    format.setAlignment(Qt::AlignJustify);
  } else if (alignment == "center") {
    format.setAlignment(Qt::AlignHCenter);
  } else if (alignment == "right" || alignment == "end") {
    format.setAlignment(Qt::AlignRight);
  } else {
    format.setAlignment(Qt::AlignLeft);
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
    std::string rule = properties.line_rule.value_or("auto");
    if (rule == "exact") {
      format.setLineHeight(Pixels(pixels_per_inch, std::abs(*properties.line)), QTextBlockFormat::FixedHeight);
    } else if (rule == "atLeast") {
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
    if (kind == "clear" || kind == "bar" || kind == "num") continue;
    QTextOption::TabType type = QTextOption::LeftTab;
    if (kind == "right" || kind == "end")
      type = QTextOption::RightTab;
    else if (kind == "center")
      type = QTextOption::CenterTab;
    else if (kind == "decimal")
      type = QTextOption::DelimiterTab;
    tabs.append(QTextOption::Tab(Pixels(pixels_per_inch, position - indent), type,
                                 type == QTextOption::DelimiterTab ? QChar(',') : QChar()));
    if (type == QTextOption::LeftTab) tabs.back() = LinearLeftTab(tabs.back().position);
  }
  if (!tabs.isEmpty()) format.setTabPositions(tabs);
  QList<QVariant> leaders;
  for (const auto& [position, leader] : properties.tab_leaders) {
    QChar mark = leader == "hyphen"                            ? QChar('-')
                 : leader == "underscore" || leader == "heavy" ? QChar('_')
                 : leader == "middleDot"                       ? QChar(0x00B7)
                                                               : QChar('.');
    leaders << Pixels(pixels_per_inch, position - indent) << mark;
  }
  if (!leaders.isEmpty()) format.setProperty(kLeaderTabsProperty, leaders);
  if (properties.keep_next.value_or(false)) format.setProperty(kKeepNextProperty, true);
  if (properties.keep_lines.value_or(false)) format.setProperty(kKeepLinesProperty, true);
  // On unless a style or the paragraph turns it off: Word writes the element
  // only to switch widow control off, and lays out without it as with it on.
  if (properties.widow_control.value_or(true)) format.setProperty(kWidowControlProperty, true);
  if (auto shading = HexColor(properties.shading)) format.setBackground(*shading);
  return format;
}

void SetCellBorders(QTextTableCellFormat& format, const Borders& borders, double pixels_per_inch) {
  auto line = [pixels_per_inch](const std::optional<BorderLine>& border) {
    struct Line {
      qreal width = 0;
      QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
      QBrush brush;
    } result;
    if (!border || !border->Visible()) return result;
    // w:sz is in eighths of a point; a hairline still shows.
    result.width = std::max(1.0, border->size_eighths / 8.0 / 72.0 * pixels_per_inch);
    const std::string& style = border->style;
    if (style == "double")
      result.style = QTextFrameFormat::BorderStyle_Double;
    else if (style == "dotted")
      result.style = QTextFrameFormat::BorderStyle_Dotted;
    else if (style.starts_with("dash"))
      result.style = QTextFrameFormat::BorderStyle_Dashed;
    else
      result.style = QTextFrameFormat::BorderStyle_Solid;
    result.brush = HexColor(border->color).value_or(QColor(Qt::black));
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
