// The program folder: data, backups, glossary pictures, help and pictures.
#pragma once
#include <QDateTime>
#include <QString>
#include <memory>

// $KEP_HOME, else the user's data folder "Kep-Beetrat".
QString ProgrammOrdner();
// A path below the program folder, e.g. ProgrammPfad("Daten/Kep.VEK").
QString ProgrammPfad(const QString& relativ);

// Creates the folders and copies the shipped files that are missing; never overwrites a
// file the user has. Removes what a killed run left under the program's own temporary names
// (a shipped file half copied, a document half written), never a file of the user's named
// like one. False with a reason when the folder cannot be made.
bool ProgrammOrdnerAnlegen(QString* fehler = nullptr);
// True when this run is a first start: it made the data folder, or it finishes a first start
// that a kill or a power cut ended before its user database was made.
bool ErsterStart();
// Lies in the program folder from before a first start makes the data folder until its user
// database is made: what is missing then was never the user's. Hidden, with the program's mark.
inline const QString kErsterStartOffen = QStringLiteral(".~kep-erster-start");
// The user database is made and open: from now on a missing one is a loss the user must hear of.
void ErsterStartAbschliessen();

// A document written for printing: Daten/tmpDokument_<ddMMyyyyHHmmss>.pdf.
QString DokumentPfad(const QDateTime& zeit);
// The shutdown removes exactly such names (also half written), never a file of the user's
// that begins the same.
void DokumenteEntfernen();

// Refuses a second running program on the same folder: kep.lock, held with the system's lock
// for the whole run (platform/Sperrdatei). A lock that no process holds is no running program,
// whatever lies in it and whoever may write it; one that a process holds is one, from its first
// moment.
class ProgrammSperre {
 public:
  ProgrammSperre();
  ~ProgrammSperre();  // lets go, and removes the lock
  bool erhalten() const;
  // Not obtained since a program runs with this folder, here or on the computer the lock
  // names (a folder shared over the network), or may run there where the folder's file system
  // cannot tell: what the start says, in German. Empty otherwise.
  QString belegt() const;
  // Not obtained although no other program holds it: why the folder cannot take the lock
  // (it cannot be made, the folder is write-protected, the disk is full, something other than a
  // file lies at its name, a lock the user may not write cannot be replaced), as a sentence in
  // German that says what to do. Empty otherwise.
  QString fehler() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
