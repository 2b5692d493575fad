// The real program in a process of its own on the test's X display (tests/common/x11-sitzung),
// with this test's program and settings folders: its windows found through the window manager
// by their titles, real keys and clicks (EchteEingabe::Taste and Klicken below), and a real
// kill, after which no shutdown runs. Every `ms` below is a deadline for what must come and
// widens by the build's time factor (MitZeitfaktor); a time to rest (`ruheMs`) does not.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

// Whether the process has ended within `ms`: also when it ended before the call, while the
// test handled events (QProcess::waitForFinished says false then).
bool ProzessEndeAbwarten(QProcess& p, int ms);
// Starts the process with the signals that end the program at their defaults, as from a
// user's terminal, whatever this test was started with (a runner may ignore or block some,
// and a child inherits that); with `nohup`, SIGHUP ignored, as the nohup command starts it.
void EndsignaleVorgeben(QProcess& p, bool nohup = false);
// The program that strace (process `stracePid`) runs: its child; `stracePid` while it has none.
qint64 ProgrammUnterStrace(qint64 stracePid);

class EchtesProgramm {
 public:
  explicit EchtesProgramm(const QString& programm) : programm_(programm) {}
  ~EchtesProgramm();  // one still running is killed
  EchtesProgramm(const EchtesProgramm&) = delete;
  EchtesProgramm& operator=(const EchtesProgramm&) = delete;

  // Starts it, its start and its messages written to the log (kep.start, kep.meldung); with
  // `strace`, under strace with these options; with `server`, KEP_SERVER set to it.
  // Its end signals at their defaults (EndsignaleVorgeben), SIGHUP ignored after MitNohup.
  bool Starten(const QStringList& strace = {}, const QString& server = {});
  void MitNohup(bool ja) { nohup_ = ja; }
  bool Laeuft() const { return p_.state() != QProcess::NotRunning; }
  // What it has written so far: what the pipe has handed over by now, so a line the program
  // wrote a moment ago may still be missing. A line that must come is waited for with
  // LogAbwarten; that a line is missing shows only once the program has ended.
  QString Log();
  // Waits until its log holds `text` (or it ended); whether it does.
  bool LogAbwarten(const QString& text, int ms = 20000);

  // Waits until a window of the program whose title matches holds the keyboard: a dialog (a
  // window kept over another one, as message boxes and the program's dialogs are) or a main
  // window. Its id, or empty when none did within `ms`; the windows in `ausser` do not count.
  QString AktivesFenster(const QRegularExpression& titel, bool dialog,
                         const QStringList& ausser = {}, int ms = 20000);
  // Waits until the window is no longer shown.
  bool Verschwunden(const QString& fenster, int ms = 5000);
  QString Titel(const QString& fenster);
  QSize Groesse(const QString& fenster);  // of its inside, without the frame
  // With the frame the window manager draws, as the program stores the window's size.
  QSize Aussengroesse(const QString& fenster);
  // A real click (or double-click) at a point of the window's inside.
  bool Klicken(const QString& fenster, QPoint punkt, int anzahl = 1);
  // A real click on the close box the window manager draws at the right end of the title bar.
  bool SchliessknopfKlicken(const QString& fenster);

  // The window's title once it has not changed for `ruheMs`; empty when it did not rest
  // within `ms`.
  QString RuhigerTitel(const QString& fenster, int ruheMs, int ms = 20000);
  // The main window past the intro page (double-clicked away, as the user may), once its
  // title names the page shown. Its id, or empty.
  QString SeiteAbwarten(const QRegularExpression& seitentitel, int ms = 20000);

  void Toeten();  // SIGKILL
  // The orderly end, as on logging out (SIGTERM): its exit code, or -1 when it did not end.
  int Beenden();
  // The end that something else asked for: its exit code once it ended by itself within
  // `ms`, or -1 when it crashed or was still running (it is killed then).
  int EndeAbwarten(int ms);
  // The program's own process (under strace, strace's child).
  qint64 Pid() const;

 private:
  QString programm_;
  QProcess p_;
  bool strace_ = false;
  bool nohup_ = false;
  QString log_;
};
