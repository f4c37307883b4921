// The yardstick for the program's first window: a Qt Widgets program that shows one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Мастер оформления пояснительной записки"));
  label.show();
  return application.exec();
}
