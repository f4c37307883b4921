// The Qt view: real widgets that follow the model, close requests through
// Unload, key presses, clicks and message boxes.
#include "platform/forms/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "platform/forms/forms.h"
#include "platform/forms/qt/form_window.h"

namespace forms::qt {
namespace {

// A 16 x 16 PNG, one colour.
const uint8_t kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
                        0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x91, 0x68,
                        0x36, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x50, 0x48, 0x38, 0x40,
                        0x12, 0x62, 0x18, 0xd5, 0x30, 0xaa, 0x61, 0xf8, 0x6a, 0x00, 0x00, 0x7f, 0xb7, 0x40, 0x10, 0xcf,
                        0x9e, 0xd6, 0x60, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class AllKinds : public Form {
 public:
  Label lblTitle;
  TextBox txtName;
  CommandButton cmdGo;
  Frame fraGroup;
  OptionButton optA;
  OptionButton optB;
  Label lblInFrame;
  Image imgLogo;
  ControlArray<OptionButton> optChoice;

  int16_t cancel = 0;
  int unloads = 0;
  std::vector<int16_t> keys;
  int clicks = 0, frame_clicks = 0, label_clicks = 0;
  std::function<void(int16_t&)> on_key_press;

  AllKinds() {
    cmdGo.Click = [this] { ++clicks; };
    fraGroup.Click = [this] { ++frame_clicks; };
    lblInFrame.Click = [this] { ++label_clicks; };
  }

 protected:
  void Design() override {
    SetCaption(u"Все элементы");
    SetBorderStyle(vbFixedSingle);
    SetMaxButton(false);
    SetKeyPreview(true);
    SetClientWidth(6000);
    SetClientHeight(4500);
    SetIcon(Picture::FromBytes(kPng, sizeof kPng));
    lblTitle.Move(120, 120, 3000, 300);
    lblTitle.SetCaption(u"Название шага");
    lblTitle.SetFont(StdFont{u"Times New Roman", 14.25f, kWeightBold, kCharsetCyrillic});
    lblTitle.SetAlignment(vbCenter);
    lblTitle.SetBackStyle(vbTransparent);
    txtName.Move(120, 600, 3000, 330);
    txtName.SetText(u"Text1");
    cmdGo.Move(120, 1100, 2055, 450);
    cmdGo.SetCaption(u"Далее");
    cmdGo.SetFont(StdFont{u"MS Sans Serif", 9.75f, kWeightBold, kCharsetCyrillic});
    fraGroup.Move(3300, 120, 2500, 3000);
    fraGroup.SetCaption(u"Группа");
    optA.SetContainer(fraGroup);
    optA.Move(150, 300, 2000, 350);
    optA.SetCaption(u"Первый");
    optB.SetContainer(fraGroup);
    optB.Move(150, 750, 2000, 350);
    optB.SetCaption(u"Второй");
    lblInFrame.SetContainer(fraGroup);
    lblInFrame.Move(150, 1200, 2000, 300);
    lblInFrame.SetCaption(u"Метка");
    imgLogo.Move(120, 1800, 1815, 2385);
    imgLogo.SetPicture(Picture::FromBytes(kPng, sizeof kPng));
    optChoice(0).SetContainer(fraGroup);
    optChoice(0).Move(150, 1700, 2000, 350);
    optChoice(0).SetVisible(false);
  }
  void Form_KeyPress(int16_t& KeyAscii) override {
    keys.push_back(KeyAscii);
    if (on_key_press) on_key_press(KeyAscii);
  }
  void Form_Unload(int16_t& Cancel) override {
    ++unloads;
    Cancel = cancel;
  }
};

class QtViewTest : public ::testing::Test {
 protected:
  QtViewTest() {
    SetView(&view);
    ResetProgram();
    App.SetTitle(u"Dolmet");
  }
  ~QtViewTest() override {
    EndProgram(0);
    ResetProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetView(nullptr);
  }
  template <class W>
  W* Find(FormWindow& window, const QString& text) {
    for (W* w : window.findChildren<W*>()) {
      if constexpr (std::is_same_v<W, QGroupBox>) {
        if (w->title() == text) return w;
      } else {
        if (w->text() == text) return w;
      }
    }
    return nullptr;
  }
  QtView view;
};

void Click(QWidget* widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

TEST_F(QtViewTest, AFormWithEveryKindOfControlShows) {
  auto form = New<AllKinds>();
  form->Show();
  QCoreApplication::processEvents();
  FormWindow* window = view.WindowOf(*form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Все элементы"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(window->size(), QSize(view.PixelsX(6000), view.PixelsY(4500)));

  QLabel* title = Find<QLabel>(*window, QString::fromUtf8("Название шага"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_FALSE(title->autoFillBackground()) << "transparent";
  EXPECT_TRUE(title->wordWrap()) << "a label of fixed size wraps within its width";
  EXPECT_TRUE(title->font().bold());
  EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 14.25);
  // fontconfig's metric aliases give Times New Roman a compatible face.
  const QString family = QFontInfo(title->font()).family();
  EXPECT_TRUE(family == "Times New Roman" || family == "Liberation Serif") << family.toStdString();

  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form->txtName));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "Text1");
  EXPECT_NE(Find<QPushButton>(*window, QString::fromUtf8("Далее")), nullptr);
  QGroupBox* group = Find<QGroupBox>(*window, QString::fromUtf8("Группа"));
  ASSERT_NE(group, nullptr);
  QRadioButton* first = Find<QRadioButton>(*window, QString::fromUtf8("Первый"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parentWidget(), group) << "options lie in their frame";
  auto* image = qobject_cast<QLabel*>(view.WidgetOf(form->imgLogo));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->hasScaledContents()) << "the picture is stretched";
  EXPECT_FALSE(image->pixmap().isNull());
  EXPECT_FALSE(view.WidgetOf(form->optChoice(0))->isVisible());
}

// Twips become pixels at 1440 / logical DPI, relative to the container.
TEST_F(QtViewTest, ControlGeometryInPixelsIsTwipsOverTwipsPerPixel) {
  const float tpp = 1440.f / static_cast<float>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
  EXPECT_FLOAT_EQ(Screen.TwipsPerPixelX(), tpp);
  auto form = New<AllKinds>();
  form->Show();
  for (Control* control : std::vector<Control*>{&form->cmdGo, &form->optA, &form->imgLogo, &form->fraGroup}) {
    const QRect g = view.WidgetOf(*control)->geometry();
    EXPECT_EQ(g.x(), std::lround(control->Left() / tpp));
    EXPECT_EQ(g.y(), std::lround(control->Top() / tpp));
    EXPECT_EQ(g.width(), std::lround(control->Width() / tpp));
    EXPECT_EQ(g.height(), std::lround(control->Height() / tpp));
  }
  form->cmdGo.Move(1000, 2000, 3000, 500);
  EXPECT_EQ(view.WidgetOf(form->cmdGo)->geometry(),
            QRect(std::lround(1000 / tpp), std::lround(2000 / tpp), std::lround(3000 / tpp), std::lround(500 / tpp)));
  EXPECT_FLOAT_EQ(form->cmdGo.Left(), std::lround(1000 / tpp) * tpp) << "the Qt view snaps";
}

TEST_F(QtViewTest, CloseRequestGoesThroughUnloadAndCancelKeepsTheWindow) {
  auto form = New<AllKinds>();
  form->Show();
  form->cancel = 1;
  QPointer<FormWindow> window = view.WindowOf(*form);
  window->close();
  EXPECT_EQ(form->unloads, 1);
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_TRUE(window->isVisible());
  form->cancel = 0;
  window->close();
  EXPECT_EQ(form->unloads, 2);
  EXPECT_FALSE(form->IsLoaded());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "the window goes with the form";
}

// "Unload Me" in a Click, then the last reference goes: the widgets that wait
// for deletion must not reach the destroyed model any more.
TEST_F(QtViewTest, WidgetsOfADestroyedFormReportNothing) {
  auto form = New<AllKinds>();
  form->Show();
  QPointer<QPushButton> button = qobject_cast<QPushButton*>(view.WidgetOf(form->cmdGo));
  QPointer<QLineEdit> edit = qobject_cast<QLineEdit*>(view.WidgetOf(form->txtName));
  QPointer<FormWindow> window = view.WindowOf(*form);
  form->cmdGo.Click = [&] {
    Unload(*form);
    form.reset();
  };
  button->click();
  EXPECT_EQ(form, nullptr);
  ASSERT_FALSE(button.isNull()) << "deleted later, not inside its own signal";
  button->click();
  emit edit->textEdited("x");
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(button.isNull());
  EXPECT_TRUE(window.isNull());
}

TEST_F(QtViewTest, CharacterKeysRaiseKeyPress) {
  auto form = New<AllKinds>();
  form->Show();
  FormWindow* window = view.WindowOf(*form);
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a"},
      {Qt::Key_Left, Qt::NoModifier, ""},
      {Qt::Key_F1, Qt::NoModifier, ""},
      {Qt::Key_Return, Qt::NoModifier, "\r"},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b"},
      {Qt::Key_C, Qt::ControlModifier, "\x03"},
      {0, Qt::NoModifier, QString::fromUtf8("я")},
      {Qt::Key_Shift, Qt::ShiftModifier, ""},
  };
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window, &event);
  }
  EXPECT_EQ(form->keys, (std::vector<int16_t>{97, 13, 27, 3, 255}));
}

// Tab, the arrows, Enter and Space go to the model's rules, and Qt's focus
// follows where the model puts it.
TEST_F(QtViewTest, KeysFollowTheToolkitsRulesAndQtsFocusFollowsTheModel) {
  auto form = New<AllKinds>();
  int option_clicks = 0;
  form->optB.Click = [&] { ++option_clicks; };
  form->Show();
  QCoreApplication::processEvents();
  FormWindow* window = view.WindowOf(*form);
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &up);
  };
  form->txtName.SetFocus();
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->txtName));
  press(Qt::Key_Tab);
  EXPECT_EQ(form->ActiveControl(), &form->cmdGo);
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->cmdGo));
  press(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(form->clicks, 1) << "Enter clicks the focused button";
  press(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(form->clicks, 2) << "and so does Space";
  press(Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->optA)) << "the group is entered at its first option";
  press(Qt::Key_Down);
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->optB));
  EXPECT_TRUE(qobject_cast<QRadioButton*>(view.WidgetOf(form->optB))->isChecked());
  EXPECT_EQ(option_clicks, 1);
  press(Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->txtName)) << "Tab leaves the group";
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(window->focusWidget(), view.WidgetOf(form->optB)) << "and comes back to its selection";
  // Hiding the focused control leaves the focus with the window, not with
  // whatever Qt would pick next.
  form->fraGroup.SetVisible(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(window->focusWidget(), window);
  EXPECT_EQ(form->keys, (std::vector<int16_t>{32})) << "only Space reached Form_KeyPress";
}

// A key held down reaches the widget as one press, then, after the keyboard's
// delay, a stream of auto-repeated releases and presses, and a last release.
void HoldKey(QWidget* widget, int key, const QString& text, int repeats) {
  QKeyEvent first(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &first);
  for (int i = 0; i < repeats; ++i) {
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(widget, &up);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(widget, &down);
  }
  QKeyEvent last(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &last);
}

TEST_F(QtViewTest, AHeldKeyOrADoubleClickPressesAButtonOnce) {
  auto form = New<AllKinds>();
  form->Show();
  QCoreApplication::processEvents();
  form->cmdGo.SetFocus();
  QWidget* button = view.WidgetOf(form->cmdGo);
  ASSERT_EQ(view.WindowOf(*form)->focusWidget(), button);
  HoldKey(button, Qt::Key_Return, "\r", 25);
  EXPECT_EQ(form->clicks, 1) << "Enter clicks as it goes down, once";
  QKeyEvent space_down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(button, &space_down);
  EXPECT_EQ(form->clicks, 1) << "Space has not come up yet";
  QKeyEvent space_up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(button, &space_up);
  EXPECT_EQ(form->clicks, 2) << "Space clicks as it comes up";
  HoldKey(button, Qt::Key_Space, " ", 25);
  EXPECT_EQ(form->clicks, 3) << "the repeats' releases are not the key coming up";
  // A double click as Qt delivers it: press, release, double click, release.
  const QPoint at = button->rect().center();
  const QPoint global = button->mapToGlobal(at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
  EXPECT_EQ(form->clicks, 4) << "the second press of a double click is part of the first click";
}

// Each control that takes the focus looks different with it, whether Tab,
// the program or a click put it there.
TEST_F(QtViewTest, TheFocusCanBeSeenOnEveryControlThatTakesIt) {
  auto form = New<AllKinds>();
  form->Show();
  QCoreApplication::processEvents();
  for (Control* control : std::initializer_list<Control*>{&form->cmdGo, &form->optA, &form->txtName}) {
    SCOPED_TRACE(control == &form->cmdGo ? "button" : control == &form->optA ? "option" : "text box");
    form->cmdGo.SetFocus();
    if (control == &form->cmdGo) form->txtName.SetFocus();
    QWidget* widget = view.WidgetOf(*control);
    const QImage without = widget->grab().toImage();
    control->SetFocus();
    ASSERT_TRUE(widget->hasFocus());
    const QImage with = widget->grab().toImage();
    EXPECT_NE(without, with);
  }
}

// The rows of a data form: a label and its text box, both loaded, and an
// option that is too long for its width.
class Rows : public Form {
 public:
  ControlArray<Label> lblKey;
  ControlArray<TextBox> txtValue;
  Frame fraChoice;
  OptionButton optLong, optShort;
  CommandButton cmdNext;

 protected:
  void Design() override {
    SetCaption(u"Строки");
    SetClientWidth(7000);
    SetClientHeight(5000);
    lblKey(0).Move(120, 120, 2895, 330);
    lblKey(0).SetFont(StdFont{u"Times New Roman", 12, kWeightNormal, kCharsetCyrillic});
    lblKey(0).SetVisible(false);
    txtValue(0).Move(3360, 120, 2895, 330);
    txtValue(0).SetVisible(false);
    fraChoice.Move(120, 1500, 3300, 2000);
    fraChoice.SetCaption(u"Выбор");
    optLong.SetContainer(fraChoice);
    optLong.Move(120, 300, 3000, 350);
    optShort.SetContainer(fraChoice);
    optShort.Move(120, 750, 3000, 350);
    cmdNext.Move(4000, 4000, 2055, 450);
    cmdNext.SetCaption(u"Далее");
  }
};

// What is drawn of a cut caption: whole words of it, then "…".
::testing::AssertionResult CutAtAWord(const QString& shown, const QString& caption) {
  if (!shown.endsWith(QChar(0x2026))) return ::testing::AssertionFailure() << "no ellipsis: " << shown.toStdString();
  const QString kept = shown.chopped(1);
  if (kept.isEmpty() || !caption.startsWith(kept))
    return ::testing::AssertionFailure() << "not a prefix: " << shown.toStdString();
  const QChar next = caption[kept.size()];
  if (!next.isSpace() && next != u',' && next != u':') {
    return ::testing::AssertionFailure() << "cut inside a word: " << shown.toStdString();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(QtViewTest, ACaptionThatDoesNotFitIsCutAtAWordAndTheWholeIsItsTooltip) {
  const std::u16string long_option =
      u"Работа посвящена рассмотрению ряда вопросов, в которых особое внимание уделено истории";
  const std::u16string long_label = u"Название кафедры (напр.: кафедра философии и социальных наук)";
  auto form = New<Rows>();
  form->optLong.SetCaption(long_option);
  form->optShort.SetCaption(u"Коротко");
  form->lblKey.Load(1);
  form->lblKey(1).SetCaption(long_label);
  form->lblKey(1).SetVisible(true);
  form->Show();
  struct Case {
    const char* what;
    QWidget* widget;
    std::u16string caption;
    bool cut;
  };
  const Case cases[] = {
      {"an option on one line", view.WidgetOf(form->optLong), long_option, true},
      {"a label that wraps to more lines than it has", view.WidgetOf(form->lblKey(1)), long_label, true},
      {"an option that fits", view.WidgetOf(form->optShort), u"Коротко", false},
      {"a button that fits", view.WidgetOf(form->cmdNext), u"Далее", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString caption = QString::fromStdU16String(c.caption);
    const QString shown = c.widget->property("text").toString();
    if (c.cut) {
      EXPECT_TRUE(CutAtAWord(shown, caption));
      EXPECT_EQ(c.widget->toolTip(), caption);
    } else {
      EXPECT_EQ(shown, caption) << "drawn unchanged";
      EXPECT_EQ(c.widget->toolTip(), "");
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), caption) << "a screen reader reads the whole caption";
    EXPECT_EQ(accessible->text(QAccessible::Description), c.cut ? caption : QString());
  }
  // The model keeps the whole caption.
  EXPECT_EQ(form->optLong.Caption(), long_option);
  // What is drawn of the label fits its box.
  auto* label = qobject_cast<QLabel*>(view.WidgetOf(form->lblKey(1)));
  const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                         Qt::TextWordWrap | label->alignment(), label->text());
  EXPECT_LE(needed.height(), label->height());
  // A wider option shows its whole caption again.
  form->optLong.SetWidth(30000);
  EXPECT_EQ(qobject_cast<QRadioButton*>(view.WidgetOf(form->optLong))->text(), QString::fromStdU16String(long_option));
  EXPECT_EQ(view.WidgetOf(form->optLong)->toolTip(), "");
}

TEST_F(QtViewTest, EveryControlHasAnAccessibleNameAndRole) {
  auto form = New<Rows>();
  form->optLong.SetCaption(u"Первый");
  form->optShort.SetCaption(u"Второй");
  form->lblKey.Load(1);
  form->lblKey(1).SetCaption(u"Тема дипломного проекта");
  form->lblKey(1).SetVisible(true);
  form->txtValue.Load(1);
  form->txtValue(1).SetVisible(true);
  form->Show();
  struct Case {
    Control* control;
    QString name;
    QAccessible::Role role;
  };
  const Case cases[] = {
      {&form->lblKey(1), QString::fromUtf8("Тема дипломного проекта"), QAccessible::StaticText},
      {&form->txtValue(1), QString::fromUtf8("Тема дипломного проекта"), QAccessible::EditableText},
      {&form->fraChoice, QString::fromUtf8("Выбор"), QAccessible::Grouping},
      {&form->optLong, QString::fromUtf8("Первый"), QAccessible::RadioButton},
      {&form->optShort, QString::fromUtf8("Второй"), QAccessible::RadioButton},
      {&form->cmdNext, QString::fromUtf8("Далее"), QAccessible::Button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.WidgetOf(*c.control));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    EXPECT_EQ(accessible->role(), c.role);
  }
  // The text box follows its label's caption.
  form->lblKey(1).SetCaption(u"Город");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(view.WidgetOf(form->txtValue(1)))->text(QAccessible::Name),
            QString::fromUtf8("Город"));
}

TEST_F(QtViewTest, FrameClickIsOnlyForItsOwnArea) {
  auto form = New<AllKinds>();
  form->Show();
  QWidget* frame = view.WidgetOf(form->fraGroup);
  Click(frame, QPoint(frame->width() - 5, frame->height() - 5));
  EXPECT_EQ(form->frame_clicks, 1);
  QWidget* label = view.WidgetOf(form->lblInFrame);
  Click(label, QPoint(5, 5));
  EXPECT_EQ(form->label_clicks, 1);
  EXPECT_EQ(form->frame_clicks, 1) << "a label inside the frame is not the frame";
  qobject_cast<QPushButton*>(view.WidgetOf(form->cmdGo))->click();
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(QtViewTest, OptionClicksGoThroughTheModelsGroup) {
  auto form = New<AllKinds>();
  form->Show();
  auto* a = qobject_cast<QRadioButton*>(view.WidgetOf(form->optA));
  auto* b = qobject_cast<QRadioButton*>(view.WidgetOf(form->optB));
  a->click();
  EXPECT_TRUE(form->optA.Value());
  b->click();
  EXPECT_FALSE(form->optA.Value());
  EXPECT_FALSE(a->isChecked());
  b->click();
  EXPECT_TRUE(form->optB.Value()) << "clicking a selected option keeps it";
  EXPECT_TRUE(b->isChecked());
}

TEST_F(QtViewTest, TypingReachesTheModel) {
  auto form = New<AllKinds>();
  form->Show();
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form->txtName));
  edit->selectAll();
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ж"));
  QApplication::sendEvent(edit, &key);
  EXPECT_EQ(form->txtName.Text(), u"Ж");
  form->txtName.SetText(u"2009");
  EXPECT_EQ(edit->text(), "2009");
}

// A paste far beyond QLineEdit's default limit of 32767 characters arrives whole, both ways.
TEST_F(QtViewTest, ATextBoxTakesAnyLength) {
  auto form = New<AllKinds>();
  form->Show();
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form->txtName));
  const QString pasted(1 << 20, QChar(u'ж'));
  edit->selectAll();
  edit->insert(pasted);  // what a paste does
  QApplication::processEvents();
  EXPECT_EQ(edit->text().size(), pasted.size());
  EXPECT_EQ(form->txtName.Text().size(), static_cast<size_t>(pasted.size()));
  const std::u16string from_code(40000, u'я');
  form->txtName.SetText(from_code);
  EXPECT_EQ(edit->text().size(), static_cast<qsizetype>(from_code.size()));
}

// Form_KeyPress sees the key before the control: 0 swallows it, another
// code sends that character instead.
TEST_F(QtViewTest, KeyPreviewCanSwallowOrChangeTheKey) {
  auto form = New<AllKinds>();
  form->on_key_press = [](int16_t& KeyAscii) {
    if (KeyAscii == 'x') KeyAscii = 0;
    if (KeyAscii == 'a') KeyAscii = 0xFF;  // я
  };
  form->Show();
  form->txtName.SetText(u"");
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form->txtName));
  for (const char* text : {"x", "a", "b"}) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(edit, &key);
  }
  EXPECT_EQ(form->txtName.Text(), u"яb");
  EXPECT_EQ(form->keys, (std::vector<int16_t>{'x', 'a', 'b'}));
}

TEST_F(QtViewTest, WindowFlagsFollowTheStyle) {
  struct Splash : Form {
    void Design() override {
      SetBorderStyle(vbFixedDouble);
      SetControlBox(false);
      SetMinButton(false);
      SetMaxButton(false);
      SetShowInTaskbar(false);
    }
  };
  auto splash = New<Splash>();
  splash->Show();
  const Qt::WindowFlags flags = view.WindowOf(*splash)->windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint) << "no caption, no control box: no title bar";
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "not in the taskbar";
  EXPECT_EQ(splash->Height(), splash->ScaleHeight());

  auto main = New<AllKinds>();
  main->Show();
  const Qt::WindowFlags main_flags = view.WindowOf(*main)->windowFlags();
  EXPECT_FALSE(main_flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(main_flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(main_flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(main_flags & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(main_flags & Qt::MSWindowsFixedSizeDialogHint)
      << "Windows draws a fixed border as a frame that cannot be dragged";

  struct Sizable : Form {
    void Design() override { SetBorderStyle(vbSizable); }
  };
  auto sizable = New<Sizable>();
  sizable->Show();
  EXPECT_FALSE(view.WindowOf(*sizable)->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

TEST_F(QtViewTest, FormMousePointerIsTheWindowsCursor) {
  auto form = New<AllKinds>();
  form->Show();
  form->SetMousePointer(vbHourglass);
  EXPECT_EQ(view.WindowOf(*form)->cursor().shape(), Qt::WaitCursor);
  form->SetMousePointer(vbDefault);
  EXPECT_EQ(view.WindowOf(*form)->cursor().shape(), Qt::ArrowCursor);
}

// A window the user has moved stays where it is when something else of the
// form changes, and the model reads back where it is.
TEST_F(QtViewTest, AMovedWindowStaysWhereTheUserPutIt) {
  auto form = New<AllKinds>();
  form->SetLeft(1500);
  form->SetTop(1500);
  form->Show();
  QCoreApplication::processEvents();
  FormWindow* window = view.WindowOf(*form);
  EXPECT_EQ(window->pos(), QPoint(view.PixelsX(1500), view.PixelsY(1500)));
  window->move(40, 50);  // as the window manager does when the user drags it
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(form->Left(), 40 * Screen.TwipsPerPixelX());
  EXPECT_FLOAT_EQ(form->Top(), 50 * Screen.TwipsPerPixelY());
  form->SetMousePointer(vbHourglass);
  form->SetCaption(u"Другой заголовок");
  EXPECT_EQ(window->pos(), QPoint(40, 50));
  form->SetLeft(3000);
  EXPECT_EQ(window->pos().x(), view.PixelsX(3000));
}

// A non-zero Screen pointer overrides every window's own; 0 hands back.
TEST_F(QtViewTest, ScreenMousePointerOverridesTheWindows) {
  Screen.SetMousePointer(vbHourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen.SetMousePointer(vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Answers a message box when it is up: finds the button with this text.
void AnswerWhenShown(const QString& button_text, QStringList* seen) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      AnswerWhenShown(button_text, seen);
      return;
    }
    for (QAbstractButton* button : box->buttons()) seen->append(button->text());
    seen->append(box->windowTitle());
    seen->append(box->text());
    for (QAbstractButton* button : box->buttons())
      if (button->text() == button_text) button->click();
  });
}

TEST_F(QtViewTest, MessageBoxesAnswerYesNoAndOk) {
  struct Case {
    int16_t style;
    QString click;
    int16_t answer;
    QStringList buttons;
  };
  const Case cases[] = {
      {vbYesNo, QString::fromUtf8("Нет"), vbNo, {QString::fromUtf8("Да"), QString::fromUtf8("Нет")}},
      {vbYesNo, QString::fromUtf8("Да"), vbYes, {QString::fromUtf8("Да"), QString::fromUtf8("Нет")}},
      {vbOKOnly, "OK", vbOK, {"OK"}},
  };
  for (const Case& c : cases) {
    QStringList seen;
    AnswerWhenShown(c.click, &seen);
    EXPECT_EQ(MsgBox(u"Вы действительно хотите выйти?", c.style, u"Подтверждение выхода"), c.answer);
    ASSERT_EQ(seen.size(), c.buttons.size() + 2);
    EXPECT_EQ(seen.mid(0, c.buttons.size()), c.buttons);
    EXPECT_EQ(seen[c.buttons.size()], QString::fromUtf8("Подтверждение выхода"));
    EXPECT_EQ(seen[c.buttons.size() + 1], QString::fromUtf8("Вы действительно хотите выйти?"));
  }
}

// Esc answers a box's Cancel, or its only button; a Yes/No box has neither,
// and Esc leaves it waiting for an answer.
TEST_F(QtViewTest, EscAnswersOnlyABoxThatHasCancel) {
  struct Case {
    int16_t style;
    int16_t escape_answer;  // 0: Esc does nothing, "Нет" is clicked after it
  };
  for (const Case c : {Case{vbYesNo, 0}, Case{vbAbortRetryIgnore, 0}, Case{vbYesNoCancel, vbCancel},
                       Case{vbOKCancel, vbCancel}, Case{vbOKOnly, vbOK}}) {
    SCOPED_TRACE(c.style);
    bool still_open_after_escape = false;
    QTimer::singleShot(0, [&] {
      const std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
          QTimer::singleShot(0, answer);
          return;
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
        QCoreApplication::processEvents();
        still_open_after_escape = box->isVisible();
        if (!still_open_after_escape) return;
        for (QAbstractButton* button : box->buttons())
          if (button->text() == QString::fromUtf8("Нет") || button->text() == QString::fromUtf8("Прервать"))
            button->click();
      };
      answer();
    });
    const int16_t got = MsgBox(u"Вопрос", c.style, u"Заголовок");
    if (c.escape_answer == 0) {
      EXPECT_TRUE(still_open_after_escape);
      EXPECT_TRUE(got == vbNo || got == vbAbort);
    } else {
      EXPECT_FALSE(still_open_after_escape);
      EXPECT_EQ(got, c.escape_answer);
    }
  }
}

TEST_F(QtViewTest, RuntimeErrorInAHandlerShowsTheMessageAndEndsTheLoop) {
  auto form = New<AllKinds>();
  form->cmdGo.Click = [] { throw rt::err::Overflow(); };
  QStringList seen;
  const int status = RunProgram([&] {
    form->Show();
    QTimer::singleShot(0, [&] { qobject_cast<QPushButton*>(view.WidgetOf(form->cmdGo))->click(); });
    AnswerWhenShown("OK", &seen);
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(form->IsLoaded());
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[1], "Dolmet");
  EXPECT_EQ(seen[2], QString::fromUtf8("Ошибка выполнения '6':\n\nПереполнение"));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(QtViewTest, DoEventsReturnsWithEveryShownWindowPainted) {
  auto first = New<AllKinds>();
  first->Show();
  PaintCounter first_paints(*view.WindowOf(*first));
  DoEvents();
  EXPECT_GE(first_paints.paints, 1) << "a window shown before DoEvents";
  // Another window appears; the one already on screen is painted again too.
  auto second = New<AllKinds>();
  second->Show();
  PaintCounter second_paints(*view.WindowOf(*second));
  const int before = first_paints.paints;
  DoEvents();
  EXPECT_GE(second_paints.paints, 1) << "the window shown since";
  EXPECT_GT(first_paints.paints, before) << "the window already on screen";
}

TEST_F(QtViewTest, AWindowsIconFollowsTheFormsPicture) {
  auto form = New<AllKinds>();
  form->Show();
  FormWindow* window = view.WindowOf(*form);
  ASSERT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
  QImage larger(32, 32, QImage::Format_RGB32);
  larger.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(larger.save(&buffer, "PNG"));
  form->SetIcon(Picture::FromBytes(reinterpret_cast<const uint8_t*>(png.constData()), static_cast<size_t>(png.size())));
  EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  form->SetCaption(u"Другой заголовок");  // an unrelated change keeps the icon
  EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  form->SetIcon(Picture());
  EXPECT_TRUE(window->windowIcon().isNull());
}

TEST_F(QtViewTest, DoEventsProcessesPendingEventsOnce) {
  auto form = New<AllKinds>();
  form->Show();
  int ran = 0;
  QTimer::singleShot(0, [&] { ++ran; });
  DoEvents();
  EXPECT_EQ(ran, 1);
  // A close already waiting is handled by DoEvents.
  QCoreApplication::postEvent(view.WindowOf(*form), new QCloseEvent());
  EXPECT_EQ(DoEvents(), 0);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(QtViewTest, EventLoopEndsWhenTheLastWindowIsUnloaded) {
  auto form = New<AllKinds>();
  const int status = RunProgram([&] {
    form->Show();
    QTimer::singleShot(0, [&] { view.WindowOf(*form)->close(); });
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(form->IsLoaded());
}

}  // namespace
}  // namespace forms::qt
