// The update of the reference data against the real servers.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSqlQuery>

#include "ServerTestUmgebung.h"
#include "Systemfehler.h"
#include "data/Datenaktualisierung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"
#include "platform/Uhr.h"

namespace {
struct Mitschrift : AktualisierungsAnzeige {
  QStringList status, clips;
  bool gezeigt = false, ok = false, geschlossen = false;
  std::function<void()> beiStatus;
  void Zeigen() override { gezeigt = true; }
  void Clip(const QString& d) override { clips << d; }
  void Status(const QString& t) override {
    status << t;
    if (beiStatus) beiStatus();
  }
  void OKZeigen() override { ok = true; }
  void Schliessen() override { geschlossen = true; }
};

const QDate kLetztesUpdate(2026, 5, 1);
const QDateTime kGleich(kLetztesUpdate, QTime(0, 0));
const QDateTime kEineSekundeFrueher = kGleich.addSecs(-1);
const QDateTime kAlt(QDate(2026, 4, 1), QTime(8, 0));

QStringList spalte(QSqlDatabase db, const QString& sql) {
  QStringList l;
  QSqlQuery q(db);
  q.exec(sql);
  while (q.next()) l << q.value(0).toString();
  return l;
}

QByteArray dateiInhalt(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile f(pfad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
  f.write(inhalt);
}

// Every entry of the two picture folders with its bytes (a folder with none).
using Bestand = QMap<QString, QByteArray>;
Bestand bildbestand(const QString& bilder) {
  Bestand b;
  for (const char* o : {"Vollbild", "Vorschau"}) {
    const QDir d(bilder + "/" + o);
    for (const QString& n :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      b.insert(QString(o) + "/" + n, dateiInhalt(d.filePath(n)));
  }
  return b;
}
// Readable in a failure: name, size and the start of the SHA-1 of the bytes.
QStringList liste(const Bestand& b) {
  QStringList l;
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    l << it.key() + " " + QString::number(it.value().size()) + " " +
             QCryptographicHash::hash(it.value(), QCryptographicHash::Sha1).toHex().left(10);
  return l;
}
}  // namespace

class DatenaktualisierungTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
    opt_.pausenFaktor = 0;
    opt_.major = 1;
    opt_.minor = 3;
    opt_.revision = 0;
  }

  // One updatemanager row: the whole date, then the dates of blocks 1, 2, 4, 5, 6.
  void Updatemanager(const QDateTime& gesamt, const QDateTime& maerkte, const QDateTime& duenger,
                     const QDateTime& kulturen, const QDateTime& orgsub, const QDateTime& lexikon,
                     int major = 1, int minor = 2, int version = 9) {
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {gesamt, maerkte, duenger, kulturen, orgsub, lexikon, major, minor, version});
  }

  void Duenger(const QString& nr, const QString& name, const QString& eingabe) {
    Entfernt(kDBUpdate, "INSERT INTO korlamduengerid VALUES (?, ?, 'NPK', 12, 8, 16, 2, 0, ?, 1, "
                        "'01.04.2026 08:00:00', '010420260800001234')",
             {nr, name, eingabe});
  }

  // The lime block runs with every update: an empty server table would be refused.
  void KalkAufDemServer() {
    Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, 10, "
                        "'01.04.2026 08:00:00', '010420260800004321')");
  }
  // A glossary of one chapter with its index and search term.
  void LexikonAufDemServer() {
    Entfernt(kDBUpdate, "INSERT INTO lexikon VALUES (7, '2026-03-02 09:15:00')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonkapitel VALUES (7, 'Kalk', 'Kalkung')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonsuchbegriff VALUES ('Kalk', 1, 7, 0)");
    FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Neu</p>");
  }

  // The glossary with the pictures "a" and "x" of a first update in place; on the server the
  // next state, "a" changed, "b" new, "x" gone, and a new chapter text.
  void ZweitesLexikonAufDemServer() {
    Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
    KalkAufDemServer();
    LexikonAufDemServer();
    LexikonBilderAufDemServer({"a", "x"}, 1);
    ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis,
              AktualisierungsErgebnis::Aktualisiert);
    LexikonBilderAufDemServer({"a", "b"}, 2);
    FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Zweite</p>");
  }
  // The pictures of `namen` in state `stand` as they arrive in the folders.
  static void Angekommen(Bestand& b, const QStringList& namen, int stand) {
    for (const QString& n : namen)
      for (const char* ordner : {"Vollbild", "Vorschau"})
        b.insert(QString("%1/%2.jpg").arg(ordner, n), LexikonBild(ordner, stand, n));
  }

  AktualisierungsOptionen opt_;
  Mitschrift anzeige_;
};

TEST_F(DatenaktualisierungTest, NichtsNeuesAufDemServer) {
  Updatemanager(kEineSekundeFrueher, kGleich, kGleich, kGleich, kGleich, kGleich);
  Duenger("Du1", "Neu", "Korlam");
  const QStringList vorher = spalte(cnKep(), "SELECT DuengerNr || Bezeichnung FROM DuengerID ORDER BY rowid");

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::KeineAenderung);
  EXPECT_EQ(anzeige_.status.last(), "Es müssen keine Daten aktualisiert werden.");
  EXPECT_FALSE(anzeige_.ok);
  EXPECT_EQ(spalte(cnKep(), "SELECT DuengerNr || Bezeichnung FROM DuengerID ORDER BY rowid"), vorher);
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
}

TEST_F(DatenaktualisierungTest, DuengerErsetztUndNeuNummeriert) {
  Lokal(cnKep(), "DELETE FROM DuengerID");
  Lokal(cnKep(), "INSERT INTO DuengerID (DuengerNr, Bezeichnung, Eingabe) VALUES "
                 "('Du2000', 'Alt 1', 'Korlam'), ('Du1500', 'Mein Dünger', 'Nutzer'), "
                 "('Du2001', 'Alt 2', 'Korlam')");
  const QStringList maerkteVorher = spalte(cnKep(), "SELECT Ort FROM Maerkte ORDER BY MarktNr");
  ASSERT_FALSE(maerkteVorher.isEmpty());
  Lokal(cnKep(), "DELETE FROM KalkID");
  Lokal(cnKep(), "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung) VALUES "
                 "('Ka1000', 'Korlam', 'Alter Kalk'), ('Ka1001', 'Nutzer', 'Mein Kalk')");
  // equal dates run a block, one second earlier skips it
  Updatemanager(kGleich, kEineSekundeFrueher, kGleich, kAlt, kAlt, kAlt);
  Duenger("Du9", "Hornspäne", "Korlam");
  Duenger("Du3", "Blaukorn", "Korlam");
  Duenger("Du4", "Fremder Nutzerdünger", "Nutzer");  // not the company's: never copied
  Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, 10, "
                      "'01.04.2026 08:00:00', '010420260800004321')");
  Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (1, 'Nirgendwo', 'x', 'Weg 1', '00000', '0')");

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert) << b.fehlgeschlagen.join(", ").toStdString();
  EXPECT_EQ(spalte(cnKep(), "SELECT DuengerNr || ' ' || Bezeichnung || ' ' || Eingabe FROM DuengerID "
                            "ORDER BY DuengerNr"),
            QStringList({"Du1000 Hornspäne Korlam", "Du1001 Blaukorn Korlam", "Du1002 Mein Dünger Nutzer"}));
  EXPECT_EQ(LokalWert(cnKep(), "SELECT N FROM DuengerID WHERE DuengerNr = 'Du1000'").toDouble(), 12.0);
  EXPECT_EQ(LokalWert(cnKep(), "SELECT LetzteAenderung FROM DuengerID WHERE DuengerNr = 'Du1000'").toString(),
            "01.04.2026 08:00:00");
  EXPECT_EQ(spalte(cnKep(), "SELECT KalkNr || ' ' || Bezeichnung FROM KalkID ORDER BY KalkNr"),
            QStringList({"Ka1000 Kohlensaurer Kalk", "Ka1001 Mein Kalk"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT Ort FROM Maerkte ORDER BY MarktNr"), maerkteVorher);
  EXPECT_EQ(Einst().datLetztesUpdate, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
  EXPECT_EQ(b.endText, "Alle Daten wurden aktualisiert. ");
  EXPECT_TRUE(anzeige_.ok);
  EXPECT_TRUE(anzeige_.status.contains("Daten über Düngemittel werden aktualisiert...."));
  EXPECT_FALSE(anzeige_.status.contains("Daten über Kulturen werden aktualisiert...."));
  EXPECT_TRUE(anzeige_.clips.contains(kClipLaden));
  EXPECT_EQ(anzeige_.status.first(), "Update-Server wird kontaktiert....");
}

// The reference database cannot take the server's rows (its file is full): the rows stay as
// they were, and the user reads why in German, once, not the statement's English words.
TEST_F(DatenaktualisierungTest, VolleProgrammdatenbankNenntDenGrund) {
  Updatemanager(kGleich, kAlt, kGleich, kAlt, kAlt, kAlt);
  KalkAufDemServer();
  QStringList zeilen;
  for (int i = 0; i < 400; ++i)
    zeilen << QString(
                  "('Du%1', 'Dünger %1 %2', 'NPK', 12, 8, 16, 2, 0, 'Korlam', 1, "
                  "'01.04.2026 08:00:00', '0104202608000%3')")
                  .arg(i)
                  .arg(QString(120, QChar('x')))
                  .arg(i, 5, 10, QChar('0'));
  Entfernt(kDBUpdate, "INSERT INTO korlamduengerid VALUES " + zeilen.join(", "));
  const QStringList vorher =
      spalte(cnKep(), "SELECT DuengerNr || Bezeichnung FROM DuengerID ORDER BY rowid");
  // SQLite's own ceiling: the next page is a full disk
  QSqlQuery q(cnKep());
  ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
  ASSERT_TRUE(q.exec(QString("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise);
  EXPECT_TRUE(b.fehlgeschlagen.contains("Düngemittel"))
      << b.fehlgeschlagen.join(", ").toStdString();
  EXPECT_EQ(spalte(cnKep(), "SELECT DuengerNr || Bezeichnung FROM DuengerID ORDER BY rowid"),
            vorher);
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen()[0].text,
            "Die Daten des Update-Servers konnten nicht gespeichert werden.\nDie Datenbank \"" +
                QDir::toNativeSeparators(pfad("Daten/Kep.VEK")) +
                "\" kann nicht geschrieben werden: der Datenträger ist voll.\n\nBitte schaffen Sie "
                "Platz auf dem Datenträger und versuchen Sie es danach erneut.");
  EXPECT_EQ(GezeigteMeldungen()[0].symbol, MeldungSymbol::Warnung);
}

// The server compares the tag without case and trailing blanks; what it sent as the
// company's rows must be replaced by the next update, not pile up.
TEST_F(DatenaktualisierungTest, FirmenzeilenWerdenErsetztWieDerServerSieAuswaehlt) {
  Lokal(cnKep(), "DELETE FROM DuengerID");
  Lokal(cnKep(), "INSERT INTO DuengerID (DuengerNr, Bezeichnung, Eingabe) VALUES ('Du1000', 'Mein Dünger', 'Nutzer')");
  Lokal(cnKep(), "DELETE FROM KalkID");
  Lokal(cnKep(), "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung) VALUES ('Ka1000', 'Nutzer', 'Mein Kalk')");
  Updatemanager(kGleich, kAlt, kGleich, kAlt, kAlt, kAlt);
  Duenger("Du1", "Hornspäne", "Korlam");
  Duenger("Du2", "Blaukorn", "KORLAM");
  Duenger("Du3", "Kalimagnesia", "korlam ");
  Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'KORLAM', 'Kohlensaurer Kalk', 85, 10, "
                      "'01.04.2026 08:00:00', '010420260800004321')");

  for (int lauf = 1; lauf <= 2; ++lauf) {
    SCOPED_TRACE(lauf);
    Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
    const auto b = DatenAktualisierenMit(anzeige_, opt_);
    ASSERT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert) << b.fehlgeschlagen.join(", ").toStdString();
    EXPECT_EQ(spalte(cnKep(), "SELECT DuengerNr || ' ' || Bezeichnung FROM DuengerID ORDER BY DuengerNr"),
              QStringList({"Du1000 Hornspäne", "Du1001 Blaukorn", "Du1002 Kalimagnesia", "Du1003 Mein Dünger"}));
    EXPECT_EQ(spalte(cnKep(), "SELECT KalkNr || ' ' || Bezeichnung FROM KalkID ORDER BY KalkNr"),
              QStringList({"Ka1000 Kohlensaurer Kalk", "Ka1001 Mein Kalk"}));
  }
}

TEST_F(DatenaktualisierungTest, VersionsHinweis) {
  const QString hinweis = " Und zudem steht eine aktuellere Programmversion zum Download unter " +
                          kDownloadSeite + " bereit.";
  const struct {
    QVariant a, b, c;
    QString erwartet;
  } faelle[] = {
      {1, 3, 1, hinweis}, {1, 2, 9, " "}, {2, 0, 0, hinweis}, {1, 3, 0, " "},
      {0, 9, 9, " "},     {1, 4, 0, hinweis}, {QVariant(), 9, 9, " "},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(VersionsHinweis(1, 3, 0, f.a, f.b, f.c), f.erwartet)
        << f.a.toString().toStdString() << "." << f.b.toString().toStdString() << "." << f.c.toString().toStdString();

  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kAlt, 1, 3, 1);
  KalkAufDemServer();
  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.endText, "Alle Daten wurden aktualisiert." + hinweis);
}

TEST_F(DatenaktualisierungTest, KaputteServerTabelleLaesstLokaleTabelleStehen) {
  SchemaVeraendert();
  Entfernt(kDBUpdate, "ALTER TABLE korlamkalkid ADD COLUMN Zusatzfeld INT");
  Entfernt(kDBUpdate, "ALTER TABLE kulturid DROP COLUMN Tage");
  Entfernt(kDBUpdate, "INSERT INTO korlamkalkid (KalkNr, Eingabe, Bezeichnung) VALUES ('Ka1', 'Korlam', 'X')");
  Entfernt(kDBUpdate, "INSERT INTO kulturid (KulturNr, Bezeichnung) VALUES ('Ku1001', 'Gemüse')");
  Updatemanager(kGleich, kAlt, kGleich, kGleich, kAlt, kAlt);
  Duenger("Du1", "Hornspäne", "Korlam");
  const QStringList kalk = spalte(cnKep(), "SELECT KalkNr || Bezeichnung FROM KalkID ORDER BY rowid");
  const QStringList kulturen = spalte(cnKep(), "SELECT KulturNr || Bezeichnung FROM KulturID ORDER BY rowid");
  const QStringList abstaende = spalte(cnKep(), "SELECT KulturID FROM Reihenabstand ORDER BY rowid");
  ASSERT_FALSE(kalk.isEmpty());
  ASSERT_FALSE(kulturen.isEmpty());

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise);
  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Kalkdünger", "Kulturen"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT KalkNr || Bezeichnung FROM KalkID ORDER BY rowid"), kalk);
  EXPECT_EQ(spalte(cnKep(), "SELECT KulturNr || Bezeichnung FROM KulturID ORDER BY rowid"), kulturen);
  EXPECT_EQ(spalte(cnKep(), "SELECT KulturID FROM Reihenabstand ORDER BY rowid"), abstaende);
  EXPECT_EQ(spalte(cnKep(), "SELECT Bezeichnung FROM DuengerID WHERE Eingabe = 'Korlam'"),
            QStringList({"Hornspäne"}));
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
  EXPECT_TRUE(b.endText.startsWith("Nicht aktualisiert werden konnten: Kalkdünger (korlamkalkid hat 8 Felder, "
                                    "die lokale Tabelle 7), Kulturen (kulturid: Feld 2 heißt TerminGD statt Tage)."))
      << b.endText.toStdString();
  EXPECT_TRUE(anzeige_.ok);
}

TEST_F(DatenaktualisierungTest, LexikonMitTextenUndBildern) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO lexikon VALUES (7, '2026-03-02 09:15:00'), (8, '2026-03-03 10:00:00')");
  Entfernt(kDBUpdate, "INSERT INTO lexikonkapitel VALUES (7, 'Kalk', 'Kalkung'), (8, 'Leer', 'Leer')");
  Entfernt(kDBUpdate, "INSERT INTO lexikonsuchbegriff VALUES ('Kalk', 1, 7, 0)");
  Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, 'a.jpg', 'Quelle A', 7, 1), "
                      "(2, 'b b.jpg', 'Quelle B', 7, 2)");
  const QString text = "<p>Kalk hebt den pH-Wert.</p>\n<p>Düngung im Herbst.</p>\n";
  FtpDateiLegen("Kep/Lexikon/7.txt", text.toUtf8());
  FtpDateiLegen("Kep/Lexikon/8.txt", "");
  FtpDateiLegen("Kep/Vollbild/a.jpg", "VOLL-A");
  FtpDateiLegen("Kep/Vollbild/b b.jpg", "VOLL-B");
  FtpDateiLegen("Kep/Vorschau/a.jpg", "KLEIN-A");
  FtpDateiLegen("Kep/Vorschau/b b.jpg", "KLEIN-B");
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/alt.jpg"), "eigenes Foto");
  dateiSchreiben(pfad("Lexikon/Bilder/Vorschau/b b.jpg"), "eigene Vorschau");
  Bestand erwartet = bildbestand(pfad("Lexikon/Bilder"));

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  ASSERT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert) << b.fehlgeschlagen.join(", ").toStdString();
  EXPECT_EQ(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString(), text);
  EXPECT_EQ(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 8").toString(), "");
  EXPECT_EQ(LokalWert(cnKep(), "SELECT LetzteAenderung FROM Lexikon WHERE KapitelNr = 7").toString(),
            "2026-03-02T09:15:00");
  EXPECT_EQ(spalte(cnKep(), "SELECT Kapitel || '/' || Ueberschrift FROM LexikonKapitel ORDER BY KapitelNr"),
            QStringList({"Kalk/Kalkung", "Leer/Leer"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT Suchbegriff || Verweis FROM LexikonSuchbegriff"), QStringList({"Kalk7"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei || '|' || Quelle || '|' || LetzteAenderung FROM LexikonBilder "
                            "ORDER BY BilderNr"),
            QStringList({"a.jpg|Quelle A|2026-05-04T10:30:00", "b b.jpg|Quelle B|2026-05-04T10:30:00"}));
  // the pictures join the files in the folders, a file of the same name gives way; the
  // user's own (alt.jpg) and the shipped pictures stay as they were
  erwartet.insert("Vollbild/a.jpg", "VOLL-A");
  erwartet.insert("Vollbild/b b.jpg", "VOLL-B");
  erwartet.insert("Vorschau/a.jpg", "KLEIN-A");
  erwartet.insert("Vorschau/b b.jpg", "KLEIN-B");
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(erwartet));
  // nothing stays behind in the glossary folder
  EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Bilder"}));
  EXPECT_TRUE(anzeige_.status.contains("Bilder im Lexikon werden aktualisiert...."));
}

TEST_F(DatenaktualisierungTest, UnsichererBildnameLaesstDasLexikonStehen) {
  QFile alt(pfad("Lexikon/Bilder/Vollbild/alt.jpg"));
  ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
  alt.close();
  const QStringList lexikon = spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr");
  const QStringList bilder = spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr");
  const QStringList vollbilder = QDir(pfad("Lexikon/Bilder/Vollbild")).entryList(QDir::Files);
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, '../x.jpg', 'Q', 7, 1)");
  FtpDateiLegen("Kep/Vollbild/x.jpg", "VOLL");
  FtpDateiLegen("Kep/Vorschau/x.jpg", "KLEIN");

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Lexikon"}));
  EXPECT_TRUE(b.endText.contains("Lexikon (lexikonbilder: ungültiger Dateiname ../x.jpg)")) << b.endText.toStdString();
  EXPECT_EQ(spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr"), lexikon);
  EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"), bilder);
  EXPECT_EQ(QDir(pfad("Lexikon/Bilder/Vollbild")).entryList(QDir::Files), vollbilder);
  EXPECT_FALSE(QFile::exists(pfad("Lexikon/Bilder/x.jpg")));
  EXPECT_FALSE(QFile::exists(pfad("Lexikon/x.jpg")));
  EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Bilder"}));
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
}

// A picture that does not arrive is no failure: its row stays, its file is missing, and
// the next glossary update is not blocked by it.
TEST_F(DatenaktualisierungTest, FehlendesBildLaesstSeineZeileStehen) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, 'a.jpg', 'Q', 7, 1), (2, 'b.jpg', 'Q', 7, 2)");
  FtpDateiLegen("Kep/Vollbild/a.jpg", "VOLL-A");
  FtpDateiLegen("Kep/Vorschau/a.jpg", "KLEIN-A");
  FtpDateiLegen("Kep/Vollbild/b.jpg", "VOLL-B");  // its preview is missing

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  // named as the one refused for its size is, and tried again by the next update
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise) << b.endText.toStdString();
  EXPECT_TRUE(b.endText.startsWith("Nicht übernommen: Lexikonbild b.jpg (Vorschau, auf dem Server nicht "
                                   "vorhanden). Alle übrigen Daten wurden aktualisiert."))
      << b.endText.toStdString();
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"),
            QStringList({"a.jpg", "b.jpg"}));
  EXPECT_TRUE(QFile::exists(pfad("Lexikon/Bilder/Vollbild/b.jpg")));
  EXPECT_TRUE(QFile::exists(pfad("Lexikon/Bilder/Vorschau/a.jpg")));
  EXPECT_FALSE(QFile::exists(pfad("Lexikon/Bilder/Vorschau/b.jpg")));
  EXPECT_EQ(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString(), "<p>Neu</p>");
}

// A second update changes only what updates brought. Its pictures replace those of the
// first; a picture of the first that the server names no more goes, but not once the user
// has changed it; one still named that does not arrive this time stays; the user's own
// files stay byte for byte.
TEST_F(DatenaktualisierungTest, ZweitesUpdateNimmtNurBilderDesErstenWeg) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a", "x", "y", "c"}, 1);
  ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/y.jpg"), "mein y");
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
  dateiSchreiben(pfad("Lexikon/Bilder/Vorschau/notiz.txt"), "NOTIZ");
  Bestand erwartet = bildbestand(pfad("Lexikon/Bilder"));

  LexikonBilderAufDemServer({"a", "b", "c"}, 2);
  for (const char* f : {"Kep/Vollbild/c.jpg", "Kep/Vorschau/c.jpg"})  // c does not arrive
    ASSERT_TRUE(QFile::remove(QDir(qEnvironmentVariable("KEP_FTP_ROOT")).filePath(f)));
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Teilweise);

  Angekommen(erwartet, {"a", "b"}, 2);
  for (const char* weg : {"Vollbild/x.jpg", "Vorschau/x.jpg", "Vorschau/y.jpg"})
    erwartet.remove(weg);
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(erwartet));
  EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Bilder"}));
}

// A folder of the user's where a new picture belongs: the update gives way. The pictures
// moved so far go back, the glossary tables stay as they were, and the message names the
// folder in the way.
TEST_F(DatenaktualisierungTest, OrdnerImWegLaesstLexikonUndBilderWieVorher) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a", "x"}, 1);
  ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  ASSERT_TRUE(QDir().mkpath(pfad("Lexikon/Bilder/Vorschau/b.jpg")));
  dateiSchreiben(pfad("Lexikon/Bilder/Vorschau/b.jpg/drin.txt"), "DRIN");
  const Bestand vorher = bildbestand(pfad("Lexikon/Bilder"));
  const QByteArray geliefert = dateiInhalt(pfad("Lexikon/Bilder/" + kGelieferteBilder));
  const QStringList zeilen =
      spalte(cnKep(), "SELECT BildDatei || LetzteAenderung FROM LexikonBilder ORDER BY BilderNr");

  LexikonBilderAufDemServer({"a", "b"}, 2);
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  UhrFestsetzen(jetzt_.addSecs(60));
  GezeigteMeldungen().clear();
  const auto b = DatenAktualisierenMit(anzeige_, opt_);

  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Lexikon"}));
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.endsWith(
      QDir::toNativeSeparators(pfad("Lexikon/Bilder/Vorschau/b.jpg")) +
      " kann nicht ersetzt werden: an ihrer Stelle liegt ein Ordner."))
      << GezeigteMeldungen().first().text.toStdString();
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(vorher));
  EXPECT_EQ(dateiInhalt(pfad("Lexikon/Bilder/Vorschau/b.jpg/drin.txt")), "DRIN");
  EXPECT_EQ(dateiInhalt(pfad("Lexikon/Bilder/" + kGelieferteBilder)), geliefert);
  EXPECT_EQ(
      spalte(cnKep(), "SELECT BildDatei || LetzteAenderung FROM LexikonBilder ORDER BY BilderNr"),
      zeilen);
  EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Bilder"}));
}

// A glossary folder the program may not write to: the message names the folder and why,
// and the glossary stays as it was.
TEST_F(DatenaktualisierungTest, SchreibgeschuetzterLexikonordnerWirdGenannt) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a"}, 1);
  const QStringList lexikon =
      spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr");
  const auto lesen = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                     QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(pfad("Lexikon"), lesen));
  AktualisierungsBericht b;
  {
    DateirechteWirksam rechte;
    b = DatenAktualisierenMit(anzeige_, opt_);
  }
  ASSERT_TRUE(QFile::setPermissions(pfad("Lexikon"), lesen | QFile::WriteOwner));

  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Lexikon"}));
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text,
            "Die Daten des Update-Servers konnten nicht gespeichert werden.\nDer Ordner " +
                QDir::toNativeSeparators(AktualisierungsBuehne() + "/neu/Vollbild") +
                " kann nicht angelegt werden: der Ordner ist schreibgeschützt.");
  EXPECT_EQ(spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr"),
            lexikon);
}

// Every picture the update brings is on the disk before it takes its place: when its sync
// fails (a real error of the system call), no picture takes its place, the glossary stays as
// it was and the update is named as failed.
TEST_F(DatenaktualisierungTest, BildOhneSyncNimmtSeinenPlatzNicht) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_NO_FATAL_FAILURE(ZweitesLexikonAufDemServer());
  // the run in its own process reads the last update from the settings
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  EinstellungenSpeichern();
  DatenbankenSchliessen();
  const Bestand vorher = bildbestand(pfad("Lexikon/Bilder"));

  // one that replaces a picture of the first update, one that joins the others
  for (const char* bild : {"Vollbild/a.jpg", "Vorschau/a.jpg", "Vollbild/b.jpg", "Vorschau/b.jpg"}) {
    SCOPED_TRACE(bild);
    const GestoerterLauf l = GestoertAusfuehren(
        KEP_AKTUALISIERUNG_LAUF,
        {"-P", AktualisierungsBuehne() + "/neu/" + bild, "-e", "inject=fsync:error=EIO"});
    ASSERT_TRUE(l.gestartet);
    EXPECT_EQ(l.code, 1) << l.ausgabe.toStdString();
    EXPECT_TRUE(l.ausgabe.contains("Meldung: Die Daten des Update-Servers konnten nicht "
                                   "gespeichert werden.\\n" +
                                   AktualisierungsBuehne() + "/neu/" + bild +
                                   ": Lese- oder Schreibfehler des Datenträgers"))
        << l.ausgabe.toStdString();
    EXPECT_TRUE(l.ausgabe.contains("Ende: Nicht aktualisiert werden konnten: Lexikon."))
        << l.ausgabe.toStdString();
    EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(vorher));
    EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Bilder"}));
    DatenbankPfadeSetzen();
    ASSERT_TRUE(ProgrammDBOeffnen());
    EXPECT_EQ(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString(),
              "<p>Neu</p>");
    EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"),
              QStringList({"a.jpg", "x.jpg"}));
    DatenbankenSchliessen();
  }
}

// A picture refused for its size is left out, and the final text names it with why; the
// rest of the glossary is taken. As after a failed block, the update is not counted as
// done, so that the next one tries again.
TEST_F(DatenaktualisierungTest, ZuGrossesBildWirdGenannt) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a", "b", "c"}, 1);
  const QByteArray gross(5 * 1024, 'x');
  FtpDateiLegen("Kep/Vollbild/b.jpg", gross);
  FtpDateiLegen("Kep/Vorschau/c.jpg", gross);
  Server().intFTPHoechstBytes = 4 * 1024;
  Bestand erwartet = bildbestand(pfad("Lexikon/Bilder"));

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise);
  EXPECT_TRUE(b.fehlgeschlagen.isEmpty());
  EXPECT_EQ(b.endText,
            "Nicht übernommen: Lexikonbild b.jpg (Vollbild, größer als 4 KB), Lexikonbild c.jpg "
            "(Vorschau, größer als 4 KB). Alle übrigen Daten wurden aktualisiert. ");
  EXPECT_EQ(anzeige_.status.last(), b.endText);
  EXPECT_TRUE(anzeige_.ok);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
  // the rest arrived
  EXPECT_EQ(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString(), "<p>Neu</p>");
  EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"),
            QStringList({"a.jpg", "b.jpg", "c.jpg"}));
  Angekommen(erwartet, {"a"}, 1);
  erwartet.insert("Vorschau/b.jpg", LexikonBild("Vorschau", 1, "b"));
  erwartet.insert("Vollbild/c.jpg", LexikonBild("Vollbild", 1, "c"));
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(erwartet));
}

// A crop that lasts no day would have its dressings before its start: the server's crop
// table is refused as other impossible rows are, and the local crops stay. Groups and the
// single crops under a crop have no duration of their own.
TEST_F(DatenaktualisierungTest, KulturOhneDauerWirdAbgelehnt) {
  Updatemanager(kGleich, kAlt, kAlt, kGleich, kAlt, kAlt);
  KalkAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO reihenabstand VALUES ('Ku1010', 50)");
  Entfernt(kDBUpdate, "INSERT INTO mkfarben VALUES ('Ku1010', 10, 20, 30)");
  const QString sql = "SELECT KulturNr || ':' || Tage FROM KulturID ORDER BY rowid";
  const QStringList vorher = spalte(cnKep(), sql);
  ASSERT_GT(vorher.size(), 3);
  const struct {
    int tage;
    bool angenommen;
  } faelle[] = {{0, false}, {-3, false}, {75, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.tage);
    Entfernt(kDBUpdate, "DELETE FROM kulturid");
    Entfernt(kDBUpdate,
             "INSERT INTO kulturid VALUES ('Ku1001',0,0,0,0,0,0,0,0,0,0,0,1.0,'Gemüse',0,1,1), "
             "('Ku1010',?,0,3,6,24.1,0.5,0.3,0.2,1.0,2.0,0.5,1.0,'Blumenkohl',1001,0,1), "
             "('Ku1080',0,0,0,0,0,0,0,0,0,0,0,1.0,'Romanesco',1010,0,1)",
             {f.tage});
    const auto b = DatenAktualisierenMit(anzeige_, opt_);
    if (f.angenommen) {
      EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert) << b.endText.toStdString();
      EXPECT_EQ(spalte(cnKep(), sql), QStringList({"Ku1001:0", "Ku1010:75", "Ku1080:0"}));
      continue;
    }
    EXPECT_EQ(b.fehlgeschlagen, QStringList({"Kulturen"}));
    EXPECT_TRUE(b.endText.startsWith(
        QString("Nicht aktualisiert werden konnten: Kulturen (kulturid: Feld Tage in Zeile 2 ist "
                "keine mögliche Kulturdauer (%1)).")
            .arg(f.tage)))
        << b.endText.toStdString();
    EXPECT_EQ(spalte(cnKep(), sql), vorher);
    EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
  }
}

// A chapter text that does not arrive still ends the glossary block.
TEST_F(DatenaktualisierungTest, FehlenderKapiteltextBeendetDasLexikon) {
  const QStringList lexikon = spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr");
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO lexikon VALUES (8, '2026-03-02 09:15:00')");  // 8.txt is missing
  Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, 'a.jpg', 'Q', 7, 1)");
  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Lexikon"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT KapitelNr || Kapitel FROM Lexikon ORDER BY KapitelNr"), lexikon);
}

// Without a transaction of its own the glossary could not be taken back together with its
// picture folders: it must not start then.
TEST_F(DatenaktualisierungTest, LexikonNurInEigenerTransaktion) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (1, 'a.jpg', 'Q', 7, 1)");
  FtpDateiLegen("Kep/Vollbild/a.jpg", "VOLL");
  FtpDateiLegen("Kep/Vorschau/a.jpg", "KLEIN");
  QFile alt(pfad("Lexikon/Bilder/Vollbild/alt.jpg"));
  ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
  alt.close();
  const QStringList lexikon = spalte(cnKep(), "SELECT KapitelNr || ' ' || LENGTH(Kapitel) FROM Lexikon ORDER BY KapitelNr");
  const QStringList vollbilder = QDir(pfad("Lexikon/Bilder/Vollbild")).entryList(QDir::Files);

  ASSERT_TRUE(cnKep().transaction());  // someone else's write is still open
  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  ASSERT_TRUE(cnKep().commit());  // and is finished afterwards
  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Lexikon"}));
  EXPECT_EQ(spalte(cnKep(), "SELECT KapitelNr || ' ' || LENGTH(Kapitel) FROM Lexikon ORDER BY KapitelNr"), lexikon);
  EXPECT_EQ(QDir(pfad("Lexikon/Bilder/Vollbild")).entryList(QDir::Files), vollbilder);
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
}

TEST_F(DatenaktualisierungTest, ZweiterStartWirdAbgewiesen) {
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kAlt);
  KalkAufDemServer();
  std::optional<AktualisierungsErgebnis> zweiter;
  anzeige_.beiStatus = [&] {
    if (zweiter) return;
    EXPECT_TRUE(AktualisierungLaeuft());
    Mitschrift andere;
    zweiter = DatenAktualisierenMit(andere, opt_).ergebnis;
    EXPECT_FALSE(andere.gezeigt);
  };
  EXPECT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  ASSERT_TRUE(zweiter.has_value());
  EXPECT_EQ(*zweiter, AktualisierungsErgebnis::Laeuft);
  EXPECT_FALSE(AktualisierungLaeuft());
}

TEST_F(DatenaktualisierungTest, OhneServerOderOhneUpdatemanager) {
  const QStringList duenger = spalte(cnKep(), "SELECT DuengerNr FROM DuengerID ORDER BY rowid");
  const int port = Server().intDBPort;
  Server().intDBPort = FreierPort();
  EXPECT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::NichtErreichbar);
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_EQ(GezeigteMeldungen().first().text,
            "Um die Daten zu aktualisieren, benötigen Sie eine aktive Internetverbindung");
  EXPECT_EQ(GezeigteMeldungen().first().titel, "Beetrat - Daten aktualisieren");
  EXPECT_FALSE(anzeige_.gezeigt);

  Server().intDBPort = port;
  const auto b = DatenAktualisierenMit(anzeige_, opt_);  // updatemanager without a row
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::ServerDatenFehlen);
  EXPECT_EQ(spalte(cnKep(), "SELECT DuengerNr FROM DuengerID ORDER BY rowid"), duenger);
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
}

// Server tables that cannot be true are refused before they replace anything: each block
// is named with its reason, the local rows stay, and the update is not counted as done.
TEST_F(DatenaktualisierungTest, UnmoeglicheServerdatenLassenDieLokalenZeilenStehen) {
  SchemaVeraendert();
  Entfernt(kDBUpdate, "ALTER TABLE maerkte MODIFY Ort TEXT");
  Entfernt(kDBUpdate, "ALTER TABLE korlamduengerid MODIFY DuengerNr VARCHAR(20) NULL");
  Entfernt(kDBUpdate, "ALTER TABLE orgsubid MODIFY N VARCHAR(20)");
  Entfernt(kDBUpdate, "INSERT INTO maerkte VALUES (1, ?, 'x', 'Weg 1', '00000', '0')", {QString(300, 'o')});
  Entfernt(kDBUpdate, "INSERT INTO korlamduengerid (DuengerNr, Bezeichnung, Eingabe) VALUES (NULL, 'Ohne', 'Korlam')");
  Entfernt(kDBUpdate, "INSERT INTO orgsubid (OrgSubNr, Bezeichnung, N) VALUES ('OS1001', 'Kompost', 'abc')");
  KalkAufDemServer();  // kulturid stays empty
  Updatemanager(kGleich, kGleich, kGleich, kGleich, kGleich, kAlt);
  const QString tabellen[] = {"Maerkte", "DuengerID", "KulturID", "Reihenabstand", "OrgSubID"};
  QMap<QString, QStringList> vorher;
  for (const QString& t : tabellen) {
    vorher[t] = spalte(cnKep(), "SELECT * FROM " + t + " ORDER BY rowid");
    ASSERT_FALSE(vorher[t].isEmpty()) << t.toStdString();
  }

  const auto b = DatenAktualisierenMit(anzeige_, opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise);
  EXPECT_EQ(b.fehlgeschlagen, QStringList({"Gartenmärkte", "Düngemittel", "Kulturen", "Organische Substanzen"}));
  for (const char* grund : {"Gartenmärkte (maerkte: Feld Ort in Zeile 1 ist länger als 255 Zeichen)",
                            "Düngemittel (korlamduengerid: Feld DuengerNr in Zeile 1 ist leer)",
                            "Kulturen (kulturid ist leer)",
                            "Organische Substanzen (orgsubid: Feld N in Zeile 1 ist keine Zahl (\"abc\"))"})
    EXPECT_TRUE(b.endText.contains(QString::fromUtf8(grund))) << b.endText.toStdString();
  for (const QString& t : tabellen)
    EXPECT_EQ(spalte(cnKep(), "SELECT * FROM " + t + " ORDER BY rowid"), vorher[t]) << t.toStdString();
  EXPECT_EQ(Einst().datLetztesUpdate, kLetztesUpdate.startOfDay());
}

// Within a run the last update keeps its time: a second update the same day compares with
// it, not with midnight. The store keeps the date only.
TEST_F(DatenaktualisierungTest, ZweitesUpdateAmSelbenTag) {
  const QDateTime frueh(QDate(2026, 5, 4), QTime(8, 0));  // before the first update at 10:30
  Updatemanager(frueh, kAlt, kAlt, kAlt, kAlt, kAlt);
  KalkAufDemServer();
  ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  EXPECT_EQ(Einst().datLetztesUpdate, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
  EXPECT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::KeineAenderung);
  EinstellungenSpeichern();
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, "Software\\VEK-Software\\Kep-Korlam\\Datenbank",
                              "datLetztesUpdate"),
            QString("04.05.2026"));
  EinstellungenLaden();  // the next run: midnight of that day
  EXPECT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
}

namespace {
// Every entry below `wurzel` with its bytes; folders end in "/".
Bestand alles(const QString& wurzel) {
  Bestand b;
  QDirIterator it(wurzel, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QString rel = QDir(wurzel).relativeFilePath(p);
    if (it.fileInfo().isDir())
      b.insert(rel + "/", {});
    else
      b.insert(rel, dateiInhalt(p));
  }
  return b;
}

// The number the first call of `aufruf` at or after the making of the staging folder has
// among the calls of its kind in strace's record.
int ersterAufrufMitBuehne(const QString& spur, const QString& aufruf) {
  int nummer = 0;
  for (const QString& zeile : QString::fromUtf8(dateiInhalt(spur)).split('\n')) {
    if (zeile.contains(QFileInfo(AktualisierungsBuehne()).fileName())) return nummer + 1;
    if (zeile.contains(" " + aufruf + "(")) ++nummer;
  }
  return 1;
}

void zuruecksetzen(const QString& wurzel, const Bestand& b) {
  QDir(wurzel).removeRecursively();
  QDir().mkpath(wurzel);
  for (auto it = b.cbegin(); it != b.cend(); ++it) {
    const QString p = QDir(wurzel).filePath(it.key());
    if (it.key().endsWith('/')) {
      QDir().mkpath(p);
    } else {
      QDir().mkpath(QFileInfo(p).path());
      dateiSchreiben(p, it.value());
    }
  }
}

// The program folder as before the update, and the day of the last update before it: a run
// that got through has saved its own day at once.
void vorDemUpdate(const Bestand& ordner) {
  zuruecksetzen(ProgrammOrdner(), ordner);
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  LetztesUpdateSpeichern();
}
}  // namespace

// The update killed for real (strace) at every rename and unlink of its run, the steps that
// change the folders, and at every sync of the database's commits, with the glossary due and
// pictures to replace, to add and to remove; then the next start. The
// glossary tables and the picture folders are both as before or both as after the update,
// the user's files are there byte for byte, also those named like the program's, and
// nothing of the staging folder is left.
TEST_F(DatenaktualisierungTest, JederAbbruchLaesstLexikonUndBilderStimmig) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a", "x", "y"}, 1);
  ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/y.jpg"), "mein y");
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
  dateiSchreiben(pfad("Lexikon/.~kep-aktualisierung-Notiz"), "NOTIZ");
  ASSERT_TRUE(QDir().mkpath(pfad("Lexikon/.Aktualisierung-Urlaub")));
  dateiSchreiben(pfad("Lexikon/.Aktualisierung-Urlaub/Strand.jpg"), "STRAND");
  const Bestand vorher = bildbestand(pfad("Lexikon/Bilder"));

  LexikonBilderAufDemServer({"a", "b"}, 2);
  FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Zweite</p>");
  Bestand nachher = vorher;
  Angekommen(nachher, {"a", "b"}, 2);
  for (const char* weg : {"Vollbild/x.jpg", "Vorschau/x.jpg", "Vorschau/y.jpg"})
    nachher.remove(weg);
  // the run in its own process reads the last update from the settings
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  EinstellungenSpeichern();
  DatenbankenSchliessen();
  const Bestand ordner = alles(ProgrammOrdner());

  // The kills begin at the first call after the staging folder was made: before it, nothing
  // of the glossary has changed.
  const QStringList aufrufe = {"rename", "renameat", "renameat2",
                               "unlink", "unlinkat", "fdatasync"};
  const QString spur = tmp_->filePath("spur.txt");
  vorDemUpdate(ordner);
  ASSERT_EQ(GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF,
                               {"-e", "trace=mkdir,mkdirat," + aufrufe.join(','), "-o", spur})
                .code,
            0);
  int abbrueche = 0;
  for (const QString& aufruf : aufrufe) {
    for (int n = ersterAufrufMitBuehne(spur, aufruf);; ++n) {
      vorDemUpdate(ordner);
      const GestoerterLauf l =
          GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF,
                             {"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
      ASSERT_TRUE(l.gestartet);
      SCOPED_TRACE(QString("%1 Nr. %2").arg(aufruf).arg(n).toStdString());
      // the next start
      DatenbankPfadeSetzen();
      ASSERT_TRUE(ProgrammDBOeffnen());
      EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
      const QString kapitel =
          LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString();
      const bool neu = kapitel == "<p>Zweite</p>";
      if (!neu) {
        EXPECT_EQ(kapitel, "<p>Neu</p>");
      }
      EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"),
                neu ? QStringList({"a.jpg", "b.jpg"}) : QStringList({"a.jpg", "x.jpg", "y.jpg"}));
      EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(neu ? nachher : vorher));
      EXPECT_EQ(QDir(pfad("Lexikon"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                QStringList({".Aktualisierung-Urlaub", ".~kep-aktualisierung-Notiz", "Bilder"}));
      EXPECT_EQ(dateiInhalt(pfad("Lexikon/.Aktualisierung-Urlaub/Strand.jpg")), "STRAND");
      DatenbankenSchliessen();
      EXPECT_EQ(Integritaet(pfad("Daten/Kep.VEK")), "ok");
      if (!l.getoetet) {
        // past its last call of this kind: the update ran through
        EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
        EXPECT_TRUE(neu);
        break;
      }
      ++abbrueche;
      ASSERT_LT(n, 500);
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// The update killed at every rename; then the next start, which finishes or undoes it, killed
// at every rename of its own; then a start that runs through. Glossary and pictures are both
// as before or both as after the update, and the user's pictures are kept: one under a name
// the update brings (which a finished update replaces), one of another name, and those an
// earlier update placed. Also with the journal as the version before wrote it, without the
// files the pictures replace.
class DoppelterAbbruchTest : public DatenaktualisierungTest {
 protected:
  // `gleichesBild`: the second update brings picture "a" again byte for byte as the first did.
  void Pruefen(bool zweitesUpdate, bool journalDerVorigenFassung = false,
               bool gleichesBild = false) {
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    auto kapitel7 = [] {
      return LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString();
    };
    Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
    KalkAufDemServer();
    LexikonAufDemServer();
    if (zweitesUpdate) {
      LexikonBilderAufDemServer({"a", "x", "Bodenart_Sand"}, 1);
      ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis,
                AktualisierungsErgebnis::Aktualisiert);
      FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Zweite</p>");
    } else {
      dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/Bodenart_Sand.jpg"), "mein Sand");
    }
    dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
    const Bestand vorher = bildbestand(pfad("Lexikon/Bilder"));
    const QString textVorher = kapitel7();
    const QStringList zeilenVorher =
        spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr");
    const QString textNachher = zweitesUpdate ? "<p>Zweite</p>" : "<p>Neu</p>";
    ASSERT_NE(textVorher, textNachher);

    LexikonBilderAufDemServer({"a", "b", "Bodenart_Sand"}, 2);
    Bestand nachher = vorher;
    Angekommen(nachher, {"a", "b", "Bodenart_Sand"}, 2);
    if (gleichesBild) {
      for (const char* o : {"Vollbild", "Vorschau"})
        FtpDateiLegen(QString("Kep/%1/a.jpg").arg(o), LexikonBild(o, 1, "a"));
      Angekommen(nachher, {"a"}, 1);
      ASSERT_EQ(nachher.value("Vollbild/a.jpg"), vorher.value("Vollbild/a.jpg"));
    }
    nachher.remove("Vollbild/x.jpg");
    nachher.remove("Vorschau/x.jpg");
    Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
    EinstellungenSpeichern();
    DatenbankenSchliessen();
    const Bestand ordner = alles(ProgrammOrdner());
    const QString journal = AktualisierungsBuehne() + "/journal";

    const QString spur = tmp_->filePath("spur.txt");
    vorDemUpdate(ordner);
    ASSERT_EQ(GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF,
                                 {"-e", "trace=mkdir,mkdirat,rename", "-o", spur})
                  .code,
              0);
    int doppelte = 0;
    for (int n = ersterAufrufMitBuehne(spur, "rename");; ++n) {
      ASSERT_LT(n, 500);
      vorDemUpdate(ordner);
      const GestoerterLauf update = GestoertAusfuehren(
          KEP_AKTUALISIERUNG_LAUF, {"-e", QString("inject=rename:signal=KILL:when=%1").arg(n)});
      ASSERT_TRUE(update.gestartet);
      if (!update.getoetet) break;
      if (!QFile::exists(journal)) continue;  // nothing for the next start to decide
      if (journalDerVorigenFassung) {
        QByteArray text;
        for (const QByteArray& zeile : dateiInhalt(journal).split('\n'))
          if (!zeile.isEmpty() && !zeile.startsWith("vorher")) text += zeile + '\n';
        dateiSchreiben(journal, text);
      }
      const Bestand abgebrochen = alles(ProgrammOrdner());
      for (int m = 1;; ++m) {
        ASSERT_LT(m, 500);
        SCOPED_TRACE(
            QString("Update bei rename Nr. %1, Start bei Nr. %2").arg(n).arg(m).toStdString());
        zuruecksetzen(ProgrammOrdner(), abgebrochen);
        const GestoerterLauf start = GestoertAusfuehren(
            KEP_AKTUALISIERUNG_LAUF, {"-e", QString("inject=rename:signal=KILL:when=%1").arg(m)},
            {"start"});
        ASSERT_TRUE(start.gestartet);
        // the start after it
        DatenbankPfadeSetzen();
        ASSERT_TRUE(ProgrammDBOeffnen());
        EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
        const bool neu = kapitel7() == textNachher;
        if (!neu) {
          EXPECT_EQ(kapitel7(), textVorher);
          EXPECT_EQ(spalte(cnKep(), "SELECT BildDatei FROM LexikonBilder ORDER BY BilderNr"),
                    zeilenVorher);
        }
        EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(neu ? nachher : vorher));
        EXPECT_FALSE(QFileInfo::exists(AktualisierungsBuehne()));
        DatenbankenSchliessen();
        if (!start.getoetet) {
          EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
          break;
        }
        ++doppelte;
      }
    }
    EXPECT_GT(doppelte, 0);
  }
};

TEST_F(DoppelterAbbruchTest, ErstesUpdate) { Pruefen(false); }

// Killed with every new picture in its place, before the commit; then the user puts a file of
// their own where a new picture without a predecessor lies. The start's undo removes only
// the pictures the update brought, byte for byte: the user's file stays.
TEST_F(DatenaktualisierungTest, RuecknahmeEntferntNurDasGelieferteBild) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  LexikonBilderAufDemServer({"a", "b"}, 1);
  Bestand erwartet = bildbestand(pfad("Lexikon/Bilder"));
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  EinstellungenSpeichern();
  DatenbankenSchliessen();
  const Bestand ordner = alles(ProgrammOrdner());
  // the list of delivered pictures moves in last of them
  const QString spur = tmp_->filePath("spur.txt");
  ASSERT_EQ(GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF, {"-e", "trace=rename", "-o", spur}).code,
            0);
  int listeNr = 0;
  for (const QString& zeile : QString::fromUtf8(dateiInhalt(spur)).split('\n')) {
    if (zeile.contains(" rename(")) ++listeNr;
    if (zeile.contains(" rename(") && zeile.contains("/Bilder/" + kGelieferteBilder + "\"")) break;
  }
  vorDemUpdate(ordner);
  const GestoerterLauf l = GestoertAusfuehren(
      KEP_AKTUALISIERUNG_LAUF, {"-e", QString("inject=rename:signal=KILL:when=%1").arg(listeNr)});
  ASSERT_TRUE(l.getoetet) << l.ausgabe.toStdString();
  ASSERT_EQ(dateiInhalt(pfad("Lexikon/Bilder/Vollbild/b.jpg")), LexikonBild("Vollbild", 1, "b"));
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/b.jpg"), "mein b");

  DatenbankPfadeSetzen();
  ASSERT_TRUE(ProgrammDBOeffnen());
  EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
  EXPECT_NE(LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString(),
            "<p>Neu</p>");
  erwartet.insert("Vollbild/b.jpg", "mein b");
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(erwartet));
}
TEST_F(DoppelterAbbruchTest, ZweitesUpdate) { Pruefen(true); }
TEST_F(DoppelterAbbruchTest, JournalDerVorigenFassung) { Pruefen(true, true); }
// A picture brought again byte for byte as it lies: once a cut-off undo has moved the one it
// replaced back, only the journal tells it from a new picture without a predecessor.
TEST_F(DoppelterAbbruchTest, GleichesBildErneutGeliefert) { Pruefen(true, false, true); }

// The journal of an update killed with pictures half replaced is read back as input: cut short
// at every line boundary and in the middle of every line, a line the update never writes,
// bytes that are no text, a folder in its place. One that is whole is finished or undone with
// the glossary tables. One that is not decides nothing: the picture folders stay as the kill
// left them, the staging folder is kept whole under a name the user sees, and the message
// names the journal and that folder. The next update runs through and brings the pictures.
TEST_F(DatenaktualisierungTest, BeschaedigtesJournalEntscheidetNichts) {
  if (!StraceVorhanden())
    GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
  ASSERT_NO_FATAL_FAILURE(ZweitesLexikonAufDemServer());
  dateiSchreiben(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
  const Bestand vorher = bildbestand(pfad("Lexikon/Bilder"));
  Bestand nachher = vorher;
  Angekommen(nachher, {"a", "b"}, 2);
  nachher.remove("Vollbild/x.jpg");
  nachher.remove("Vorschau/x.jpg");
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  EinstellungenSpeichern();
  DatenbankenSchliessen();
  const Bestand ordner = alles(ProgrammOrdner());
  const QString buehne = AktualisierungsBuehne();
  const QString journal = buehne + "/journal";

  // killed with the journal in force and a picture moved aside
  const QString spur = tmp_->filePath("spur.txt");
  vorDemUpdate(ordner);
  ASSERT_EQ(
      GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF, {"-e", "trace=mkdir,mkdirat,rename", "-o", spur})
          .code,
      0);
  for (int n = ersterAufrufMitBuehne(spur, "rename");; ++n) {
    ASSERT_LT(n, 100);
    vorDemUpdate(ordner);
    ASSERT_TRUE(GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF,
                                   {"-e", QString("inject=rename:signal=KILL:when=%1").arg(n)})
                    .getoetet);
    if (QFile::exists(journal) && !QDir(buehne + "/alt/Vollbild").isEmpty()) break;
  }
  const Bestand abgebrochen = alles(ProgrammOrdner());
  const QByteArray text = dateiInhalt(journal);
  ASSERT_TRUE(text.contains("\nende\n")) << text.toStdString();

  struct Fall {
    QString name;
    QByteArray text;
    bool brauchbar;
  };
  QList<Fall> faelle;
  int zeile = 0;
  for (qsizetype anfang = 0; anfang < text.size(); ++zeile) {
    const qsizetype ende = text.indexOf('\n', anfang);
    const auto fall = [&](const QString& ort, qsizetype bis) {
      const QByteArray teil = text.left(bis);
      faelle << Fall{ort, teil, teil.contains("\nende\n")};
    };
    fall(QString("abgeschnitten nach %1 Zeilen").arg(zeile), anfang);
    fall(QString("abgeschnitten mitten in Zeile %1").arg(zeile + 1), (anfang + ende + 1) / 2);
    anfang = ende + 1;
  }
  // whole, but it names no picture whose place held one, while one lies aside: the files say
  // that place held one all the same
  {
    QByteArray ohneVorgaenger;
    for (const QByteArray& z : text.split('\n'))
      if (!z.isEmpty())
        ohneVorgaenger += (z.startsWith("vorher ") ? QByteArray("vorher") : z) + '\n';
    ASSERT_NE(ohneVorgaenger, text);
    faelle << Fall{"ohne Vorgänger", ohneVorgaenger, true};
  }
  faelle << Fall{"fremde Zeile", QByteArray(text).replace("ende\n", "kaputt\nende\n"), false};
  faelle << Fall{"kein Text", QByteArray("\x00\xff\xfe\x01nachher\n", 12), false};
  faelle << Fall{"ein Ordner", {}, false};

  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name.toStdString());
    zuruecksetzen(ProgrammOrdner(), abgebrochen);
    if (f.name == "ein Ordner") {
      QFile::remove(journal);
      ASSERT_TRUE(QDir().mkpath(journal + "/x"));
    } else {
      dateiSchreiben(journal, f.text);
    }
    const Bestand bereit = alles(buehne);
    DialogeZuruecksetzen();
    DatenbankPfadeSetzen();
    ASSERT_TRUE(ProgrammDBOeffnen());
    EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
    EXPECT_FALSE(QFileInfo::exists(buehne));
    const QStringList beiseite =
        QDir(pfad("Lexikon")).entryList({"Unterbrochene Aktualisierung *"}, QDir::Dirs);
    if (f.brauchbar) {
      const bool neu =
          LokalWert(cnKep(), "SELECT Kapitel FROM Lexikon WHERE KapitelNr = 7").toString() ==
          "<p>Zweite</p>";
      EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(neu ? nachher : vorher));
      EXPECT_TRUE(beiseite.isEmpty());
      EXPECT_TRUE(GezeigteMeldungen().isEmpty()) << GezeigteMeldungen().value(0).text.toStdString();
    } else {
      Bestand bilder;
      for (auto it = abgebrochen.cbegin(); it != abgebrochen.cend(); ++it)
        if (it.key().startsWith("Lexikon/Bilder/Voll") || it.key().startsWith("Lexikon/Bilder/Vor"))
          bilder.insert(it.key().mid(QString("Lexikon/Bilder/").size()), it.value());
      Bestand jetzt;
      const Bestand alleJetzt = alles(pfad("Lexikon/Bilder"));
      for (auto it = alleJetzt.cbegin(); it != alleJetzt.cend(); ++it)
        if (it.key().startsWith("Voll") || it.key().startsWith("Vor"))
          jetzt.insert(it.key(), it.value());
      EXPECT_EQ(liste(jetzt), liste(bilder));
      ASSERT_EQ(beiseite.size(), 1);
      const QString abseits = pfad("Lexikon/" + beiseite.first());
      EXPECT_EQ(liste(alles(abseits)), liste(bereit));
      ASSERT_EQ(GezeigteMeldungen().size(), 1);
      const QString m = GezeigteMeldungen().first().text;
      EXPECT_TRUE(m.startsWith("Das Journal der unterbrochenen Aktualisierung des Lexikons, " +
                               QDir::toNativeSeparators(journal) + ", ist beschädigt: "))
          << m.toStdString();
      EXPECT_TRUE(m.contains("im Ordner " + QDir::toNativeSeparators(abseits) + ".\n"))
          << m.toStdString();
    }
    DatenbankenSchliessen();
  }

  // the last was damaged: the next update works as usual
  DatenbankPfadeSetzen();
  ASSERT_TRUE(ProgrammDBOeffnen() && DatenDBOeffnen());
  Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
  EXPECT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis, AktualisierungsErgebnis::Aktualisiert);
  EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(nachher));
}

// The list of delivered pictures is read back as input too: with a line that names a place
// outside the picture folders, or one it never holds, no picture goes on its word, not even
// those its other lines name; the list is kept under a name the user sees, and the final text
// says so. The file beside the program folder stays.
TEST_F(DatenaktualisierungTest, GelieferteListeIstEingabe) {
  const QString kanarie = tmp_->filePath("victim.txt");
  const QByteArray opfer = "OPFER";
  const QByteArray summe = QCryptographicHash::hash(opfer, QCryptographicHash::Sha256).toHex();
  const QString listePfad = pfad("Lexikon/Bilder/" + kGelieferteBilder);
  Updatemanager(kGleich, kAlt, kAlt, kAlt, kAlt, kGleich);
  KalkAufDemServer();
  LexikonAufDemServer();
  for (const QByteArray& zeile :
       {summe + " ../../../victim.txt", summe + " %2E%2E/%2E%2E/%2E%2E/victim.txt",
        QByteArray("kaputt")}) {
    SCOPED_TRACE(zeile.toStdString());
    for (const QString& n : QDir(pfad("Lexikon/Bilder")).entryList({"Liste*"}, QDir::Files))
      QFile::remove(pfad("Lexikon/Bilder/" + n));
    QFile::remove(listePfad);
    QDir(pfad("Lexikon/Bilder/Vollbild")).removeRecursively();
    QDir(pfad("Lexikon/Bilder/Vorschau")).removeRecursively();
    LexikonBilderAufDemServer({"a", "x"}, 1);
    Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
    ASSERT_EQ(DatenAktualisierenMit(anzeige_, opt_).ergebnis,
              AktualisierungsErgebnis::Aktualisiert);
    dateiSchreiben(kanarie, opfer);
    const QByteArray beschaedigt = dateiInhalt(listePfad) + zeile + "\n";
    dateiSchreiben(listePfad, beschaedigt);
    Bestand erwartet = bildbestand(pfad("Lexikon/Bilder"));
    Angekommen(erwartet, {"a"}, 2);  // x is named no more, yet stays

    LexikonBilderAufDemServer({"a"}, 2);
    Einst().datLetztesUpdate = kLetztesUpdate.startOfDay();
    const AktualisierungsBericht b = DatenAktualisierenMit(anzeige_, opt_);
    EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Teilweise) << b.endText.toStdString();
    EXPECT_EQ(dateiInhalt(kanarie), opfer);
    EXPECT_EQ(liste(bildbestand(pfad("Lexikon/Bilder"))), liste(erwartet));
    const QStringList beiseite =
        QDir(pfad("Lexikon/Bilder"))
            .entryList({"Liste der gelieferten Bilder (beschädigt) *"}, QDir::Files);
    ASSERT_EQ(beiseite.size(), 1);
    EXPECT_EQ(dateiInhalt(pfad("Lexikon/Bilder/" + beiseite.first())), beschaedigt);
    EXPECT_TRUE(b.endText.startsWith("Nicht übernommen: Liste der früher gelieferten Bilder " +
                                     QDir::toNativeSeparators(listePfad) +
                                     " (Zeile 5 ist ungültig: "))
        << b.endText.toStdString();
    EXPECT_TRUE(b.endText.contains(
        "; kein Bild wurde auf ihr Wort entfernt, sie liegt jetzt unter " +
        QDir::toNativeSeparators(pfad("Lexikon/Bilder/" + beiseite.first())) + ")"))
        << b.endText.toStdString();
  }
}
