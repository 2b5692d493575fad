#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>

#include "Systemfehler.h"
#include "TestUmgebung.h"
#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/SystemEinstellungen.h"
#include "data/Zahlen.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"
#include "platform/Registry.h"

namespace {
const QString kBasis = "Software\\VEK-Software\\Kep-Korlam\\";
void setze(const QString& abschnitt, const QString& name, const QString& wert) {
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kBasis + abschnitt, name, wert);
}
}  // namespace

class EinstellungenTest : public TestUmgebung {};

TEST_F(EinstellungenTest, LeererSpeicherGibtVorgaben) {
  EinstellungenLaden();
  const auto& e = Einst();
  EXPECT_EQ(e.strMarktID, "0000");
  EXPECT_EQ(e.intDS, 14);
  EXPECT_TRUE(IstNullDatum(e.datLetzteDS));
  EXPECT_EQ(e.datLetztesUpdate, QDate(2013, 4, 24).startOfDay());
  EXPECT_EQ(e.strDatenAufServer, "Falsch");
  EXPECT_EQ(e.strUpdatebeiStart, "Falsch");
  EXPECT_EQ(e.intRot, 150);
  EXPECT_EQ(e.intGruen, 204);
  EXPECT_EQ(e.intBlau, 0);
  EXPECT_EQ(e.intRotHell, 182);
  EXPECT_EQ(e.intGruenHell, 236);
  EXPECT_EQ(e.intBlauHell, 32);
  EXPECT_EQ(e.strFensterAnsicht, "2");
  EXPECT_EQ(e.sngFensterTop, 0);
  EXPECT_EQ(e.sngFensterHoehe, 0);
  EXPECT_EQ(e.strFensterZeigen, "Analysenwerte");
  EXPECT_EQ(e.strLexikonAnzeige, "Bodenuntersuchung");
  EXPECT_TRUE(e.blnAnzeigeAktuellFl);
  EXPECT_TRUE(e.blnImmerOptimal);
}

TEST_F(EinstellungenTest, SeitenschluesselWirdNormalisiert) {
  const std::pair<QString, QString> faelle[] = {
      {"NPK2b", "NPK"},   {"NPK3", "NPK"},     {"MKEditor", "NPK"},
      {"Lexikon", "Analysenwerte"}, {"Kein", "Kein"}, {"Analysenwerte", "Analysenwerte"}};
  for (const auto& [gespeichert, erwartet] : faelle) {
    setze("Fenster", "strFensterZeigen", gespeichert);
    EinstellungenLaden();
    EXPECT_EQ(Einst().strFensterZeigen, erwartet) << gespeichert.toStdString();
  }
}

TEST_F(EinstellungenTest, NurWahrIstWahr) {
  for (const char* text : {"wahr", "True", "1", "WAHR"}) {
    setze("Variablen", "blnImmerOptimal", text);
    EinstellungenLaden();
    EXPECT_FALSE(Einst().blnImmerOptimal) << text;
  }
  setze("Variablen", "blnImmerOptimal", "Wahr");
  EinstellungenLaden();
  EXPECT_TRUE(Einst().blnImmerOptimal);
}

TEST_F(EinstellungenTest, HelleFarbeNichtBegrenzt) {
  setze("Einstellungen", "Rot", "240");
  EinstellungenLaden();
  EXPECT_EQ(Einst().intRotHell, 272);
  EXPECT_EQ(FarbKanal(Einst().intRotHell), 255);
  EXPECT_EQ(FarbWert(Einst().intRotHell, 0, 0), 255);
}

TEST_F(EinstellungenTest, UnlesbareWerteBehaltenAltenWert) {
  setze("Datenbank", "intDS", "viele");
  setze("Datenbank", "datLetzteDS", "05.03.2014 10:30:00");
  EinstellungenLaden();
  EXPECT_EQ(Einst().intDS, 0);
  EXPECT_EQ(Einst().datLetzteDS, QDate(2014, 3, 5));
}

TEST_F(EinstellungenTest, SpeichernUndLadenGibtDasselbe) {
  EinstellungenLaden();
  auto& e = Einst();
  e.strMarktID = "1003";
  e.intDS = 7;
  e.datLetzteDS = QDate(2026, 1, 2);
  e.sngFensterHoehe = 9000.5f;
  e.blnAnzeigeAktuellFl = false;
  e.strFensterZeigen = "NPK2";
  EinstellungenSpeichern(120, 240);
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + "Datenbank", "datLetzteDS"),
            QString("02.01.2026"));
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + "Variablen",
                              "blnAnzeigeAktuellFl"),
            QString("Falsch"));
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + "Einstellungen", "Kep-Hoehe"),
            QString("9000,5"));
  EinstellungenZuruecksetzen();
  Einst().strDatumsformat = "dd.mm.yyyy";
  EinstellungenLaden();
  EXPECT_EQ(Einst().strMarktID, "1003");
  EXPECT_EQ(Einst().intDS, 7);
  EXPECT_EQ(Einst().datLetzteDS, QDate(2026, 1, 2));
  EXPECT_FLOAT_EQ(Einst().sngFensterHoehe, 9000.5f);
  EXPECT_EQ(Einst().sngFensterTop, 120);
  EXPECT_FALSE(Einst().blnAnzeigeAktuellFl);
  EXPECT_EQ(Einst().strFensterZeigen, "NPK");
}

TEST_F(EinstellungenTest, MarktWirdMaschinenweitGeschrieben) {
  Einst().strMarktID = "1002";
  MarktIDSpeichern();
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_LOCAL_MACHINE,
                              "Software\\VEK-Software\\Kep\\Markt", "MarktID"),
            QString("1002"));
  EXPECT_FALSE(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + "Markt", "MarktID"));
}

TEST_F(EinstellungenTest, ZuLangerWertGiltAlsFehlend) {
  setze("Variablen", "strLexikonAnzeige", QString(300, 'x'));
  EinstellungenLaden();
  EXPECT_EQ(Einst().strLexikonAnzeige, "Bodenuntersuchung");
}

TEST_F(EinstellungenTest, VorgabenAuchMitAmerikanischemDatum) {
  GebietsschemaSetzen(QLocale(QLocale::English, QLocale::UnitedStates));
  EinstellungenZuruecksetzen();
  SystemEinstellungenLesen();
  EinstellungenLaden();
  EXPECT_EQ(Einst().datLetztesUpdate, QDate(2013, 4, 24).startOfDay());
  Einst().datLetzteDS = QDate(2026, 3, 5);
  EinstellungenSpeichern();
  EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + "Datenbank", "datLetzteDS"),
            QString("03/05/2026"));
  EinstellungenZuruecksetzen();
  SystemEinstellungenLesen();
  EinstellungenLaden();
  EXPECT_EQ(Einst().datLetzteDS, QDate(2026, 3, 5));
  EXPECT_EQ(Einst().datLetztesUpdate, QDate(2013, 4, 24).startOfDay());
}

// A settings file that cannot be written is said once, and a good one again stays silent.
TEST_F(EinstellungenTest, NichtBeschreibbarerSpeicherWirdEinmalGemeldet) {
  const QString datei = RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER);
  EinstellungenLaden();
  ASSERT_TRUE(EinstellungenSpeichern());
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
  ASSERT_TRUE(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
  Einst().strMarktID = "17";
  {
    DateirechteWirksam rechte;
    EXPECT_FALSE(EinstellungenSpeichern());
    EXPECT_FALSE(EinstellungenSpeichern());  // said once per run
  }
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains(QDir::toNativeSeparators(datei)));
  EXPECT_TRUE(GezeigteMeldungen().first().text.contains("nicht beschreibbar"));
  EXPECT_EQ(GezeigteMeldungen().first().symbol, MeldungSymbol::Warnung);
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("MarktID=0000"));
  QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(EinstellungenSpeichern());
  EXPECT_EQ(GezeigteMeldungen().size(), 1);
}

namespace {
// A settings file's values by section and name, read from its lines as they lie on disk (a
// QSettings of this process may answer from what it read before).
QMap<QString, QString> werteDerEinstellungsdatei(const QString& datei) {
  QMap<QString, QString> werte;
  QString abschnitt;
  for (const QString& zeile : QString::fromUtf8(Dateiinhalt(datei)).split('\n')) {
    if (zeile.startsWith('['))
      abschnitt = zeile;
    else if (const auto gleich = zeile.indexOf('='); gleich > 0)
      werte[abschnitt + zeile.left(gleich)] = zeile.mid(gleich + 1);
  }
  return werte;
}
}  // namespace

// The shutdown's save run in a process of its own (every value changed from the one it
// loaded), under strace.
class EinstellungenAbbruchTest : public TestUmgebung {
 protected:
  void SetUp() override {
    TestUmgebung::SetUp();
    if (!StraceVorhanden())
      GTEST_SKIP() << "strace fehlt oder darf hier nicht verfolgen (scripts/setup installiert es)";
    datei_ = RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER);
    auto& e = Einst();
    EinstellungenLaden();
    e.strMarktID = "1003";
    e.strProgrammVerz = "/home/gärtner/Kep";
    e.strVersion = "1.0.0";
    e.strProgrammID = "20260504103000ABCD";
    e.datLetzteDS = QDate(2026, 5, 1);
    e.sngFensterHoehe = 9000;
    e.sngFensterBreite = 12000;
    ASSERT_TRUE(EinstellungenSpeichern(300, 450));
    alt_ = Dateiinhalt(datei_);
  }

  // Each run starts from the settings this test saved: the file and nothing beside it.
  GestoerterLauf speichern(const QStringList& strace) {
    QDir(QFileInfo(datei_).path()).removeRecursively();
    DateiAnlegen(datei_, alt_);
    return GestoertAusfuehren(KEP_EINSTELLUNGEN_LAUF, strace, {});
  }

  QString datei_;
  QByteArray alt_;
};

// The save replaces the file once, by a finished file put in its place, however many values
// it holds.
TEST_F(EinstellungenAbbruchTest, EineErsetzungJeSpeichern) {
  const QString spur = tmp_->filePath("spur.txt");
  const GestoerterLauf l =
      speichern({"-e", "trace=link,linkat,rename,renameat,renameat2", "-o", spur});
  ASSERT_TRUE(l.gestartet);
  ASSERT_EQ(l.code, 0);
  QStringList ersetzungen;
  for (const QString& zeile : QString::fromUtf8(Dateiinhalt(spur)).split('\n'))
    if (zeile.contains('"' + datei_ + '"') && zeile.endsWith(" = 0")) ersetzungen << zeile;
  EXPECT_EQ(ersetzungen.size(), 1) << ersetzungen.join('\n').toStdString();
  EXPECT_NE(Dateiinhalt(datei_), alt_);
}

// Killed at any step of the save, the file holds every value of the last run or every value
// of this one.
TEST_F(EinstellungenAbbruchTest, AbbruchHinterlaesstAlleAltenOderAlleNeuenWerte) {
  const QMap<QString, QString> alt = werteDerEinstellungsdatei(datei_);
  ASSERT_EQ(speichern({}).code, 0);
  const QMap<QString, QString> neu = werteDerEinstellungsdatei(datei_);
  ASSERT_EQ(neu.keys(), alt.keys());
  for (const QString& name : alt.keys()) ASSERT_NE(alt[name], neu[name]) << name.toStdString();

  // openat only where the settings lie: the program's start opens its libraries too
  const QString ordner = QFileInfo(datei_).path();
  const QStringList nurEinstellungen{"-P", ordner, "-P", datei_, "-P", datei_ + ".lock"};
  int abbrueche = 0;
  for (const char* aufruf : {"mkdir", "openat", "flock", "write", "fchmod", "fdatasync", "fsync",
                             "link", "linkat", "rename", "renameat", "renameat2", "unlink"}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(QString("%1 Nr. %2").arg(aufruf).arg(n).toStdString());
      ASSERT_LT(n, 100);
      const QStringList ort = QString(aufruf) == "openat" ? nurEinstellungen : QStringList();
      const GestoerterLauf l = speichern(
          ort + QStringList{"-e", QString("inject=%1:signal=KILL:when=%2").arg(aufruf).arg(n)});
      ASSERT_TRUE(l.gestartet);
      const QMap<QString, QString> werte = werteDerEinstellungsdatei(datei_);
      if (!l.getoetet) {
        EXPECT_EQ(l.code, 0);
        EXPECT_EQ(werte, neu);
        break;
      }
      ++abbrueche;
      if (werte == alt || werte == neu) continue;
      QStringList neueWerte;
      for (const QString& name : alt.keys())
        if (werte.value(name) == neu[name]) neueWerte << name;
      FAIL() << "neu nur: " << neueWerte.join(", ").toStdString() << "\n"
             << Dateiinhalt(datei_).toStdString();
    }
  }
  EXPECT_GT(abbrueche, 0);
}

// A save killed with its lock made but still empty, or with the finished file not yet renamed
// from Qt's temporary name: the next save goes through at once. An empty lock would hold every
// save for 30 s (the program's end too, when the user starts it again at once); it goes, and so
// does the empty helper that Qt locks while it clears a lock whose program is gone (a kill
// while it made it, after an earlier kill left the lock). The temporary file stays: by its
// name alone it could be a file of the user's ("benutzer.ini.backup").
TEST_F(EinstellungenAbbruchTest, NaechstesSpeichernNachAbbruch) {
  const QString ordner = QFileInfo(datei_).path();
  const QString sperre = datei_ + ".lock";
  const struct Fall {
    const char* name;
    QList<QStringList> abbrueche;  // one kill after the other
  } faelle[] = {
      {"Sperre leer", {{"-P", sperre, "-e", "inject=write:signal=KILL:when=1"}}},
      {"vor der Umbenennung", {{"-e", "inject=rename,renameat,renameat2:signal=KILL:when=1"}}},
      {"Hilfssperre leer",
       {{"-P", sperre, "-e", "inject=fdatasync:signal=KILL:when=1"},
        {"-P", sperre + ".rmlock", "-e", "inject=write:signal=KILL:when=1"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (qsizetype i = 0; i < f.abbrueche.size(); ++i) {
      const GestoerterLauf abbruch =
          i == 0 ? speichern(f.abbrueche[i])
                 : GestoertAusfuehren(KEP_EINSTELLUNGEN_LAUF, f.abbrueche[i], {});
      ASSERT_TRUE(abbruch.getoetet);
    }
    QStringList bleibt = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    ASSERT_NE(bleibt, QStringList{"benutzer.ini"});
    bleibt.removeAll("benutzer.ini.lock");
    bleibt.removeAll("benutzer.ini.lock.rmlock");
    const GestoerterLauf naechstes = GestoertAusfuehren(KEP_EINSTELLUNGEN_LAUF, {}, {}, 20000);
    ASSERT_TRUE(naechstes.gestartet) << "das Speichern wartet";
    EXPECT_EQ(naechstes.code, 0);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), bleibt);
    EXPECT_FALSE(werteDerEinstellungsdatei(datei_).isEmpty());
  }
}

// Only a file is read or written at the settings' name and their lock's: a named pipe there
// would hold the start or the end for good, a device would never end. The load finds nothing
// there, the save fails and leaves it as it is. A link to a file elsewhere is used.
TEST_F(EinstellungenAbbruchTest, NurEineDateiWirdGelesenOderGeschrieben) {
  const QString ordner = QFileInfo(datei_).path();
  const QString woanders = tmp_->filePath("woanders.ini");
  const auto pipe = [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; };
  const struct Fall {
    const char* name;
    std::function<bool()> anlegen;
    int code;
  } faelle[] = {
      {"Pipe statt Datei", [&] { return QFile::remove(datei_) && pipe(datei_); }, 1},
      {"Pipe statt Sperre", [&] { return pipe(datei_ + ".lock"); }, 1},
      {"Gerät statt Datei", [&] { return QFile::remove(datei_) && QFile::link("/dev/zero", datei_); }, 1},
      {"Ordner statt Sperre", [&] { return QDir().mkdir(datei_ + ".lock"); }, 1},
      // read once the lock is found left by a program that is gone
      {"Pipe statt Hilfssperre",
       [&] {
         DateiAnlegen(datei_ + ".lock", "2147483000\nkep_einstellungen_lauf\n" +
                                            QSysInfo::machineHostName().toUtf8() + "\n");
         return pipe(datei_ + ".lock.rmlock");
       },
       1},
      {"Verknüpfung zu einer Datei",
       [&] { return QFile::rename(datei_, woanders) && QFile::link(woanders, datei_); }, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QDir(ordner).removeRecursively();
    QFile::remove(woanders);
    DateiAnlegen(datei_, alt_);
    ASSERT_TRUE(f.anlegen());
    QStringList vorher;
    for (const QFileInfo& i : QDir(ordner).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      vorher << i.fileName() + (i.isSymLink() ? " -> " + i.symLinkTarget() : "");
    const GestoerterLauf l = GestoertAusfuehren(KEP_EINSTELLUNGEN_LAUF, {}, {}, 20000);
    ASSERT_TRUE(l.gestartet) << "das Programm wartet";
    EXPECT_EQ(l.code, f.code);
    QStringList danach;
    for (const QFileInfo& i : QDir(ordner).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      danach << i.fileName() + (i.isSymLink() ? " -> " + i.symLinkTarget() : "");
    EXPECT_EQ(danach, vorher);
    if (f.code == 0) {
      EXPECT_NE(Dateiinhalt(woanders), alt_);
    }
  }
}

// Every value the shutdown saves arrives at the next start: each set apart from its default,
// saved, then loaded into settings as fresh as a start's. A value the save leaves out would be
// back at its default at every start.
TEST_F(EinstellungenTest, JederGespeicherteWertKommtBeimNaechstenStartAn) {
  using E = Einstellungen;
  const struct Wert {
    const char* abschnitt;
    const char* name;
    std::function<void(E&)> setzen;  // a value that no default has
    QString text;                    // as the file holds it
    std::function<QString(const E&)> geladen;  // none: only read by others
  } werte[] = {
      {"Markt", "MarktID", [](E& e) { e.strMarktID = "1003"; }, "1003",
       [](const E& e) { return e.strMarktID; }},
      {"Pfade", "Kep-Verz", [](E& e) { e.strProgrammVerz = "/home/gärtner/Kep"; },
       "/home/gärtner/Kep", nullptr},
      {"Version", "Version", [](E& e) { e.strVersion = "2.1.0"; }, "2.1.0",
       [](const E& e) { return e.strVersion; }},
      {"Version", "ProgrammID", [](E& e) { e.strProgrammID = "20260504103000ABCD"; },
       "20260504103000ABCD", [](const E& e) { return e.strProgrammID; }},
      {"Einstellungen", "Kep-Hoehe", [](E& e) { e.sngFensterHoehe = 9000.5f; }, "9000,5",
       [](const E& e) { return ZahlText(e.sngFensterHoehe); }},
      {"Einstellungen", "Kep-Breite", [](E& e) { e.sngFensterBreite = 12015; }, "12015",
       [](const E& e) { return ZahlText(e.sngFensterBreite); }},
      {"Einstellungen", "Kep-Ansicht", [](E& e) { e.strFensterAnsicht = "1"; }, "1",
       [](const E& e) { return e.strFensterAnsicht; }},
      {"Einstellungen", "Rot", [](E& e) { e.intRot = 10; }, "10",
       [](const E& e) { return QString::number(e.intRot); }},
      {"Einstellungen", "Gruen", [](E& e) { e.intGruen = 20; }, "20",
       [](const E& e) { return QString::number(e.intGruen); }},
      {"Einstellungen", "Blau", [](E& e) { e.intBlau = 30; }, "30",
       [](const E& e) { return QString::number(e.intBlau); }},
      {"Einstellungen", "Kep-Top", [](E& e) { e.sngFensterTop = 315; }, "315",
       [](const E& e) { return ZahlText(e.sngFensterTop); }},
      {"Einstellungen", "Kep-Left", [](E& e) { e.sngFensterLeft = 450; }, "450",
       [](const E& e) { return ZahlText(e.sngFensterLeft); }},
      {"Datenbank", "intDS", [](E& e) { e.intDS = 7; }, "7",
       [](const E& e) { return QString::number(e.intDS); }},
      {"Datenbank", "datLetzteDS", [](E& e) { e.datLetzteDS = QDate(2026, 1, 2); }, "02.01.2026",
       [](const E& e) { return DatumText(e.datLetzteDS); }},
      {"Datenbank", "DatenAufServer", [](E& e) { e.strDatenAufServer = "Wahr"; }, "Wahr",
       [](const E& e) { return e.strDatenAufServer; }},
      {"Datenbank", "datLetztesUpdate",
       [](E& e) { e.datLetztesUpdate = QDateTime(QDate(2025, 11, 3), QTime(9, 15)); },
       "03.11.2025", [](const E& e) { return DatumText(e.datLetztesUpdate.date()); }},
      {"Datenbank", "UpdatebeiStart", [](E& e) { e.strUpdatebeiStart = "Wahr"; }, "Wahr",
       [](const E& e) { return e.strUpdatebeiStart; }},
      {"Fenster", "strFensterZeigen", [](E& e) { e.strFensterZeigen = "NPK"; }, "NPK",
       [](const E& e) { return e.strFensterZeigen; }},
      {"Variablen", "strLexikonAnzeige", [](E& e) { e.strLexikonAnzeige = "Kalk"; }, "Kalk",
       [](const E& e) { return e.strLexikonAnzeige; }},
      {"Variablen", "blnAnzeigeAktuellFl", [](E& e) { e.blnAnzeigeAktuellFl = false; }, "Falsch",
       [](const E& e) { return WahrFalsch(e.blnAnzeigeAktuellFl); }},
      {"Variablen", "blnImmerOptimal", [](E& e) { e.blnImmerOptimal = false; }, "Falsch",
       [](const E& e) { return WahrFalsch(e.blnImmerOptimal); }},
  };
  // each value apart from its default, so that one left out shows
  EinstellungenLaden();
  for (const Wert& w : werte) {
    if (!w.geladen) continue;
    EXPECT_NE(w.geladen(Einst()), w.text) << w.abschnitt << "/" << w.name;
  }
  for (const Wert& w : werte) w.setzen(Einst());
  ASSERT_TRUE(EinstellungenSpeichern());

  EinstellungenZuruecksetzen();
  SystemEinstellungenLesen();
  EinstellungenLaden();
  for (const Wert& w : werte) {
    SCOPED_TRACE(QString("%1/%2").arg(w.abschnitt, w.name).toStdString());
    EXPECT_EQ(RegistryWertLesen(RegistryWurzel::HKEY_CURRENT_USER, kBasis + w.abschnitt, w.name),
              w.text);
    if (w.geladen) {
      EXPECT_EQ(w.geladen(Einst()), w.text);
    }
  }
  // a value the save gains needs its line above
  EXPECT_EQ(werteDerEinstellungsdatei(RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER)).size(),
            std::size(werte));
}
