#include "EchteEingabe.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace EchteEingabe {

bool Verfuegbar() { return Grund().isEmpty(); }

QString Grund() {
  if (QGuiApplication::platformName() != "xcb")
    return "braucht einen echten X-Server mit Fenstermanager (tests/common/x11-sitzung)";
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) return "xdotool fehlt (scripts/setup)";
  return {};
}

bool Xdotool(const QStringList& argumente, int ruheMs) {
  QProcess p;
  p.start("xdotool", argumente);
  // xdotool talks to the X server only; the events reach us once we handle them below
  const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!ok) qWarning("xdotool %s: %s", qPrintable(argumente.join(' ')), p.readAllStandardError().constData());
  QTest::qWait(ruheMs);
  return ok;
}

bool Taste(const QString& taste, int ruheMs) { return Xdotool({"key", "--clearmodifiers", taste}, ruheMs); }

bool Tippen(const QString& text, int ruheMs) {
  return Xdotool({"type", "--clearmodifiers", "--delay", "20", text}, ruheMs);
}

bool Klick(QWidget* w, QPoint punkt, int knopf, int anzahl, int ruheMs) {
  if (!w) return false;
  if (punkt == QPoint(-1, -1)) punkt = w->rect().center();
  const QPoint g = w->mapToGlobal(punkt);
  // xdotool waits for a move that never comes when the pointer is there already
  QStringList bewegen{"mousemove", QString::number(g.x()), QString::number(g.y())};
  if (QCursor::pos() != g) bewegen.insert(1, "--sync");
  return Xdotool(bewegen + QStringList{"click", "--repeat", QString::number(anzahl), "--delay", "60",
                                       QString::number(knopf)},
                 ruheMs);
}

bool Aktivieren(QWidget* fenster) {
  if (!fenster) return false;
  QWidget* oben = fenster->window();
  if (!Xdotool({"windowactivate", "--sync", QString::number(oben->winId())}, 50)) return false;
  return WartenBis([oben] { return oben->isActiveWindow(); }, 3000);
}

bool SchliessenAnfordern(QWidget* fenster, int ruheMs) {
  if (!Aktivieren(fenster)) return false;
  return Taste("alt+F4", ruheMs);
}

QPoint Schliessknopf(const QWidget* fenster) {
  const QWidget* oben = fenster->window();
  const QRect rahmen = oben->frameGeometry();
  // openbox: a square button as high as the title bar, the last one on the right
  const int titel = oben->geometry().top() - rahmen.top();
  return QPoint(rahmen.right() - titel / 2, rahmen.top() + titel / 2);
}

bool SchliessknopfKlicken(const QWidget* fenster, int ruheMs) {
  if (!fenster) return false;
  const QPoint p = Schliessknopf(fenster);
  QStringList bewegen = {"mousemove", QString::number(p.x()), QString::number(p.y())};
  if (QCursor::pos() != p) bewegen.insert(1, "--sync");
  return Xdotool(bewegen + QStringList{"click", "1"}, ruheMs);
}

bool WartenBis(const std::function<bool()>& bedingung, int ms) {
  return QTest::qWaitFor(bedingung, ms);
}

}  // namespace EchteEingabe
