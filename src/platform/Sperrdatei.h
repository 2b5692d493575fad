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
#include <optional>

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
  // and whose file it shows it is (besitzerBekannt: it could be looked at). A file this start
  // made is its own, whatever owner it shows; one a holder found and could not replace shows
  // the owner it had.
  QByteArray gelesen() const { return gelesen_; }
  uid_t besitzer() const { return offen_.st_uid; }
  bool besitzerBekannt() const { return besitzerBekannt_; }
  // OhneSperre: takes it all the same, once the caller has judged its contents; its contents
  // are replaced (a file that is not this user's by a fresh one). False when that
  // fails: the state then says why (Gehalten: another start made a fresh one first).
  bool Uebernehmen();

 private:
  bool schreiben();
  bool ersetzen(const struct stat& datei);
  void neueLesen();

  QByteArray name_, inhalt_, gelesen_;
  int fd_ = -1;
  struct stat offen_ {};
  bool fremd_ = false, verknuepft_ = false, besitzerBekannt_ = false;
  bool schreibbar_ = false;  // OhneSperre: another user's, but this one may write it
  Stand stand_ = Stand::Fehler;
  int fehlerNr_ = 0;
};

// Whether a process of this number runs the program file named `programm` (its file name
// only): Verborgen where it lives but its program cannot be read (another user's, or one the
// system hides), which may be the program.
enum class Prozess { Keiner, Programm, Verborgen };
Prozess ProgrammLaeuft(qint64 pid, const QString& programm);
// Whether a live process is this user's, by the user the system shows it run as; nullopt where
// the system does not show whose it is (or there is none).
std::optional<bool> ProzessDiesesBenutzers(qint64 pid);
// Whether a file this user makes in `ordner` shows as this user's: false on a share that shows
// every file as one user's, and where that cannot be told (the folder refuses a file, or its
// file system makes none without a name).
bool NeueDateiZeigtDenBenutzer(const QString& ordner);
