#include "data/Datenbank.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

namespace {
const QString kKep = QStringLiteral("cnKep");
const QString kDaten = QStringLiteral("cnDaten");

QString verbindungsName(SchemaDB db) { return db == SchemaDB::Kep ? kKep : kDaten; }
QString& pfad(SchemaDB db) { return db == SchemaDB::Kep ? Einst().strPfadKep : Einst().strPfadDaten; }
QString standardPfad(SchemaDB db) {
  return ProgrammPfad(db == SchemaDB::Kep ? "Daten/Kep.VEK" : "Daten/Daten.VEK");
}

// Connection used only for a check or a copy, removed afterwards.
class PruefVerbindung {
 public:
  explicit PruefVerbindung(const QString& datei) {
    static int zaehler = 0;
    name_ = QString("kep_pruefung_%1").arg(++zaehler);
    auto db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(datei);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    db.open();
  }
  ~PruefVerbindung() { QSqlDatabase::removeDatabase(name_); }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

QString einzelwert(QSqlDatabase db, const QString& sql, bool* ok) {
  QSqlQuery q(db);
  *ok = q.exec(sql) && q.next();
  return *ok ? q.value(0).toString() : q.lastError().text();
}

bool verbindungOeffnen(SchemaDB db, const QString& datei) {
  const QString name = verbindungsName(db);
  {
    auto c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                          : QSqlDatabase::addDatabase("QSQLITE", name);
    c.close();
    c.setDatabaseName(datei);
    if (!c.open()) return false;
    QSqlQuery q(c);
    q.exec("PRAGMA foreign_keys = OFF");
    // WAL keeps readers and the one writer apart; read back what the file agreed to.
    if (q.exec("PRAGMA journal_mode = WAL") && q.next() &&
        q.value(0).toString().compare("wal", Qt::CaseInsensitive) != 0) {
      q.exec("PRAGMA journal_mode = DELETE");
    }
  }
  return true;
}

// The damaged file moves aside under a new name; it is never deleted.
QString beiseiteLegen(const QString& datei) {
  if (!QFile::exists(datei)) return QString();
  const QString ziel = datei + ".defekt-" + Jetzt().toString("yyyyMMdd-HHmmss");
  QString frei = ziel;
  for (int i = 2; QFile::exists(frei); ++i) frei = ziel + "-" + QString::number(i);
  if (!QFile::rename(datei, frei)) return QString();
  for (const char* anhang : {"-wal", "-shm"}) QFile::rename(datei + anhang, frei + anhang);
  return frei;
}

QString sicherungsDatum(SchemaDB db) {
  if (!IstNullDatum(Einst().datLetzteDS)) return DatumText(Einst().datLetzteDS);
  return DatumText(QFileInfo(SicherungsDatei(db)).lastModified().date());
}

struct Wiederherstellung {
  bool ausSicherung = false;
  bool ausStandard = false;
  QString fehler;
};

// Restore steps shared by the opening and the settings window's restore button.
Wiederherstellung wiederherstellen(SchemaDB db) {
  Wiederherstellung w;
  const QString ziel = standardPfad(db);
  pfad(db) = ziel;
  const QString sicherung = SicherungsDatei(db);
  if (QFile::exists(ziel) && beiseiteLegen(ziel).isEmpty()) {
    w.fehler = "Die Datei " + ziel + " kann nicht beiseitegelegt werden.";
    return w;
  }
  if (QFile::exists(sicherung) && DatenbankPruefen(sicherung, db).isEmpty()) {
    const QString tmp = ziel + ".neu";
    QFile::remove(tmp);
    if (QFile::copy(sicherung, tmp) &&
        QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner) &&
        std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(ziel).constData()) == 0 &&
        verbindungOeffnen(db, ziel)) {
      w.ausSicherung = true;
      return w;
    }
    QFile::remove(tmp);
  }
  QString fehler;
  if (DatenbankNeuAnlegen(ziel, db, &fehler) && verbindungOeffnen(db, ziel)) {
    w.ausStandard = true;
  } else {
    w.fehler = fehler;
  }
  return w;
}

void wiederherstellungMelden(SchemaDB db, const Wiederherstellung& w, bool beschaedigt) {
  const bool kep = db == SchemaDB::Kep;
  if (w.ausSicherung) {
    MeldungZeigen((kep ? "Kep-DB war beschädigt, ersetzt mit der Sicherungsdatei vom "
                       : "Daten-DB war beschädigt, ersetzt mit der Sicherungsdatei vom ") +
                  sicherungsDatum(db));
  } else if (w.ausStandard && kep) {
    MeldungZeigen(beschaedigt ? "Programm-DB war beschädigt, ersetzt mit der Standarddatei"
                              : "Programm-DB fehlte, ersetzt mit der Standarddatei");
  } else if (w.ausStandard) {
    MeldungZeigen("Die Benutzerdatenbank \"Daten.VEK\" war " +
                      QString(beschaedigt ? "beschädigt" : "nicht vorhanden") +
                      " und es gibt keine gültige Sicherungsdatei. Eine neue, leere Datenbank "
                      "wurde angelegt; Ihre bisherigen Flächen und Analysen sind darin nicht "
                      "enthalten. Eine beschädigte Datei liegt unverändert im Ordner \"Daten\".",
                  kProgrammTitel, MeldungSymbol::Warnung);
  } else {
    MeldungZeigen(QString(kep ? "Die Programmdatenbank" : "Die Benutzerdatenbank") +
                      " kann nicht geöffnet werden: " + w.fehler,
                  kProgrammTitel, MeldungSymbol::Kritisch);
  }
}

void oeffnen(SchemaDB db) {
  if (pfad(db).isEmpty()) pfad(db) = standardPfad(db);
  const QString datei = pfad(db);
  const bool fehlt = !QFile::exists(datei);
  // A first start, or a shipped reference file never made: create it quietly.
  if (fehlt && !QFile::exists(SicherungsDatei(db)) && (ErsterStart() || db == SchemaDB::Kep)) {
    QString fehler;
    if (DatenbankNeuAnlegen(datei, db, &fehler) && verbindungOeffnen(db, datei)) {
      if (!ErsterStart()) wiederherstellungMelden(db, {false, true, {}}, false);
      return;
    }
  }
  const QString befund = fehlt ? QString("fehlt") : DatenbankPruefen(datei, db);
  if (befund.isEmpty() && verbindungOeffnen(db, datei)) return;
  wiederherstellungMelden(db, wiederherstellen(db), !fehlt);
}
}  // namespace

QSqlDatabase cnKep() { return QSqlDatabase::database(kKep, false); }
QSqlDatabase cnDaten() { return QSqlDatabase::database(kDaten, false); }

void DatenbankPfadeSetzen() {
  Einst().strPfadKep = standardPfad(SchemaDB::Kep);
  Einst().strPfadDaten = standardPfad(SchemaDB::Daten);
}

QString SicherungsDatei(SchemaDB db) {
  return ProgrammPfad(db == SchemaDB::Kep ? "Sicherungsdateien/Kep.IGB"
                                          : "Sicherungsdateien/Daten.IGB");
}

void ProgrammDBOeffnen() { oeffnen(SchemaDB::Kep); }
void DatenDBOeffnen() { oeffnen(SchemaDB::Daten); }

void ProgrammDBWiederherstellen() {
  wiederherstellungMelden(SchemaDB::Kep, wiederherstellen(SchemaDB::Kep), true);
}
void DatenDBWiederherstellen() {
  wiederherstellungMelden(SchemaDB::Daten, wiederherstellen(SchemaDB::Daten), true);
}

void DatenbankenSchliessen() {
  for (const QString& n : {kKep, kDaten}) {
    if (!QSqlDatabase::contains(n)) continue;
    {
      auto c = QSqlDatabase::database(n, false);
      c.close();
    }
    QSqlDatabase::removeDatabase(n);
  }
}

QString DatenbankPruefen(const QString& datei, SchemaDB db) {
  QFileInfo info(datei);
  if (!info.exists()) return "Die Datei fehlt.";
  if (info.size() < 512) return "Die Datei ist leer oder abgeschnitten.";
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return "Die Datei ist nicht lesbar.";
  if (!f.read(16).startsWith("SQLite format 3")) return "Die Datei ist keine Datenbank.";
  f.close();
  PruefVerbindung pv(datei);
  QSqlDatabase c = pv.db();
  if (!c.isOpen()) return "Die Datei lässt sich nicht öffnen.";
  bool ok = false;
  const QString check = einzelwert(c, "PRAGMA quick_check", &ok);
  if (!ok || check != "ok") return "Die Datei ist beschädigt: " + check;
  const int appId = einzelwert(c, "PRAGMA application_id", &ok).toInt();
  const int erwartet = db == SchemaDB::Kep ? kAnwendungsIdKep : kAnwendungsIdDaten;
  if (!ok || appId != erwartet) return "Die Datei gehört nicht zu diesem Programm.";
  const int version = einzelwert(c, "PRAGMA user_version", &ok).toInt();
  if (!ok || version < 1 || version > kSchemaVersion)
    return "Die Datei hat eine unbekannte Version.";
  const QStringList vorhanden = c.tables();
  for (const auto& t : SchemaTabellen(db)) {
    bool gefunden = false;
    for (const QString& v : vorhanden) gefunden |= v.compare(t.name, Qt::CaseInsensitive) == 0;
    if (!gefunden) return "Die Tabelle " + t.name + " fehlt.";
  }
  return QString();
}

bool ReferenzdatenLaden(QSqlDatabase db, QString* fehler) {
  QStringList dateien;
  QDirIterator it(":/sql", {"*.sql"}, QDir::Files);
  while (it.hasNext()) dateien << it.next();
  dateien.sort();
  for (const QString& d : dateien) {
    QFile f(d);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    // statements end with ";" at a line end; quoted text may hold semicolons elsewhere
    QString befehl;
    bool inText = false;
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (!inText && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
        while (i < text.size() && text[i] != '\n') ++i;
        befehl += '\n';
        continue;
      }
      if (c == '\'') inText = !inText;
      if (!inText && c == ';') {
        if (!befehl.trimmed().isEmpty()) {
          QSqlQuery q(db);
          if (!q.exec(befehl)) {
            if (fehler) *fehler = QFileInfo(d).fileName() + ": " + q.lastError().text();
            return false;
          }
        }
        befehl.clear();
        continue;
      }
      befehl += c;
    }
  }
  return true;
}

bool DatenbankNeuAnlegen(const QString& datei, SchemaDB db, QString* fehler) {
  if (QFile::exists(datei)) {
    if (fehler) *fehler = "Die Datei " + datei + " besteht schon.";
    return false;
  }
  QDir().mkpath(QFileInfo(datei).absolutePath());
  const QString tmp = datei + ".neu";
  QFile::remove(tmp);
  bool ok = false;
  {
    const QString name = "kep_neu";
    {
      auto c = QSqlDatabase::addDatabase("QSQLITE", name);
      c.setDatabaseName(tmp);
      ok = c.open() && SchemaAnlegen(c, db, fehler);
      if (ok && db == SchemaDB::Kep) {
        c.transaction();
        ok = ReferenzdatenLaden(c, fehler);
        ok = ok ? c.commit() : (c.rollback(), false);
      }
      c.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  if (ok) ok = std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(datei).constData()) == 0;
  if (!ok) QFile::remove(tmp);
  return ok;
}

bool DatenbankKopieren(QSqlDatabase db, const QString& ziel, QString* fehler) {
  const QString tmp = ziel + ".tmp";
  QFile::remove(tmp);
  QSqlQuery q(db);
  q.prepare("VACUUM INTO ?");
  q.addBindValue(tmp);
  if (!q.exec()) {
    if (fehler) *fehler = q.lastError().text();
    QFile::remove(tmp);
    return false;
  }
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(ziel).constData()) != 0) {
    if (fehler) *fehler = "Die Sicherungsdatei " + ziel + " kann nicht ersetzt werden.";
    QFile::remove(tmp);
    return false;
  }
  return true;
}

bool DatenbankenSichern() {
  auto& e = Einst();
  const QDate heute = Heute();
  if (IstNullDatum(e.datLetzteDS)) e.datLetzteDS = heute.addDays(-(e.intDS + 1));
  if (e.datLetzteDS.daysTo(heute) < e.intDS) return true;
  // both copies to temporary names first: a failure keeps both old backups
  struct Paar { QSqlDatabase db; QString ziel; };
  const Paar paare[] = {{cnKep(), SicherungsDatei(SchemaDB::Kep)},
                        {cnDaten(), SicherungsDatei(SchemaDB::Daten)}};
  QDir().mkpath(ProgrammPfad("Sicherungsdateien"));
  QString fehler;
  bool ok = true;
  for (const auto& p : paare) {
    const QString tmp = p.ziel + ".neu";
    ok = ok && p.db.isOpen() && DatenbankKopieren(p.db, tmp, &fehler);
  }
  for (const auto& p : paare) {
    const QString tmp = p.ziel + ".neu";
    if (ok) {
      ok = std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(p.ziel).constData()) == 0;
      if (!ok) fehler = "Die Sicherungsdatei " + p.ziel + " kann nicht ersetzt werden.";
    }
    QFile::remove(tmp);
  }
  if (!ok) {
    MeldungZeigen("Die Datensicherung konnte nicht angelegt werden. Die bisherige Sicherung "
                  "bleibt erhalten.\n" + fehler,
                  kProgrammTitel, MeldungSymbol::Warnung);
    return false;
  }
  e.datLetzteDS = heute;
  return true;
}
