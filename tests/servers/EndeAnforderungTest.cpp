// A request to end the program (a real SIGTERM) while a query waits for the server: the
// update and the upload stop at once, as on a time-out, and change nothing more.
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <thread>

#include "ServerTestUmgebung.h"
#include "data/Datenaktualisierung.h"
#include "data/Datenbank.h"
#include "data/Datenuebertragung.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "platform/Dialoge.h"
#include "platform/Signale.h"

namespace {
// A second client of the server that holds a table locked until it goes: a query of the
// program on that table waits as on a busy server.
class TabellenSperre {
 public:
  TabellenSperre(const QString& datenbank, const QString& tabelle) {
    auto db = QSqlDatabase::addDatabase("QMYSQL", "sperre");
    const auto& s = Server();
    db.setHostName("127.0.0.1");
    db.setPort(s.intDBPort);
    db.setDatabaseName(datenbank);
    db.setUserName(s.strDBBenutzer);
    db.setPassword(s.strDBPasswort);
    QSqlQuery q(db);
    haelt_ = db.open() && q.exec("LOCK TABLES " + tabelle + " WRITE");
    if (!haelt_) ADD_FAILURE() << "Sperre: " << q.lastError().text().toStdString();
  }
  ~TabellenSperre() {
    {
      auto db = QSqlDatabase::database("sperre", false);
      QSqlQuery(db).exec("UNLOCK TABLES");
      db.close();
    }
    QSqlDatabase::removeDatabase("sperre");
  }
  bool haelt() const { return haelt_; }

 private:
  bool haelt_ = false;
};
}  // namespace

class EndeAnforderungTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    BeendenSignaleAbfangen([] {});
  }
  void TearDown() override {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ServerTestUmgebung::TearDown();
  }
};

TEST_F(EndeAnforderungTest, WartendeAbfrageEndetAufDasSignal) {
  Einst().datLetztesUpdate = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
  const QDateTime alt(QDate(2026, 4, 1), QTime(8, 0)), neu(QDate(2026, 5, 2), QTime(8, 0));
  const int kulturen = LokalWert(cnKep(), "SELECT COUNT(*) FROM KulturID").toInt();
  const struct Fall {
    const char* name;
    const char* datenbank;
    const char* tabelle;  // locked on the server while the step runs
    std::function<void()> vorbereiten;
    std::function<bool()> lauf;  // true when it ended as it must after the request
  } faelle[] = {
      {"Aktualisierung", "kep_update", "kulturid",
       [&] {
         // only the crops are due; the company's lime is read on every update
         Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
                  {neu, alt, alt, neu, alt, alt});
         Entfernt(kDBUpdate,
                  "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', "
                  "85, 10, '01.04.2026 08:00:00', '010420260800004321')");
       },
       [] {
         AktualisierungsAnzeige anzeige;
         AktualisierungsOptionen opt;
         opt.pausenFaktor = 0;
         return DatenAktualisierenMit(anzeige, opt).ergebnis == AktualisierungsErgebnis::Beendet;
       }},
      {"Analysen senden", "kep_datenerfassung", "analysen",
       [] {
         Lokal(
             cnDaten(),
             "INSERT INTO FlaechenID (ID, FlaechenNr, Bezeichnung) VALUES ('f', 'Fl1000', 'Beet')");
         Lokal(cnDaten(),
               "INSERT INTO AnalysenID (ID, AnalysenNr, Datum, Humus, P2O5, K2O, Mg, pH) "
               "VALUES ('a', 'An1000', '2026-04-01', 2, 20, 21, 12, 6.1)");
         Lokal(cnDaten(),
               "INSERT INTO ZOFlaechenAnalysen (ID, FlaechenNr, AnalysenNr, Datum) "
               "VALUES ('z', 'Fl1000', 'An1000', '2026-04-01')");
       },
       [] { return DatenSenden("P1") == UploadErgebnis::Fehlgeschlagen; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EndeZuruecksetzen();
    f.vorbereiten();
    qint64 dauer = -1;
    {
      TabellenSperre sperre(f.datenbank, f.tabelle);
      ASSERT_TRUE(sperre.haelt());
      // the signal comes while the window thread waits in the query
      bool wartete = false;
      std::thread signal([&] {
        wartete = AnweisungWartetAufSperre(f.datenbank);
        ::kill(::getpid(), SIGTERM);
      });
      QElapsedTimer uhr;
      uhr.start();
      EXPECT_TRUE(f.lauf());
      dauer = uhr.elapsed();
      signal.join();
      EXPECT_TRUE(wartete) << "die Abfrage wartete nicht auf den Server";
    }
    // it ended at the signal, not at the server's time-out
    EXPECT_LT(dauer, Server().intBefehlSekunden * 1000 / 2);
    EXPECT_TRUE(EndeAngefordert());
    ServerZuruecksetzen();
    ServerAdresseSetzen();
  }
  // nothing arrived that was asked for: the local crops, the update date, the server's rows
  EXPECT_EQ(LokalWert(cnKep(), "SELECT COUNT(*) FROM KulturID").toInt(), kulturen);
  EXPECT_EQ(Einst().datLetztesUpdate, QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
  EXPECT_EQ(EntferntWert(kDBDatenerfassung, "SELECT COUNT(*) FROM analysen").toInt(), 0);
}
