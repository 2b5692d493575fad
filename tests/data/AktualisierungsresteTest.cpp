// What killed reference-data updates left in the glossary folder, at the next start.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QUrl>

#include "TestUmgebung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Programmordner.h"
#include "platform/Dialoge.h"

namespace {
// Every file below `ordner` with its bytes.
using Bestand = QMap<QString, QByteArray>;
Bestand bestand(const QString& ordner) {
  Bestand b;
  QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly))
      b.insert(QDir(ordner).relativeFilePath(f.fileName()), f.readAll());
  }
  return b;
}
// Readable in a failure: each name with its size and first bytes.
QStringList liste(const Bestand& b) {
  QStringList l;
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    l << it.key() + " " + QString::number(it.value().size()) + " " +
             QString::fromLatin1(it.value().left(12).toHex());
  return l;
}
}  // namespace

class AktualisierungsresteTest : public TestUmgebung {};

// A staging folder of a run killed before its journal was in force goes whole. One of an
// older version, which swapped whole picture folders, first gives back what it had taken
// from them: a folder it had moved aside where none stands, else every file the folder now
// lacks (the user's own among them); the newer pictures stay. Folders and files of the
// user's that are merely named like staging folders stay as they are.
TEST_F(AktualisierungsresteTest, StartRaeumtDenLexikonordnerAuf) {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  const QString lexikon = pfad("Lexikon");
  const QString frueher = lexikon + "/.Aktualisierung-Ab12Cd";
  // killed between the older version's renames: Vollbild swapped, Vorschau moved aside
  DateiAnlegen(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
  DateiAnlegen(pfad("Lexikon/Bilder/Vorschau/a.jpg"), "KLEIN-ALT-A");
  Bestand erwartet = bestand(pfad("Lexikon/Bilder"));
  ASSERT_TRUE(QDir().mkpath(frueher));
  ASSERT_TRUE(QDir().rename(pfad("Lexikon/Bilder/Vollbild"), frueher + "/alt-Vollbild"));
  ASSERT_TRUE(QDir().rename(pfad("Lexikon/Bilder/Vorschau"), frueher + "/alt-Vorschau"));
  DateiAnlegen(pfad("Lexikon/Bilder/Vollbild/a.jpg"), "NEU-A");
  DateiAnlegen(frueher + "/alt-Vollbild/a.jpg", "ALT-A");
  DateiAnlegen(frueher + "/Vorschau/a.jpg", "KLEIN-NEU-A");
  DateiAnlegen(frueher + "/7.txt", "Kapitel");
  erwartet.insert("Vollbild/a.jpg", "NEU-A");
  // this version's, killed before its journal was in place
  DateiAnlegen(AktualisierungsBuehne() + "/neu/Vollbild/a.jpg", "NEU");
  DateiAnlegen(AktualisierungsBuehne() + "/journal" + ".~kep-kopie", "nachher 00");
  // the user's
  DateiAnlegen(lexikon + "/.Aktualisierung-Urlaub/Strand.jpg", "STRAND");
  DateiAnlegen(lexikon + "/.Aktualisierung-XyZ123", "eine Datei");
  DateiAnlegen(lexikon + "/.~kep-aktualisierung-Notiz", "NOTIZ");

  EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
  EXPECT_EQ(
      QDir(lexikon).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
      QStringList({".Aktualisierung-Urlaub", ".Aktualisierung-XyZ123", ".~kep-aktualisierung-Notiz",
                   "Bilder"}));
  EXPECT_EQ(liste(bestand(pfad("Lexikon/Bilder"))), liste(erwartet));
  EXPECT_EQ(liste(bestand(lexikon + "/.Aktualisierung-Urlaub")), liste({{"Strand.jpg", "STRAND"}}));
}

namespace {
QByteArray summe(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
}  // namespace

// The journal of an update killed with a picture replaced is read back as input. A line that
// names a place outside the picture folders (a way up, the same percent-encoded, an encoded
// separator, an absolute path, a picture folder that is a link leading out) makes it damaged:
// the files of those names beside the program folder stay as they are, nothing in the picture
// folders goes on its word, the staging folder goes aside under a name the user sees, and the
// message names the journal and that folder. The journal without such a line is undone.
TEST_F(AktualisierungsresteTest, JournalMitPfadenNachAussenEntscheidetNichts) {
  DatenbankenAnlegen();
  const QString kanarie = tmp_->filePath("victim.txt");
  const QString aussen = tmp_->filePath("aussen");
  const QByteArray opfer = "OPFER";
  const QString buehne = AktualisierungsBuehne();
  const QByteArray absolut = QUrl::toPercentEncoding(kanarie, "/");
  const struct {
    const char* name;
    QByteArray zeile;
  } faelle[] = {
      {"ohne", {}},
      {"hinauf", "bringen ../../../victim.txt"},
      {"hinauf, kodiert", "bringen %2E%2E/%2E%2E/%2E%2E/victim.txt"},
      {"kodierter Trenner", "bringen Vollbild%2F..%2F..%2F..%2F..%2Fvictim.txt"},
      // inside, but not as the update writes it: a reader that decodes twice goes elsewhere
      {"kodierter Trenner im Ordner", "bringen Vollbild%2Fvictim.txt"},
      {"absolut", "bringen " + absolut},
      {"Ordner als Verknüpfung",
       "bringen Vorschau/victim.txt\nsumme " + summe(opfer) + " Vorschau/victim.txt"},
      {"Prüfsumme hinauf", "summe " + summe(opfer) + " ../../../victim.txt"},
      {"Entfernen hinauf", "entfernen ../../../victim.txt"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const bool verweis = QByteArray(f.name) == "Ordner als Verknüpfung";
    QDir(buehne).removeRecursively();
    for (const QString& n : QDir(pfad("Lexikon")).entryList({"Unterbrochene*"}, QDir::Dirs))
      QDir(pfad("Lexikon/" + n)).removeRecursively();
    QFile::remove(pfad("Lexikon/Bilder/Vorschau"));
    QDir(pfad("Lexikon/Bilder/Vorschau")).removeRecursively();
    DateiAnlegen(kanarie, opfer);
    DateiAnlegen(aussen + "/victim.txt", opfer);
    if (verweis)
      ASSERT_TRUE(QFile::link(aussen, pfad("Lexikon/Bilder/Vorschau")));
    else
      ASSERT_TRUE(QDir().mkpath(pfad("Lexikon/Bilder/Vorschau")));
    // killed with the new picture in place and the one it replaces aside
    DateiAnlegen(pfad("Lexikon/Bilder/Vollbild/a.jpg"), "NEU-A");
    DateiAnlegen(buehne + "/alt/Vollbild/a.jpg", "ALT-A");
    ASSERT_TRUE(QDir().mkpath(buehne + "/neu/Vollbild"));
    QByteArray journal = "fassung 2\nnachher " + QByteArray(64, '0') +
                         "\nvorher Vollbild/a.jpg\nbringen Vollbild/a.jpg\nsumme " +
                         summe("NEU-A") + " Vollbild/a.jpg\n";
    if (!f.zeile.isEmpty()) journal += f.zeile + "\n";
    DateiAnlegen(buehne + "/journal", journal + "ende\n");
    const Bestand staging = bestand(buehne);
    DialogeZuruecksetzen();

    EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
    for (const QString& opferDatei : {kanarie, aussen + "/victim.txt"}) {
      QFile o(opferDatei);
      EXPECT_TRUE(o.open(QIODevice::ReadOnly) && o.readAll() == opfer) << opferDatei.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(buehne));
    const QStringList beiseite =
        QDir(pfad("Lexikon")).entryList({"Unterbrochene Aktualisierung *"}, QDir::Dirs);
    if (f.zeile.isEmpty()) {
      // undone: the replaced picture is back
      EXPECT_EQ(bestand(pfad("Lexikon/Bilder/Vollbild")).value("a.jpg"), "ALT-A");
      EXPECT_TRUE(beiseite.isEmpty());
      EXPECT_TRUE(GezeigteMeldungen().isEmpty());
      continue;
    }
    EXPECT_EQ(bestand(pfad("Lexikon/Bilder/Vollbild")).value("a.jpg"), "NEU-A");
    ASSERT_EQ(beiseite.size(), 1);
    const QString ordner = pfad("Lexikon/" + beiseite.first());
    EXPECT_EQ(liste(bestand(ordner)), liste(staging));
    ASSERT_EQ(GezeigteMeldungen().size(), 1);
    const QString m = GezeigteMeldungen().first().text;
    EXPECT_TRUE(m.startsWith("Das Journal der unterbrochenen Aktualisierung des Lexikons, " +
                             QDir::toNativeSeparators(buehne + "/journal") +
                             ", ist beschädigt: Zeile 6 nennt eine Datei außerhalb des Ordners " +
                             QDir::toNativeSeparators(pfad("Lexikon/Bilder")) + ": "))
        << m.toStdString();
    EXPECT_TRUE(
        m.contains(" liegen unverändert im Ordner " + QDir::toNativeSeparators(ordner) + ".\n"))
        << m.toStdString();
  }
  QFile::remove(pfad("Lexikon/Bilder/Vorschau"));
}
