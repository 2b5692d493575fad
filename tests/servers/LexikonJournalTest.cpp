// The glossary update killed for real (strace) against the test servers, once before its commit
// (the next start undoes it) and once after (the next start finishes it); then the journal or
// the folders it names are changed, and the next start runs in a process of its own with a
// time limit. A journal whose picture paths do not stay in the picture folders decides
// nothing: the staging folder goes aside whole, visibly, and every file of the user's stays
// where and as it is.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <functional>

#include "ServerTestUmgebung.h"
#include "Systemfehler.h"
#include "data/Datenaktualisierung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/ServerZugang.h"

namespace {
const QDateTime kLexikonTag(QDate(2026, 5, 1), QTime(0, 0));
const QDateTime kFrueher(QDate(2026, 4, 1), QTime(8, 0));

// Every entry below `wurzel`: a file with its bytes, a folder as "<name>/", a link as
// "-> <target>" (never followed).
using Baum = QMap<QString, QByteArray>;
Baum baum(const QString& wurzel) {
  Baum b;
  QDirIterator it(wurzel, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QFileInfo f = it.fileInfo();
    const QString rel = QDir(wurzel).relativeFilePath(p);
    if (f.isSymLink())
      b.insert(rel, "-> " + QFile::encodeName(f.symLinkTarget()));
    else if (f.isDir())
      b.insert(rel + "/", {});
    else
      b.insert(rel, Dateiinhalt(p));
  }
  return b;
}
void baumSetzen(const QString& wurzel, const Baum& b) {
  QDir(wurzel).removeRecursively();  // links inside are removed, never followed
  QDir().mkpath(wurzel);
  for (auto it = b.cbegin(); it != b.cend(); ++it) {
    const QString p = QDir(wurzel).filePath(it.key());
    if (it.key().endsWith('/'))
      QDir().mkpath(p);
    else if (it.value().startsWith("-> "))
      QFile::link(QFile::decodeName(it.value().mid(3)), p);
    else
      DateiAnlegen(p, it.value());
  }
}

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }
}  // namespace

class LexikonJournalTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    DatenbankenAnlegen();
    // a first update brought pictures "a" and "x"; the next brings "a" changed and "b" new,
    // and no longer names "x"
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 2, 9)",
             {kLexikonTag, kFrueher, kFrueher, kFrueher, kFrueher, kLexikonTag});
    Entfernt(kDBUpdate,
             "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', "
             "85, 10, '01.04.2026 08:00:00', '010420260800004321')");
    Entfernt(kDBUpdate, "INSERT INTO lexikon VALUES (7, '2026-03-02 09:15:00')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonkapitel VALUES (7, 'Kalk', 'Kalkung')");
    Entfernt(kDBUpdate, "INSERT INTO lexikonsuchbegriff VALUES ('Kalk', 1, 7, 0)");
    FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Neu</p>");
    LexikonBilderAufDemServer({"a", "x"}, 1);
    Einst().datLetztesUpdate = kLexikonTag;
    AktualisierungsAnzeige anzeige;
    AktualisierungsOptionen optionen;
    optionen.pausenFaktor = 0;
    optionen.major = 1;
    optionen.minor = 3;
    optionen.revision = 0;
    ASSERT_EQ(DatenAktualisierenMit(anzeige, optionen).ergebnis,
              AktualisierungsErgebnis::Aktualisiert);
    vorher_ = bilder();
    LexikonBilderAufDemServer({"a", "b"}, 2);
    FtpDateiLegen("Kep/Lexikon/7.txt", "<p>Zweite</p>");
    nachher_ = vorher_;
    for (const QString n : {"a", "b"})
      for (const char* o : {"Vollbild", "Vorschau"})
        nachher_.insert(QString("%1/%2.jpg").arg(o, n), LexikonBild(o, 2, n));
    nachher_.remove("Vollbild/x.jpg");
    nachher_.remove("Vorschau/x.jpg");
    // the run in its own process reads the last update from the settings
    Einst().datLetztesUpdate = kLexikonTag;
    EinstellungenSpeichern();
    DatenbankenSchliessen();
    DateiAnlegen(kanarie(), "OPFER");
    programmordner_ = baum(ProgrammOrdner());
  }

  // The two picture folders, as the user sees them.
  Baum bilder() const {
    Baum b;
    for (const char* o : {"Vollbild", "Vorschau"}) {
      const Baum t = baum(pfad("Lexikon/Bilder/") + o);
      for (auto it = t.cbegin(); it != t.cend(); ++it)
        b.insert(QString(o) + "/" + it.key(), it.value());
    }
    return b;
  }

  QString kanarie() const { return tmp_->filePath("victim.txt"); }
  QString journal() const { return AktualisierungsBuehne() + "/journal"; }

  // The update in its own process, killed before its commit (at the rename that brings the
  // list of delivered pictures, the last to take its place) or after it (at the removal of
  // the journal); the program folder as the kill left it.
  Baum abbrechen(bool nachDemFestschreiben) {
    baumSetzen(ProgrammOrdner(), programmordner_);
    const QStringList strace =
        nachDemFestschreiben
            ? QStringList{"-P", journal(), "-e", "inject=unlink:signal=KILL:when=1"}
            : QStringList{"-P", AktualisierungsBuehne() + "/neu/" + kGelieferteBilder, "-e",
                          "inject=rename:signal=KILL:when=1"};
    const GestoerterLauf l = GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF, strace);
    EXPECT_TRUE(l.getoetet) << l.ausgabe.toStdString();
    EXPECT_TRUE(QFile::exists(journal()));
    return baum(ProgrammOrdner());
  }

  Baum programmordner_, vorher_, nachher_;
};

// The journal as the kill left it is used: the next start undoes the update, or finishes it.
// Then the picture paths of a journal that do not stay in the picture folders: "Vorschau" made
// a link into "Bilder-Archiv" beside "Bilder" (whose name begins like it), or a link that
// leads nowhere (a drive not mounted), or a line that names a file of the user's directly in
// "Lexikon/Bilder". Such a journal is damaged: the start moves no picture and no file of the
// user's, puts the staging folder aside whole (into a folder of its own, also where a link
// to a folder elsewhere has that folder's name), says so, and neither creates nor touches
// anything beside the program folder.
TEST_F(LexikonJournalTest, PfadeAusserhalbDerBilderordnerEntscheidenNichts) {
  const QString bilderOrdner = pfad("Lexikon/Bilder");
  const QString archiv = pfad("Lexikon/Bilder-Archiv");
  const QString stick = tmp_->filePath("Stick");
  const QString aussen = tmp_->filePath("aussen");
  ASSERT_TRUE(QDir().mkpath(aussen));
  const auto notizen = [&] {
    DateiAnlegen(bilderOrdner + "/Notizen.txt", "meine Notizen");
    QByteArray text = Dateiinhalt(journal());
    ASSERT_TRUE(text.endsWith("\nende\n")) << text.toStdString();
    text.insert(text.size() - 5, "entfernen Notizen.txt\n");
    QFile j(journal());
    ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
    j.write(text);
  };
  const struct Fall {
    const char* name;
    std::function<void()> stoeren;
    QString zeile;  // the first line of the journal that names a place outside; none: usable
  } faelle[] = {
      {"wie abgebrochen", [] {}, {}},
      {"Vorschau führt nach Bilder-Archiv",
       [&] {
         ASSERT_TRUE(QDir().rename(bilderOrdner + "/Vorschau", archiv));
         ASSERT_TRUE(QFile::link(archiv, bilderOrdner + "/Vorschau"));
       },
       "Vorschau/"},
      {"Vorschau führt ins Leere",
       [&] {
         ASSERT_TRUE(QDir().mkpath(tmp_->filePath("ausgehängt")));
         ASSERT_TRUE(
             QDir().rename(bilderOrdner + "/Vorschau", tmp_->filePath("ausgehängt/Vorschau")));
         ASSERT_TRUE(QFile::link(stick + "/Vorschau", bilderOrdner + "/Vorschau"));
       },
       "Vorschau/"},
      {"eine Datei des Benutzers direkt im Bilderordner", notizen, "entfernen Notizen.txt"},
      // and the folder it would go aside into is a link to a folder beside the program folder
      {"beiseite nur in einen eigenen Ordner",
       [&] {
         notizen();
         ASSERT_TRUE(QFile::link(
             aussen, pfad("Lexikon/Unterbrochene Aktualisierung " +
                          QFileInfo(journal()).lastModified().toString("yyyyMMdd-HHmmss"))));
       },
       "entfernen Notizen.txt"},
  };
  for (const bool nachDemFestschreiben : {false, true}) {
    const Baum abgebrochen = abbrechen(nachDemFestschreiben);
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.name) +
                   (nachDemFestschreiben ? ", nach dem Festschreiben" : ", vor dem Festschreiben"));
      baumSetzen(ProgrammOrdner(), abgebrochen);
      QDir(tmp_->filePath("ausgehängt")).removeRecursively();
      f.stoeren();
      const Baum bereit = baum(AktualisierungsBuehne());
      const Baum lexikon = baum(pfad("Lexikon"));
      const QString text = QString::fromUtf8(Dateiinhalt(journal()));
      const auto zeilen = text.split('\n');
      const auto falsch = std::find_if(zeilen.cbegin(), zeilen.cend(), [&](const QString& z) {
        return !f.zeile.isEmpty() && z.contains(f.zeile);
      });

      const GestoerterLauf l =
          GestoertAusfuehren(KEP_AKTUALISIERUNG_LAUF, {}, QStringList{"start"});
      ASSERT_TRUE(l.gestartet) << "der Start endet nicht";
      EXPECT_EQ(l.code, 0) << l.ausgabe.toStdString();
      EXPECT_EQ(Dateiinhalt(kanarie()), "OPFER");
      EXPECT_FALSE(QFileInfo::exists(stick));
      EXPECT_TRUE(QDir(aussen).isEmpty());
      EXPECT_FALSE(QFileInfo::exists(AktualisierungsBuehne()));
      const QStringList m = MeldungenDesLaufs(l);
      const QStringList beiseite =
          QDir(pfad("Lexikon"))
              .entryList({"Unterbrochene Aktualisierung *"}, QDir::Dirs | QDir::NoSymLinks);
      if (f.zeile.isEmpty()) {
        EXPECT_TRUE(m.isEmpty()) << l.ausgabe.toStdString();
        EXPECT_TRUE(beiseite.isEmpty());
        EXPECT_EQ(DateienLesbar(bilder()),
                  DateienLesbar(nachDemFestschreiben ? nachher_ : vorher_));
        continue;
      }
      ASSERT_NE(falsch, zeilen.cend()) << text.toStdString();
      // no picture and no file of the user's moved: the folders as they were, the staging
      // folder aside
      Baum jetzt = baum(pfad("Lexikon"));
      for (const QString& k : jetzt.keys())
        if (!beiseite.isEmpty() && k.startsWith(beiseite.first() + "/")) jetzt.remove(k);
      Baum erwartet = lexikon;
      for (const QString& k : erwartet.keys())
        if (k.startsWith(QFileInfo(AktualisierungsBuehne()).fileName() + "/")) erwartet.remove(k);
      EXPECT_EQ(DateienLesbar(jetzt), DateienLesbar(erwartet));
      EXPECT_EQ(m.size(), 1) << l.ausgabe.toStdString();
      if (beiseite.size() != 1 || m.size() != 1) {
        ADD_FAILURE() << "nicht beiseitegelegt: " << beiseite.join(" | ").toStdString();
        continue;
      }
      const QString abseits = pfad("Lexikon/" + beiseite.first());
      EXPECT_EQ(DateienLesbar(baum(abseits)), DateienLesbar(bereit));
      EXPECT_TRUE(m[0].startsWith("Das Journal der unterbrochenen Aktualisierung des Lexikons, " +
                                  nativ(journal()) + ", ist beschädigt: Zeile " +
                                  QString::number(falsch - zeilen.cbegin() + 1) +
                                  " nennt eine Datei außerhalb des Ordners " + nativ(bilderOrdner) +
                                  ": „" + *falsch + "“.\n"))
          << m[0].toStdString();
      EXPECT_TRUE(m[0].contains(" liegen unverändert im Ordner " + nativ(abseits) + ".\n"))
          << m[0].toStdString();
    }
  }
}
