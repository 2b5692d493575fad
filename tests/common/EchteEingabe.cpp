#include "EchteEingabe.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <utility>

#include "TestUmgebung.h"

namespace EchteEingabe {
namespace {
// The X server hands this process its events in the order it made them. Once xdotool has
// ended, its keys and clicks are made; a change of the root window's name, asked for after
// that, comes back to us behind every event they made. Waiting for it is waiting for the
// input itself, however slow a loaded machine is, instead of for a time that is usually
// enough.
class Marken : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
    if (art != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(nachricht);
    if (p->window == wurzel && p->atom == XCB_ATOM_WM_NAME) ++gesehen;
    return false;
  }
  quint32 wurzel = 0;
  quint64 gesehen = 0;
  quint64 gesandt = 0;
};
Marken* marken = nullptr;

quint32 wurzelfenster() {
  QProcess p;
  p.start("xwininfo", {"-root"});
  if (!p.waitForFinished(MitZeitfaktor(5000))) return 0;
  const auto m = QRegularExpression("Window id: (0x[0-9a-fA-F]+)").match(QString::fromLatin1(p.readAll()));
  return m.hasMatch() ? m.captured(1).toUInt(nullptr, 16) : 0;
}

// Waits until this process has handled every event the server made before now.
void abgleichen() {
  if (!marken || QGuiApplication::platformName() != "xcb") return;
  if (!marken->wurzel) marken->wurzel = wurzelfenster();
  if (!marken->wurzel) return;
  const quint64 marke = ++marken->gesandt;
  QProcess p;
  p.start("xdotool", {"set_window", "--name", QString("kep-abgleich-%1").arg(marke),
                      QString::number(marken->wurzel)});
  if (!p.waitForFinished(MitZeitfaktor(10000)) || p.exitCode() != 0) return;
  if (!QTest::qWaitFor([marke] { return marken->gesehen >= marke; }, MitZeitfaktor(20000)))
    qWarning("Die Marke %llu kam nicht zurück", marke);
  // what the events were turned into (keys, clicks) is delivered on the loop's next turns
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
// xdotool's answer, trimmed; empty when it failed.
QString xdotoolFragen(const QStringList& argumente) {
  QProcess p;
  p.start("xdotool", argumente);
  if (!p.waitForFinished(MitZeitfaktor(10000)) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0)
    return {};
  return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}
}  // namespace

bool FenstermanagerAbgleichen() {
  // The manager sets the number of desktops on the root window when asked; asking for a
  // second one and going back to one leaves the desktop as it was.
  for (const char* anzahl : {"2", "1"}) {
    xdotoolFragen({"set_num_desktops", anzahl});
    QElapsedTimer uhr;
    uhr.start();
    while (xdotoolFragen({"get_num_desktops"}) != anzahl) {
      if (uhr.elapsed() > MitZeitfaktor(20000)) return false;
      QThread::msleep(10);
    }
  }
  return true;
}

Abgleich::Abgleich() {
  marken = new Marken;
  QCoreApplication::instance()->installNativeEventFilter(marken);
}

Abgleich::~Abgleich() {
  QCoreApplication::instance()->removeNativeEventFilter(marken);
  delete std::exchange(marken, nullptr);
}

bool Verfuegbar() { return Grund().isEmpty(); }

QString Grund() {
  if (QGuiApplication::platformName() != "xcb")
    return "braucht einen echten X-Server mit Fenstermanager (tests/common/x11-sitzung)";
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) return "xdotool fehlt (scripts/setup)";
  return {};
}

namespace {
// xdotool talks to the X server only; the events reach us once we handle them. With
// `fenstermanager`, the input is one the window manager turns into a request of its own.
bool eingeben(const QStringList& argumente, int ruheMs, bool fenstermanager) {
  QProcess p;
  p.start("xdotool", argumente);
  bool ok = p.waitForFinished(MitZeitfaktor(10000)) && p.exitStatus() == QProcess::NormalExit &&
            p.exitCode() == 0;
  if (!ok) qWarning("xdotool %s: %s", qPrintable(argumente.join(' ')), p.readAllStandardError().constData());
  if (fenstermanager) ok = FenstermanagerAbgleichen() && ok;
  abgleichen();
  QTest::qWait(ruheMs);
  return ok;
}
}  // namespace

bool Xdotool(const QStringList& argumente, int ruheMs) {
  // Alt+F4 is the manager's (tests/common/x11-sitzung binds it to its close request)
  return eingeben(argumente, ruheMs, argumente.contains("alt+F4", Qt::CaseInsensitive));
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
  return eingeben(bewegen + QStringList{"click", "1"}, ruheMs, true);
}

bool WartenBis(const std::function<bool()>& bedingung, int ms) {
  return QTest::qWaitFor(bedingung, MitZeitfaktor(ms));
}

}  // namespace EchteEingabe
