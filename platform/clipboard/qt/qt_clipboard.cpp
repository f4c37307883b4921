#include "platform/clipboard/qt/qt_clipboard.h"

#include <exception>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace clipboard {
namespace {

QClipboard& System() { return *QGuiApplication::clipboard(); }

// The plain-text forms the platform derives from our text are not flavours of ours.
bool IsTextForm(const QString& format) { return format.startsWith(u"text/plain") || !format.contains(u'/'); }

// The plain text and a flavour Qt asks us for only when someone reads them, this process or
// another one.
class DeferredMimeData : public QMimeData {
 public:
  DeferredMimeData(TextMaker text, QString flavour, BytesMaker make, std::shared_ptr<const void> held)
      : make_text_(std::move(text)), flavour_(std::move(flavour)), make_(std::move(make)), held_(std::move(held)) {}

  bool hasFormat(const QString& format) const override {
    return format == kText || format == flavour_ || QMimeData::hasFormat(format);
  }
  QStringList formats() const override { return QMimeData::formats() << kText << flavour_; }
  const QString& flavour() const { return flavour_; }
  const std::shared_ptr<const void>& held() const { return held_; }

 protected:
  // Qt asks from its event loop, which no exception may cross: content that cannot be made
  // is answered as absent.
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    try {
      if (format == kText) {
        if (make_text_) {
          text_ = QString::fromStdU16String(make_text_());
          make_text_ = nullptr;
        }
        return text_;
      }
      if (format != flavour_) return QMimeData::retrieveData(format, type);
      if (make_) {
        const Bytes bytes = make_();
        bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        make_ = nullptr;
      }
      return bytes_;
    } catch (const std::exception&) {
      return QVariant();
    }
  }

 private:
  static inline const QString kText = QStringLiteral("text/plain");
  mutable TextMaker make_text_;
  mutable QString text_;
  QString flavour_;
  mutable BytesMaker make_;
  std::shared_ptr<const void> held_;
  mutable QByteArray bytes_;
};

}  // namespace

void QtClipboard::SetDeferred(TextMaker text, std::string flavour, BytesMaker make, std::shared_ptr<const void> held) {
  System().setMimeData(  // the clipboard takes ownership
      new DeferredMimeData(std::move(text), QString::fromStdString(flavour), std::move(make), std::move(held)));
}

std::shared_ptr<const void> QtClipboard::Held(std::string_view flavour) const {
  const auto* data = dynamic_cast<const DeferredMimeData*>(System().mimeData());
  if (data == nullptr || data->flavour() != QString::fromUtf8(flavour.data(), static_cast<qsizetype>(flavour.size()))) {
    return nullptr;
  }
  return data->held();
}

void QtClipboard::SetData(std::u16string text, Flavours flavours) {
  auto* data = new QMimeData;  // the clipboard takes ownership
  data->setText(QString::fromStdU16String(text));
  for (const auto& [name, bytes] : flavours) {
    data->setData(QString::fromStdString(name), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  System().setMimeData(data);
}

void QtClipboard::Clear() { System().clear(); }

std::optional<std::u16string> QtClipboard::Text() const {
  const QMimeData* data = System().mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  const QString text = data->text();
  return text.toStdU16String();
}

std::optional<Bytes> QtClipboard::Data(std::string_view flavour) const {
  const QMimeData* data = System().mimeData();
  const QString name = QString::fromUtf8(flavour.data(), static_cast<qsizetype>(flavour.size()));
  if (data == nullptr || !data->hasFormat(name)) return std::nullopt;
  const QByteArray bytes = data->data(name);
  return Bytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> QtClipboard::FlavourNames() const {
  std::vector<std::string> names;
  const QMimeData* data = System().mimeData();
  if (data == nullptr) return names;
  for (const QString& format : data->formats()) {
    if (!IsTextForm(format)) names.push_back(format.toStdString());
  }
  return names;
}

}  // namespace clipboard
