// The glossary's picture folders during the reference-data update. A picture the update
// brings replaces the file of its name or joins the others; a picture an earlier update
// placed goes once the server names it no more, but only while it is still as that update
// left it. Every other file in the folders is the user's and stays as it is. The folders
// change together with the glossary tables, all or nothing, also across a kill or a power
// cut: the journal in the staging folder lets the next start finish or undo the change.
#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Staging folder of a running update (Lexikon/.~kep-aktualisierung): downloads arrive
// under "neu/", the files they replace or that go wait under "alt/" until the change is
// decided, and the journal names them all.
QString AktualisierungsBuehne();
// Below Lexikon/Bilder: the pictures the update placed, each with its SHA-256, so that a
// later update removes only those still unchanged. Read back as input: one line that fails
// makes the whole list unusable, and no picture goes on its word.
inline const QString kGelieferteBilder = QStringLiteral(".kep-geliefert");

// A fingerprint of the four glossary tables. The journal names the one the tables have
// after the update, so that the next start can tell whether the database took it.
QByteArray LexikonStand(QSqlDatabase db);

class Bilderwechsel {
 public:
  // Settles what a killed update left and makes an empty staging folder.
  Bilderwechsel();
  // Removes the staging folder, unless a journal still waits there for the next start.
  ~Bilderwechsel();
  Bilderwechsel(const Bilderwechsel&) = delete;
  Bilderwechsel& operator=(const Bilderwechsel&) = delete;

  bool bereit() const { return bereit_; }
  QString fehler() const { return fehler_; }
  // What the change left out and why (a damaged list of delivered pictures), for the final text.
  QStringList hinweise() const { return hinweise_; }
  QString ablage(const QString& datei) const;                      // a chapter text in transit
  QString neu(const QString& ordner, const QString& datei) const;  // "Vollbild", name

  // With the new glossary rows written but not committed: which pictures come, which go
  // (`genannt`: every BildDatei of the new rows), the tables' new fingerprint; everything on
  // the disk, then the journal. Nothing in the picture folders has changed yet.
  bool vorbereiten(const QStringList& genannt, const QByteArray& standNachher, QString* fehler);
  // Moves the new pictures in and the old ones aside. A failure leaves the rest to
  // abschliessen(), after the transaction has been rolled back.
  bool einsetzen(QString* fehler);
  // After the commit or the rollback: finishes the change when the tables hold the new
  // fingerprint, else puts every file back; then the staging folder goes.
  bool abschliessen(QString* fehler);

 private:
  QString fehler_;
  QStringList hinweise_;
  bool bereit_ = false;
  bool journal_ = false;
};

// The start-up, with the reference database open: an update cut off while it changed the
// picture folders is finished or undone as the glossary tables say, and the staging folders
// of killed updates are removed (those of older versions after their files went back where
// they were taken from). Quiet, but for a journal that cannot be used: its staging folder goes
// aside whole under a name the user sees, and a message says so. False when something is left
// for the next start.
bool AbgebrocheneAktualisierungAbschliessen();
