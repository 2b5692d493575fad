// File steps that must survive a killed process or a power cut: copies that are on the disk
// before anything relies on them, and renames that replace their target in one step.
#pragma once
#include <QByteArray>
#include <QString>

// Copies `von` to `nach` (replaced when it exists) and syncs the copy to the disk. On failure
// nothing is left at `nach` and `fehler` says why, in German.
bool DateiKopieren(const QString& von, const QString& nach, QString* fehler = nullptr);
// Writes `daten` in place as the file `pfad` (replaced when it exists) and syncs it to the
// disk, for a caller that names its draft itself. On failure nothing is left at `pfad` and
// `fehler` says why, in German.
bool DateiAnOrtSchreiben(const QString& pfad, const QByteArray& daten, QString* fehler = nullptr);
// The name a file has while it is being written: the file's own name and the program's mark,
// which no person chooses. What a killed run leaves under such a name is removed later.
inline const QString kKopieAnhang = QStringLiteral(".~kep-kopie");
// Writes `daten` as `ziel` + kKopieAnhang, syncs it and then gives it the name `ziel` in one
// step (an existing `ziel` is replaced). On failure nothing new is left and `fehler` says why.
bool DateiSchreiben(const QString& ziel, const QByteArray& daten, QString* fehler = nullptr);
// Moves `von` to `nach` in one step; an existing `nach` is replaced.
bool Umbenennen(const QString& von, const QString& nach, QString* fehler = nullptr);
// A regular file under this very name: no link (also none to a file), folder, pipe or device.
// A file step that renames, reads or removes a name of its own asks this first: a link would
// make it act on another file, and a pipe would hold a reader until someone writes to it.
bool IstDatei(const QString& pfad);
// Nothing under this name (not even a link), or a regular file: where a lock of the program's
// own may lie.
bool NichtsOderDatei(const QString& pfad);
// A regular file under this name or at the end of the link under it: what a name the user
// may arrange (a database, a backup) leads to. A pipe or a device is none.
bool FuehrtZuDatei(const QString& pfad);
// Removes a file; one that is not there counts as removed.
bool DateiEntfernen(const QString& pfad, QString* fehler = nullptr);
// A lock file of Qt's (QLockFile, which the settings store takes, and its helper ".rmlock")
// that a process killed between making it and writing its number into it left empty: no lock
// can tell whose it is, so every later lock would wait for it (for good, or until it is 30 s
// old). It is removed when it is empty, a second old (a live process fills it at once; a
// younger one is waited for, two seconds at most) and held by nobody. True when it was removed.
bool LeereSperreEntfernen(const QString& sperre);
// Syncs a file's contents, or a folder's entries (names made, renamed or removed), to the disk.
bool DateiSichern(const QString& pfad, QString* fehler = nullptr);
bool OrdnerSichern(const QString& ordner, QString* fehler = nullptr);

// Why a file step failed, in German, from the system's error number (never empty).
QString SystemfehlerText(int fehlerNr);
// Why no file can be written in `ordner` just now (a full disk, write protection, no
// permission, a missing folder), in German; empty when one can.
QString OrdnerSchreibfehler(const QString& ordner);
// The same for the file `datei` itself: a folder in its place, its folder, its write
// protection; empty when nothing is found.
QString DateiSchreibfehler(const QString& datei);
