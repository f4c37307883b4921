// Label: a QLabel that aligns to the top like the toolkit's labels, wraps at
// words on request, may be transparent, and takes its own clicks (so that a
// label inside a frame is not the frame's click).
#include <QLabel>
#include <QMouseEvent>

#include "platform/forms/constants.h"
#include "platform/forms/label.h"
#include "platform/forms/qt/fitted_caption.h"
#include "platform/forms/qt/native_control.h"
#include "platform/forms/qt/qt_view.h"
#include "platform/forms/view_events.h"

namespace forms::qt {

namespace {
class LabelWidget : public QLabel, public NativeControl {
 public:
  LabelWidget(Label& label, QWidget* parent) : QLabel(parent), label_(label) {
    setTextFormat(Qt::PlainText);
    setObjectName(QStringLiteral("Label"));
  }
  QWidget* Widget() override { return this; }
  void Sync(const QtView& view) override {
    SyncCommon(view, label_, *this);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (label_.Alignment() == vbRightJustify) horizontal = Qt::AlignRight;
    if (label_.Alignment() == vbCenter) horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignTop);
    // A label of fixed size wraps its caption at words within its width;
    // WordWrap only matters to one that sizes itself.
    setWordWrap(!label_.AutoSize() || label_.WordWrap());
    // What does not fit a fixed size ends at a word with "…"; a label that
    // sizes itself always fits.
    const QString caption = QString::fromStdU16String(label_.Caption());
    const QString shown = label_.AutoSize() ? caption
                                            : FitCaption(caption, fontMetrics(), contentsRect(), CaptionLines::kWrapped,
                                                         static_cast<int>(horizontal | Qt::AlignTop));
    setText(shown);
    DescribeCaption(*this, caption, shown);
    // A transparent label simply paints no background of its own.
    setAutoFillBackground(label_.BackStyle() != vbTransparent);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (!Detached() && rect().contains(event->position().toPoint())) ViewEvents::Click(label_);
  }

 private:
  Label& label_;
};
}  // namespace

NativeControl* CreateLabelWidget(Label& label, QWidget* parent) { return new LabelWidget(label, parent); }

}  // namespace forms::qt
