// Real faults of files and disks for the tests: file modes that bind root as well, a small
// full disk, and a lock held by a second program.
#pragma once
#include <QProcess>
#include <QString>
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
