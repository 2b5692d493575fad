// A lock file held with the system's own lock (flock) for as long as the object lives. The
// system lets go at any end of the process, a kill or a power cut included, so a lock that no
// process holds is nobody's, whatever lies in it, and one that a process holds is its own from
// the first moment: there is no time between making the file and holding it that another
// process could take for a lock left behind. That holds also for a file this process may not
// write (write-protected, another user's): whether a process holds it decides, and one nobody
// holds is replaced by a fresh file of this user's. Its holder owns it, and every user who may
// enter the folder may read it, so that a start of any user can judge it; one that cannot be
// read at all is never taken for free.
#pragma once
#include <sys/stat.h>

#include <QByteArray>
#include <QString>

class Sperrdatei {
 public:
  enum class Stand {
    Erhalten,    // held; its contents are this process's
    Gehalten,    // another process holds it
    KeineDatei,  // something other than a file lies at the name (a pipe, a folder, a link)
    OhneSperre,  // the file system takes no lock: only its contents can tell whose it is
    Fremd,       // nobody holds it, but it is not this user's to write, and it cannot be
                 // replaced by a fresh one (fehlerNr says why)
    Unlesbar,    // this user may not even read it: whether a process holds it cannot be told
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
  // Fremd: the file has further names (a hard link), so that writing it would change another
  // file; else it is write-protected or another user's.
  bool verknuepft() const { return verknuepft_; }
  // Gehalten and OhneSperre: what lies in it (its first few KiB; empty when it cannot be read),
  // and whose file it is.
  QByteArray gelesen() const { return gelesen_; }
  uid_t besitzer() const { return offen_.st_uid; }
  // OhneSperre: takes it all the same, once the caller has judged its contents; its contents
  // are replaced (a file that is not this user's by a fresh one). False when that
  // fails: the state then says why (Gehalten: another start made a fresh one first).
  bool Uebernehmen();

 private:
  bool schreiben();
  bool ersetzen(const struct stat& datei);

  QByteArray name_, inhalt_, gelesen_;
  int fd_ = -1;
  struct stat offen_ {};
  bool fremd_ = false, verknuepft_ = false;
  bool schreibbar_ = false;  // OhneSperre: another user's, but this one may write it
  Stand stand_ = Stand::Fehler;
  int fehlerNr_ = 0;
};

// Whether a process of this number runs the program file named `programm` (its file name
// only); one whose program cannot be read (another user's) counts when it lives.
bool ProgrammLaeuft(qint64 pid, const QString& programm);
