#include "tests/whole_run/xhtml_blocks.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace whole_run {

namespace {

using Declarations = std::map<QString, QString>;  // property -> value

// ".Name { a:b; c:d; }" rules of the export's style sheet.
std::map<QString, Declarations> ReadClasses(const QString& css) {
  std::map<QString, Declarations> classes;
  static const QRegularExpression rule(QStringLiteral(R"(\.([^\s{.,]+)\s*\{([^}]*)\})"));
  for (auto match = rule.globalMatch(css); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    Declarations& declarations = classes[m.captured(1)];
    for (const QString& declaration : m.captured(2).split(u';', Qt::SkipEmptyParts)) {
      const qsizetype colon = declaration.indexOf(u':');
      if (colon < 0) continue;
      declarations[declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
    }
  }
  return classes;
}

bool IsBlock(QStringView name) {
  return name == u"p" || (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6');
}

std::u16string Look(const std::vector<Declarations>& layers) {
  Declarations merged;
  for (const Declarations& layer : layers) {
    for (const auto& [property, value] : layer) merged[property] = value;
  }
  QStringList lines;
  for (const auto& [property, value] : merged) lines << property + u':' + value;
  return lines.join(u'\n').toStdU16String();
}

}  // namespace

std::optional<std::u16string> Block::LookAt(size_t offset) const {
  size_t start = 0;
  for (const Stretch& stretch : stretches) {
    if (offset < start + stretch.text.size()) return stretch.look;
    start += stretch.text.size();
  }
  return std::nullopt;
}

std::vector<std::u16string> Block::LooksOf(size_t offset, size_t length) const {
  std::vector<std::u16string> looks;
  for (size_t i = offset; i < offset + length; ++i) {
    std::optional<std::u16string> look = LookAt(i);
    if (look && std::find(looks.begin(), looks.end(), *look) == looks.end()) looks.push_back(*look);
  }
  return looks;
}

std::vector<Block> ReadXhtmlBlocks(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.string());
  QXmlStreamReader xml(&file);
  std::map<QString, Declarations> classes;
  std::vector<Block> blocks;
  // The declarations of each open element inside the current block.
  std::vector<Declarations> layers;
  int block_depth = 0;    // elements open inside the current block, the block included
  int skipped_depth = 0;  // inside an id-only anchor
  bool in_style = false;
  QString css;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == u"style") in_style = true;
      if (block_depth == 0 && !IsBlock(xml.name())) continue;
      if (block_depth == 0) {
        if (classes.empty()) classes = ReadClasses(css);
        blocks.push_back({xml.name().toString().toStdU16String(), {}, {}});
        layers.clear();
      }
      ++block_depth;
      if (skipped_depth > 0) {
        ++skipped_depth;
      } else if (xml.name() == u"a" && !xml.attributes().hasAttribute(QStringLiteral("href"))) {
        skipped_depth = 1;
      }
      Declarations layer;
      for (const QString& name :
           xml.attributes().value(QStringLiteral("class")).toString().split(u' ', Qt::SkipEmptyParts)) {
        auto found = classes.find(name);
        if (found != classes.end()) {
          for (const auto& [property, value] : found->second) layer[property] = value;
        }
      }
      layers.push_back(layer);
    } else if (xml.isEndElement()) {
      if (xml.name() == u"style") in_style = false;
      if (block_depth == 0) continue;
      --block_depth;
      if (skipped_depth > 0) --skipped_depth;
      layers.pop_back();
    } else if (xml.isCharacters()) {
      if (in_style) css += xml.text();
      if (block_depth == 0 || skipped_depth > 0) continue;
      std::u16string text = xml.text().toString().toStdU16String();
      // The export writes the spaces HTML would collapse (leading, doubled)
      // as no-break spaces; the document's own text has plain ones there.
      std::replace(text.begin(), text.end(), u'\u00A0', u' ');
      Block& block = blocks.back();
      block.text += text;
      const std::u16string look = Look(layers);
      if (!block.stretches.empty() && block.stretches.back().look == look) {
        block.stretches.back().text += text;
      } else {
        block.stretches.push_back({text, look});
      }
    }
  }
  if (xml.hasError())
    throw std::runtime_error("not well-formed: " + path.string() + ": " + xml.errorString().toStdString());
  return blocks;
}

}  // namespace whole_run
