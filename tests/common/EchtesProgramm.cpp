#include "EchtesProgramm.h"

#include <signal.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStyleHints>
#include <QTest>

#include "EchteEingabe.h"

namespace {
// What the X tool answers; empty when it failed.
QString fragen(const QString& werkzeug, const QStringList& argumente) {
  QProcess p;
  p.start(werkzeug, argumente);
  if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The window manager keeps a transient window (a dialog, a message box) over its owner.
bool istDialog(const QString& fenster) {
  return fragen("xprop", {"-id", fenster, "WM_TRANSIENT_FOR"}).contains("window id");
}
}  // namespace

EchtesProgramm::~EchtesProgramm() {
  if (p_.state() != QProcess::NotRunning) Toeten();
}

bool EchtesProgramm::Starten() {
  log_.clear();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_LOGGING_RULES", "kep.start.info=true\nkep.meldung.info=true");
  env.insert("QT_QPA_PLATFORM", "xcb");
  p_.setProcessEnvironment(env);
  p_.setProcessChannelMode(QProcess::MergedChannels);
  p_.start(programm_, {});
  return p_.waitForStarted(10000);
}

QString EchtesProgramm::Log() {
  log_ += QString::fromUtf8(p_.readAll());
  return log_;
}

QString EchtesProgramm::AktivesFenster(const QRegularExpression& titel, bool dialog,
                                       const QStringList& ausser, int ms) {
  const QString pid = QString::number(p_.processId());
  QString gefunden;
  EchteEingabe::WartenBis(
      [&] {
        Log();
        const QString w = fragen("xdotool", {"getactivewindow"});
        if (w.isEmpty() || ausser.contains(w) || fragen("xdotool", {"getwindowpid", w}) != pid ||
            !titel.match(Titel(w)).hasMatch() || istDialog(w) != dialog)
          return false;
        gefunden = w;
        return true;
      },
      ms);
  return gefunden;
}

bool EchtesProgramm::Verschwunden(const QString& fenster, int ms) {
  const QString pid = QString::number(p_.processId());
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

bool EchtesProgramm::Klicken(const QString& fenster, QPoint punkt, int anzahl) {
  return EchteEingabe::Xdotool({"mousemove", "--window", fenster, QString::number(punkt.x()),
                                QString::number(punkt.y()), "click", "--repeat",
                                QString::number(anzahl), "--delay", "60", "1"});
}

QString EchtesProgramm::RuhigerTitel(const QString& fenster, int ruheMs, int ms) {
  QElapsedTimer uhr, ruhe;
  uhr.start();
  ruhe.start();
  QString titel = Titel(fenster);
  while (uhr.elapsed() < ms) {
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
  while (uhr.elapsed() < ms) {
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
  p_.waitForFinished(5000);
  Log();
}

int EchtesProgramm::Beenden() {
  if (p_.state() == QProcess::NotRunning) return -1;
  ::kill(static_cast<pid_t>(p_.processId()), SIGTERM);
  const bool beendet = p_.waitForFinished(20000);
  Log();
  if (!beendet) {
    Toeten();
    return -1;
  }
  return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
}
