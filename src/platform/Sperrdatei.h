// A lock file held with the system's own lock (flock) for as long as the object lives. The
// system lets go at any end of the process, a kill or a power cut included, so a lock that no
// process holds is nobody's, whatever lies in it, and one that a process holds is its own from
// the first moment: there is no time between making the file and holding it that another
// process could take for a lock left behind.
#pragma once
#include <QByteArray>
#include <QString>

class Sperrdatei {
 public:
  enum class Stand {
    Erhalten,    // held; its contents are this process's
    Gehalten,    // another process holds it
    KeineDatei,  // something other than a file lies at the name (a pipe, a folder, a link)
    OhneSperre,  // the file system takes no lock: only its contents can tell whose it is
    Fehler,      // it cannot be opened or made (fehlerNr says why, when it can)
  };

  // Opens or makes `pfad` and locks it. Obtained, its contents are replaced by `inhalt`.
  Sperrdatei(const QString& pfad, const QByteArray& inhalt);
  // Lets go; an obtained lock is removed first, while its name is still this file.
  ~Sperrdatei();
  Sperrdatei(const Sperrdatei&) = delete;
  Sperrdatei& operator=(const Sperrdatei&) = delete;

  Stand stand() const { return stand_; }
  int fehlerNr() const { return fehlerNr_; }
  // Gehalten and OhneSperre: what lies in it (its first few KiB).
  QByteArray gelesen() const { return gelesen_; }
  // OhneSperre: takes it all the same, once the caller has judged its contents; its contents
  // are replaced. False when that fails.
  bool Uebernehmen();

 private:
  bool schreiben();

  QByteArray name_, inhalt_, gelesen_;
  int fd_ = -1;
  Stand stand_ = Stand::Fehler;
  int fehlerNr_ = 0;
};

// Whether a process of this number runs the program file named `programm` (its file name
// only); one whose program cannot be read (another user's) counts when it lives.
bool ProgrammLaeuft(qint64 pid, const QString& programm);
