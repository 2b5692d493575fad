// What killed reference-data updates left in the glossary folder, at the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include "TestUmgebung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Programmordner.h"

namespace {
void schreiben(const QString& datei, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(datei).path());
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << datei.toStdString();
  f.write(bytes);
}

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
  schreiben(pfad("Lexikon/Bilder/Vollbild/mein Foto.jpg"), "FOTO");
  schreiben(pfad("Lexikon/Bilder/Vorschau/a.jpg"), "KLEIN-ALT-A");
  Bestand erwartet = bestand(pfad("Lexikon/Bilder"));
  ASSERT_TRUE(QDir().mkpath(frueher));
  ASSERT_TRUE(QDir().rename(pfad("Lexikon/Bilder/Vollbild"), frueher + "/alt-Vollbild"));
  ASSERT_TRUE(QDir().rename(pfad("Lexikon/Bilder/Vorschau"), frueher + "/alt-Vorschau"));
  schreiben(pfad("Lexikon/Bilder/Vollbild/a.jpg"), "NEU-A");
  schreiben(frueher + "/alt-Vollbild/a.jpg", "ALT-A");
  schreiben(frueher + "/Vorschau/a.jpg", "KLEIN-NEU-A");
  schreiben(frueher + "/7.txt", "Kapitel");
  erwartet.insert("Vollbild/a.jpg", "NEU-A");
  // this version's, killed before its journal was in place
  schreiben(AktualisierungsBuehne() + "/neu/Vollbild/a.jpg", "NEU");
  schreiben(AktualisierungsBuehne() + "/journal" + ".~kep-kopie", "nachher 00");
  // the user's
  schreiben(lexikon + "/.Aktualisierung-Urlaub/Strand.jpg", "STRAND");
  schreiben(lexikon + "/.Aktualisierung-XyZ123", "eine Datei");
  schreiben(lexikon + "/.~kep-aktualisierung-Notiz", "NOTIZ");

  EXPECT_TRUE(AbgebrocheneAktualisierungAbschliessen());
  EXPECT_EQ(
      QDir(lexikon).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
      QStringList({".Aktualisierung-Urlaub", ".Aktualisierung-XyZ123", ".~kep-aktualisierung-Notiz",
                   "Bilder"}));
  EXPECT_EQ(liste(bestand(pfad("Lexikon/Bilder"))), liste(erwartet));
  EXPECT_EQ(liste(bestand(lexikon + "/.Aktualisierung-Urlaub")), liste({{"Strand.jpg", "STRAND"}}));
}
