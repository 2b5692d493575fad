#include "EchtesProgramm.h"

#include <signal.h>

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>

#include "EchteEingabe.h"
#include "TestUmgebung.h"

namespace {
// What the X tool answers; empty when it failed.
QString fragen(const QString& werkzeug, const QStringList& argumente) {
  QProcess p;
  p.start(werkzeug, argumente);
  if (!p.waitForFinished(MitZeitfaktor(5000)) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The frame the window manager draws around the window's inside.
QMargins rahmen(const QString& fenster) {
  const QStringList r = fragen("xprop", {"-id", fenster, "_NET_FRAME_EXTENTS"})
                            .section('=', 1)
                            .split(',', Qt::SkipEmptyParts);
  return {r.value(0).trimmed().toInt(), r.value(2).trimmed().toInt(), r.value(1).trimmed().toInt(),
          r.value(3).trimmed().toInt()};
}

// The window manager keeps a transient window (a dialog, a message box) over its owner.
bool istDialog(const QString& fenster) {
  return fragen("xprop", {"-id", fenster, "WM_TRANSIENT_FOR"}).contains("window id");
}
}  // namespace

void EndsignaleVorgeben(QProcess& p, bool nohup) {
  // between fork and exec: only async-signal-safe calls
  p.setChildProcessModifier([nohup] {
    sigset_t signale;
    sigemptyset(&signale);
    for (const int nr : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
      ::signal(nr, SIG_DFL);
      sigaddset(&signale, nr);
    }
    sigprocmask(SIG_UNBLOCK, &signale, nullptr);
    if (nohup) ::signal(SIGHUP, SIG_IGN);
  });
}

bool ProzessEndeAbwarten(QProcess& p, int ms) {
  return p.state() == QProcess::NotRunning || p.waitForFinished(MitZeitfaktor(ms));
}

EchtesProgramm::~EchtesProgramm() {
  if (p_.state() != QProcess::NotRunning) Toeten();
}

bool EchtesProgramm::Starten(const QStringList& strace, const QString& server) {
  log_.clear();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_LOGGING_RULES", "kep.start.info=true\nkep.meldung.info=true");
  env.insert("QT_QPA_PLATFORM", "xcb");
  if (!server.isEmpty()) env.insert("KEP_SERVER", server);
  strace_ = !strace.isEmpty();
  p_.setProcessEnvironment(env);
  p_.setProcessChannelMode(QProcess::MergedChannels);
  EndsignaleVorgeben(p_, nohup_);
  if (strace.isEmpty())
    p_.start(programm_, {});
  else
    p_.start(QStandardPaths::findExecutable("strace"), strace + QStringList{"--", programm_});
  return p_.waitForStarted(MitZeitfaktor(10000));
}

qint64 ProgrammUnterStrace(qint64 stracePid) {
  if (stracePid <= 0) return stracePid;
  // the process whose parent is strace: field 4 of its stat line, after the name in brackets
  for (const QString& n : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat("/proc/" + n + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QString zeile = QString::fromLatin1(stat.readAll());
    const QStringList felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    if (felder.value(1).toLongLong() == stracePid) return n.toLongLong();
  }
  return stracePid;
}

qint64 EchtesProgramm::Pid() const {
  return strace_ ? ProgrammUnterStrace(p_.processId()) : p_.processId();
}

QString EchtesProgramm::Log() {
  log_ += QString::fromUtf8(p_.readAll());
  return log_;
}

bool EchtesProgramm::LogAbwarten(const QString& text, int ms) {
  QElapsedTimer uhr;
  uhr.start();
  while (!Log().contains(text)) {
    if (!Laeuft() || uhr.elapsed() >= MitZeitfaktor(ms)) return Log().contains(text);
    p_.waitForReadyRead(100);
  }
  return true;
}

QString EchtesProgramm::AktivesFenster(const QRegularExpression& titel, bool dialog,
                                       const QStringList& ausser, int ms) {
  QString gefunden;
  EchteEingabe::WartenBis(
      [&] {
        Log();
        const QString w = fragen("xdotool", {"getactivewindow"});
        // asked each time: strace starts the program a moment after itself
        if (w.isEmpty() || ausser.contains(w) ||
            fragen("xdotool", {"getwindowpid", w}) != QString::number(Pid()) ||
            !titel.match(Titel(w)).hasMatch() || istDialog(w) != dialog)
          return false;
        gefunden = w;
        return true;
      },
      ms);
  return gefunden;
}

bool EchtesProgramm::Verschwunden(const QString& fenster, int ms) {
  const QString pid = QString::number(Pid());
  return EchteEingabe::WartenBis(
      [&] {
        Log();
        // xdotool ends with an error when no window is shown at all
        const QString gezeigt =
            fragen("xdotool", {"search", "--all", "--onlyvisible", "--pid", pid, "--name", "."});
        return !gezeigt.split('\n').contains(fenster);
      },
      ms);
}

QString EchtesProgramm::Titel(const QString& fenster) {
  return fragen("xdotool", {"getwindowname", fenster});
}

QSize EchtesProgramm::Groesse(const QString& fenster) {
  QSize s;
  for (const QString& zeile :
       fragen("xdotool", {"getwindowgeometry", "--shell", fenster}).split('\n')) {
    if (zeile.startsWith("WIDTH=")) s.setWidth(zeile.mid(6).toInt());
    if (zeile.startsWith("HEIGHT=")) s.setHeight(zeile.mid(7).toInt());
  }
  return s;
}

QSize EchtesProgramm::Aussengroesse(const QString& fenster) {
  return Groesse(fenster).grownBy(rahmen(fenster));
}

bool EchtesProgramm::Klicken(const QString& fenster, QPoint punkt, int anzahl) {
  return EchteEingabe::Xdotool({"mousemove", "--window", fenster, QString::number(punkt.x()),
                                QString::number(punkt.y()), "click", "--repeat",
                                QString::number(anzahl), "--delay", "60", "1"});
}

bool EchtesProgramm::SchliessknopfKlicken(const QString& fenster) {
  // xdotool counts the frame twice in a window's place: the window's inside from xwininfo,
  // the frame from the window manager's own note of it
  const QString info = fragen("xwininfo", {"-id", fenster});
  auto wert = [&](const char* name) {
    const auto m = QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(name)).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  };
  const QRect innen(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"),
                    wert("Height"));
  const QMargins rand = rahmen(fenster);
  const int rechts = rand.right(), oben = rand.top();
  const QPoint k(innen.right() + rechts - oben / 2, innen.top() - oben / 2);
  // xdotool waits for a move that never comes when the pointer is there already
  QStringList bewegen{"mousemove", QString::number(k.x()), QString::number(k.y())};
  if (QCursor::pos() != k) bewegen.insert(1, "--sync");
  // once the manager is through, its close request is on the way to the program
  return EchteEingabe::Xdotool(bewegen + QStringList{"click", "1"}, 0) &&
         EchteEingabe::FenstermanagerAbgleichen();
}

QString EchtesProgramm::RuhigerTitel(const QString& fenster, int ruheMs, int ms) {
  QElapsedTimer uhr, ruhe;
  uhr.start();
  ruhe.start();
  QString titel = Titel(fenster);
  while (uhr.elapsed() < MitZeitfaktor(ms)) {
    QTest::qWait(50);
    Log();
    const QString jetzt = Titel(fenster);
    if (jetzt != titel) {
      titel = jetzt;
      ruhe.restart();
    } else if (ruhe.elapsed() >= ruheMs) {
      return titel;
    }
  }
  return {};
}

QString EchtesProgramm::SeiteAbwarten(const QRegularExpression& seitentitel, int ms) {
  const QString haupt = AktivesFenster(QRegularExpression("Beetrat"), false, {}, ms);
  if (haupt.isEmpty()) return {};
  // The title changes a few times while the start lays out the window and the intro; once it
  // rests, the start is done and a double-click reaches the intro (else the intro's timer
  // moves on by itself).
  if (!seitentitel.match(RuhigerTitel(haupt, 1000, ms)).hasMatch()) {
    const QSize g = Groesse(haupt);
    Klicken(haupt, QPoint(g.width() / 2, g.height() / 2), 2);
  }
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < MitZeitfaktor(ms)) {
    if (seitentitel.match(RuhigerTitel(haupt, 500, ms)).hasMatch()) {
      // the next click is one of its own, not the third of the double-click
      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
      return haupt;
    }
  }
  return {};
}

void EchtesProgramm::Toeten() {
  if (p_.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(p_.processId()), SIGKILL);
  p_.waitForFinished(MitZeitfaktor(5000));
  Log();
}

int EchtesProgramm::Beenden() {
  if (p_.state() == QProcess::NotRunning) return -1;
  ::kill(static_cast<pid_t>(p_.processId()), SIGTERM);
  const bool beendet = ProzessEndeAbwarten(p_, 60000);
  Log();
  if (!beendet) {
    Toeten();
    return -1;
  }
  return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
}

int EchtesProgramm::EndeAbwarten(int ms) {
  const bool beendet = ProzessEndeAbwarten(p_, ms);
  Log();
  if (!beendet) {
    Toeten();
    return -1;
  }
  return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
}
