// Real faults of files and disks for the tests: file modes that bind root as well, a small
// full disk, a lock held by a second program, a damaged page, and a process killed (or a
// system call failed) at a chosen call.
#pragma once
#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// While it lives, root is bound by file modes like any user (for the calling thread only:
// the capabilities that bypass them leave its effective set). Without root it does nothing.
class DateirechteWirksam {
 public:
  DateirechteWirksam();
  ~DateirechteWirksam();
  DateirechteWirksam(const DateirechteWirksam&) = delete;
  DateirechteWirksam& operator=(const DateirechteWirksam&) = delete;

 private:
  bool geaendert_ = false;
  uint32_t alt_[2] = {0, 0};
};

// A tmpfs of `kib` KiB on `ordner` while it lives, in a mount namespace of the calling
// thread, so that nothing of it shows outside this test program. Only root may mount.
class KleinerDatentraeger {
 public:
  KleinerDatentraeger(const QString& ordner, int kib);
  ~KleinerDatentraeger();
  KleinerDatentraeger(const KleinerDatentraeger&) = delete;
  KleinerDatentraeger& operator=(const KleinerDatentraeger&) = delete;
  bool eingehaengt() const { return eingehaengt_; }

 private:
  QString ordner_;
  bool eingehaengt_ = false;
};
// A share that shows every file as one user's while the user may write everything (a Windows
// or NAS share mounted with uid= and file_mode=0777, sshfs without idmap, a FAT stick, NFS with
// all_squash): bindfs shows `unterlage` at `ordner` with every file `besitzer`'s (user and
// group), with mode `modus` where that is not 0, to every user, while the object lives; in a
// mount namespace of the calling thread, as KleinerDatentraeger. Only root may mount.
bool BindfsVorhanden();
class FreigabeEinesBesitzers {
 public:
  FreigabeEinesBesitzers(const QString& unterlage, const QString& ordner, uid_t besitzer,
                         mode_t modus = 0);
  ~FreigabeEinesBesitzers();
  FreigabeEinesBesitzers(const FreigabeEinesBesitzers&) = delete;
  FreigabeEinesBesitzers& operator=(const FreigabeEinesBesitzers&) = delete;
  bool eingehaengt() const { return eingehaengt_; }

 private:
  QString ordner_;
  QProcess bindfs_;
  bool eingehaengt_ = false;
};

// Fills the disk of `ordner` with one file until no byte is left; returns its path.
QString DatentraegerFuellen(const QString& ordner);

// A second program (the sqlite3 shell) holds an exclusive lock on a database file until
// the object goes. Falls back to a second connection of this process without sqlite3.
class FremdeSperre {
 public:
  explicit FremdeSperre(const QString& datei);
  ~FremdeSperre();
  bool haelt() const { return haelt_; }

 private:
  std::unique_ptr<QProcess> prozess_;
  QString verbindung_;
  bool haelt_ = false;
};

// An open connection of the program (by its name, "cnKep") meets another program's lock:
// while the object lives, the file is locked as FremdeSperre locks it and the connection,
// reopened behind the lock, fails every statement at once. An open connection keeps others
// from locking its file, so it is closed for the moment the lock is taken.
class GesperrteVerbindung {
 public:
  explicit GesperrteVerbindung(const QString& verbindung);
  ~GesperrteVerbindung();
  bool haelt() const { return sperre_ && sperre_->haelt(); }

 private:
  QString verbindung_, optionen_;
  std::unique_ptr<FremdeSperre> sperre_;
};

// Damages the root page of a table's b-tree in a closed database file: the header, the
// application id and the list of tables stay intact, only a check that reads the pages
// (quick_check) finds it. False when the file has no such page.
bool SeiteBeschaedigen(const QString& datei, const QString& tabelle);

// A program run under strace with a fault injected into its system calls (strace's
// "-e inject=…" and filters among `strace`): a real kill at a chosen call, or a real error
// of it, while the rest of the program runs as it would. It stops only at the calls strace
// tampers with (or traces, where `strace` names them), so that a busy machine slows a run
// hardly more than the program itself.
struct GestoerterLauf {
  bool gestartet = false;   // strace could run the program, and it ended in time
  bool abgelaufen = false;  // it was still running when its time was up, and was killed
  bool getoetet = false;   // ended by a signal
  int code = -1;           // the exit code of a program that ended by itself
  QString ausgabe;         // its standard output
};
bool StraceVorhanden();  // installed and allowed to trace
// Without anything for strace the program runs as it is, so that one that never ends can be
// killed when `frist` (ms, widened by the build's time factor) is up: a start that waits for
// good fails its test.
GestoerterLauf GestoertAusfuehren(const QString& programm, const QStringList& strace,
                                  const QStringList& argumente = {}, int frist = 120000);
// The messages of a run whose program writes each as a line "Meldung: <text>", its line ends
// as "\n" (the restore's and the update's test programs do), in their order.
QStringList MeldungenDesLaufs(const GestoerterLauf& lauf);

// strace attached to this very process holds every rename of the file `pfad` (strace matches
// a rename by its source) for `ms`, as a slow disk would, while the object lives: the thread
// that renames stays in the call meanwhile.
class UmbenennenAufgehalten {
 public:
  UmbenennenAufgehalten(const QString& pfad, int ms);
  ~UmbenennenAufgehalten();
  UmbenennenAufgehalten(const UmbenennenAufgehalten&) = delete;
  UmbenennenAufgehalten& operator=(const UmbenennenAufgehalten&) = delete;
  bool angehaengt() const { return angehaengt_; }

 private:
  QProcess p_;
  bool angehaengt_ = false;
};

// strace attached to the running process `pid` holds its renames of the file `pfad` (named by
// its absolute path, as strace matches it) until Loslassen(), whatever the time: the thread
// that renames stays in the call until the test has done what must come before it. Attached
// to a running process, strace stops it at every system call, not only at the renames (the
// kernel's filter needs a process that strace starts), so it is attached just before the step
// to hold.
class UmbenennenFestgehalten {
 public:
  UmbenennenFestgehalten(qint64 pid, const QString& pfad);
  ~UmbenennenFestgehalten();  // lets go
  UmbenennenFestgehalten(const UmbenennenFestgehalten&) = delete;
  UmbenennenFestgehalten& operator=(const UmbenennenFestgehalten&) = delete;
  bool angehaengt() const { return angehaengt_; }
  // Whether a thread of the process waits in the rename now, the file not yet renamed.
  bool Gehalten() const;
  // Waits until one does; false when none did within `ms` (or the process ended).
  bool Abwarten(int ms = 20000) const;
  // strace lets go of the process and ends: the held rename is made.
  void Loslassen();

 private:
  qint64 pid_;
  QString pfad_;
  QProcess p_;
  bool angehaengt_ = false;
};
