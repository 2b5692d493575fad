/*
 * Describes the tables of four databases as plain data and turns these descriptions into SQL for
 * SQLite or MariaDB. Small helpers build columns, one function per database lists its tables, and
 * the server's update tables are mostly copies of the local ones under another name.
 * SchemaTabellen() builds the lists once and hands out references. The DDL functions walk a list
 * and emit each table followed by its indexes, and SchemaAnlegen() runs the result on an open
 * connection, choosing the dialect by driver. A column added or moved in a list therefore changes
 * both dialects and the mirrors together.
 */
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// The helpers fill name, SQLite type and MariaDB type in that order; I("OS", "SMALLINT") is
// INTEGER in SQLite and SMALLINT in MariaDB.
SpaltenDef T(const QString& n, const QString& maria = "VARCHAR(255)") { return {n, "TEXT", maria}; }
SpaltenDef K(const QString& n) { return {n, "TEXT", "VARCHAR(20)", true}; }  // key, NOT NULL
SpaltenDef I(const QString& n, const QString& maria = "INT") { return {n, "INTEGER", maria}; }
SpaltenDef R(const QString& n) { return {n, "REAL", "DOUBLE"}; }
SpaltenDef B(const QString& n) { return {n, "INTEGER", "TINYINT(1)"}; }
// SQLite keeps dates as text, so what is written there must already have one fixed format; only
// MariaDB checks the type.
SpaltenDef Dt(const QString& n) { return {n, "TEXT", "DATETIME"}; }
SpaltenDef D(const QString& n) { return {n, "TEXT", "DATE"}; }
// Takes a copy and returns it changed, so the markers wrap the type helpers: NN(I("ID")) gives "ID
// INTEGER NOT NULL".
SpaltenDef NN(SpaltenDef s) { s.notNull = true; return s; }
SpaltenDef U(SpaltenDef s) { s.unique = true; return s; }

// Each entry is name, columns, primary key, indexes. Where the key list is empty, as for
// DuengerID, the index on the number is not unique, so the database itself accepts two rows with
// the same number.
std::vector<TabellenDef> kep() {
  return {
      {"Bodenart", {NN(I("ID")), T("Bezeichnung"), T("Kuerzel")}, {"ID"}, {}},
      {"DuengerID",
       {K("DuengerNr"), T("Bezeichnung"), T("Typ", "VARCHAR(10)"), R("N"), R("P2O5"), R("K2O"),
        R("Mg"), I("Norg", "SMALLINT"), T("Eingabe", "VARCHAR(20)"), B("AktuellerDatensatz"),
        T("LetzteAenderung", "VARCHAR(19)"), T("ID", "VARCHAR(20)")},
       {},
       {{{"DuengerNr"}}, {{"Eingabe"}}}},
      {"DuengerInfo", {K("TextNr"), T("Text", "TEXT")}, {"TextNr"}, {}},
      {"Humus", {NN(I("ID")), T("Bereich")}, {"ID"}, {}},
      {"KalkID",
       {K("KalkNr"), T("Eingabe", "VARCHAR(20)"), T("Bezeichnung"), R("CaCO3"), R("MgCO3"),
        T("LetzteAenderung", "VARCHAR(19)"), T("ID", "VARCHAR(20)")},
       {},
       {{{"KalkNr"}}}},
      {"Kalkbedarf",
       {NN(I("Bodenart", "SMALLINT")), NN(I("OS", "SMALLINT")), NN(I("pH", "SMALLINT")), R("CaO")},
       {"Bodenart", "OS", "pH"},
       {}},
      {"KulturID",
       {K("KulturNr"), I("Tage"), R("TerminGD"), R("TerminKD1"), R("TerminKD2"), R("N"), R("NGD"),
        R("NKD1"), R("NKD2"), R("P2O5"), R("K2O"), R("Mg"), R("ph"), T("Bezeichnung"),
        I("GruppierungNr"), B("Gliederungspunkt"), B("AktuellerDatensatz")},
       {"KulturNr"},
       {{{"GruppierungNr"}}}},
      {"Lexikon", {NN(I("KapitelNr")), T("Kapitel", "MEDIUMTEXT"), Dt("LetzteAenderung")},
       {"KapitelNr"}, {}},
      {"LexikonBilder",
       {NN(I("BilderNr")), T("BildDatei"), T("Quelle", "TEXT"), I("Verweis"), I("Reihenfolge"),
        Dt("LetzteAenderung")},
       {"BilderNr"},
       {{{"Verweis"}}}},
      {"LexikonKapitel", {NN(I("KapitelNr")), T("Kapitel"), T("Ueberschrift")}, {"KapitelNr"}, {}},
      {"LexikonSuchbegriff",
       {NN(T("Suchbegriff")), B("GanzesWort"), I("Verweis"), I("Erscheinen", "SMALLINT")},
       {},
       {{{"Suchbegriff"}}}},
      {"MKFarben",
       {K("KulturID"), I("r", "SMALLINT"), I("g", "SMALLINT"), I("b", "SMALLINT")},
       {"KulturID"},
       {}},
      {"Maerkte",
       {NN(I("MarktNr", "SMALLINT")), T("Ort"), T("Zusatz"), T("Strasse"), T("PLZ", "VARCHAR(20)"),
        T("Telefon", "VARCHAR(50)")},
       {"MarktNr"},
       {}},
      {"Nutzung", {NN(I("ID", "SMALLINT")), T("Nutzung")}, {"ID"}, {}},
      {"OrgSubID",
       {K("OrgSubNr"), T("Bezeichnung"), R("menge"), R("N"), R("P2O5"), R("K2O"), R("Mg")},
       {"OrgSubNr"},
       {}},
      {"Reihenabstand", {K("KulturID"), R("Reihenabstand")}, {}, {{{"KulturID"}}}},
  };
}

// The constraints carry rules: the unique index of Nmin allows one value per area and date, and
// ZOFlaechenAnalysen has AnalysenNr alone as its key, so an analysis belongs to at most one area.
// The unique ID columns may still be NULL in several rows.
std::vector<TabellenDef> daten() {
  return {
      {"AnalysenID",
       {K("AnalysenNr"), D("Datum"), I("Bodenart", "SMALLINT"), I("BodenartKuerzel", "SMALLINT"),
        I("Humus", "SMALLINT"), R("P2O5"), R("K2O"), R("Mg"), R("pH"), Dt("LetzteAenderung"),
        U(T("ID", "VARCHAR(20)"))},
       {"AnalysenNr"},
       {}},
      {"FlaechenID",
       {U(T("ID", "VARCHAR(20)")), K("FlaechenNr"), B("Gliederungspunkt"), I("GruppierungNr"),
        T("Bezeichnung"), R("Laenge"), R("Breite"), R("Flaeche"), I("Bodenart", "SMALLINT"),
        I("kompost", "SMALLINT"), I("Nutzung", "SMALLINT"), B("AktuellerDatensatz"),
        Dt("LetzteAenderung")},
       {"FlaechenNr"},
       {{{"GruppierungNr"}}}},
      {"MKEditor",
       {K("ID"), K("MKID"), T("KulturID", "VARCHAR(20)"), T("Kultur"), R("Left"), R("Top"),
        I("Farbe"), I("Dauer", "SMALLINT"), I("Start", "SMALLINT")},
       {"ID"},
       {{{"MKID"}}}},
      {"MischkulturID",
       {K("MKID"), T("FlaechenNr", "VARCHAR(20)"), Dt("DatumPlanung")},
       {"MKID"},
       {{{"FlaechenNr"}}}},
      {"Nmin",
       {K("ID"), K("FlaechenNr"), NN(D("Datum")), R("Nmin"), I("Einheit", "SMALLINT")},
       {"ID"},
       {{{"FlaechenNr", "Datum"}, true}}},
      {"ZOFlaechenAnalysen",
       {K("FlaechenNr"), K("AnalysenNr"), D("Datum"), B("AktuellerDatensatz"),
        U(T("ID", "VARCHAR(20)"))},
       {"AnalysenNr"},
       {{{"FlaechenNr", "Datum"}}}},
  };
}

// Mirror of a local table on the server: the same fields in the same order.
TabellenDef spiegel(const QString& lokal, const QString& entfernt) {
  // Calls kep() itself and not SchemaTabellen(): that function is still initialising its own
  // static list when kepUpdate() gets here, and entering it again would be undefined behaviour.
  static const auto lokale = kep();
  for (const auto& t : lokale) {
    if (t.name == lokal) {
      // The copy takes columns, key and indexes along; only the name differs.
      TabellenDef s = t;
      s.name = entfernt;
      return s;
    }
  }
  // An unknown name yields a definition without name or columns, so `lokal` must match an entry of
  // kep() exactly, including case.
  return {};
}

std::vector<TabellenDef> kepUpdate() {
  // lexikon and lexikonbilder are written out since they differ from their local tables: the first
  // has no Kapitel text, the second no LetzteAenderung and no index on Verweis.
  std::vector<TabellenDef> v{
      {"updatemanager",
       {Dt("LetzteAenderung"), Dt("Maerkte"), Dt("KorlamDuengerID"), Dt("KulturID"),
        Dt("orgsubID"), Dt("lexikon"), I("DateiMajor"), I("DateiMinor"), I("DateiVersion")},
       {},
       {}},
      spiegel("Maerkte", "maerkte"),
      spiegel("DuengerID", "korlamduengerid"),
      spiegel("KalkID", "korlamkalkid"),
      spiegel("KulturID", "kulturid"),
      spiegel("Reihenabstand", "reihenabstand"),
      spiegel("MKFarben", "mkfarben"),
      spiegel("OrgSubID", "orgsubid"),
      {"lexikon", {NN(I("KapitelNr")), Dt("LetzteAenderung")}, {"KapitelNr"}, {}},
      spiegel("LexikonKapitel", "lexikonkapitel"),
      spiegel("LexikonSuchbegriff", "lexikonsuchbegriff"),
      {"lexikonbilder",
       {NN(I("BilderNr")), T("BildDatei"), T("Quelle", "TEXT"), I("Verweis"), I("Reihenfolge")},
       {"BilderNr"},
       {}},
  };
  return v;
}

// Neither table has a primary key, and the index over the three fields is not unique, so repeated
// rows for the same sample are accepted.
std::vector<TabellenDef> kepDatenerfassung() {
  return {
      {"analysen",
       {K("Programmid"), K("FlaechenID"), K("AnalysenID"), I("Stickstoff", "SMALLINT"),
        R("Phosphat"), R("Kalium"), R("Magnesium"), R("ph"), D("Datum"), I("Nutzung", "SMALLINT"),
        I("Bodenart", "SMALLINT"), Dt("LetzteAenderung")},
       {},
       {{{"Programmid", "FlaechenID", "AnalysenID"}}}},
      {"nmin",
       {K("Programmid"), K("FlaechenID"), I("Nmin", "SMALLINT"), D("Datum"),
        I("Einheit", "SMALLINT"), I("Nutzung", "SMALLINT"), I("kompost", "SMALLINT"),
        D("LetzteAenderung")},
       {},
       {{{"Programmid", "FlaechenID", "Datum"}}}},
  };
}

QString spaltenText(const SpaltenDef& s, bool maria) {
  // I("Tage") becomes "Tage INTEGER" for SQLite and "Tage INT NULL" for MariaDB; K("KulturNr")
  // ends in NOT NULL in both.
  QString t = s.name + " " + (maria ? s.mariadb : s.sqlite);
  if (s.notNull) t += " NOT NULL";
  else if (maria) t += " NULL";
  if (s.unique) t += " UNIQUE";
  return t;
}

QStringList ddl(SchemaDB db, bool maria) {
  QStringList out;
  for (const auto& t : SchemaTabellen(db)) {
    const QString name = maria ? t.name.toLower() : t.name;
    QStringList teile;
    for (const auto& s : t.spalten) teile << spaltenText(s, maria);
    // In SQLite a single INTEGER column named here, such as Bodenart.ID, becomes the table's
    // rowid; composite keys like that of Kalkbedarf do not.
    if (!t.primaerschluessel.isEmpty())
      teile << "PRIMARY KEY (" + t.primaerschluessel.join(", ") + ")";
    QString sql = "CREATE TABLE " + name + " (\n  " + teile.join(",\n  ") + "\n)";
    if (maria) sql += " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4";
    out << sql;
    for (const auto& ix : t.indizes) {
      // SQLite index names share one namespace per database. Nmin and ZOFlaechenAnalysen both
      // index FlaechenNr and Datum, so without the table name in front the second CREATE INDEX
      // would fail.
      const QString ixName = name + "_" + ix.spalten.join("_");
      out << QString("CREATE %1INDEX %2 ON %3 (%4)")
                 .arg(ix.unique ? "UNIQUE " : "", ixName, name, ix.spalten.join(", "));
    }
  }
  if (!maria) {
    // The application id is stored in the file header and tells the two local files apart; the
    // schema version is written for SQLite whichever database is asked for.
    if (db == SchemaDB::Kep) out << QString("PRAGMA application_id = %1").arg(kAnwendungsIdKep);
    if (db == SchemaDB::Daten) out << QString("PRAGMA application_id = %1").arg(kAnwendungsIdDaten);
    out << QString("PRAGMA user_version = %1").arg(kSchemaVersion);
  }
  return out;
}
}  // namespace

const std::vector<TabellenDef>& SchemaTabellen(SchemaDB db) {
  // All four lists are built on the first call and live until the program ends, so references and
  // pointers into them stay valid.
  static const auto k = kep();
  static const auto d = daten();
  static const auto u = kepUpdate();
  static const auto e = kepDatenerfassung();
  switch (db) {
    case SchemaDB::Kep: return k;
    case SchemaDB::Daten: return d;
    case SchemaDB::KepUpdate: return u;
    case SchemaDB::KepDatenerfassung: return e;
  }
  return k;
}

// Ignores case, so the server's "kulturid" finds an entry as well as "KulturID" does. The pointer
// leads into the static list and must not be deleted; it is null for an unknown name.
const TabellenDef* SchemaTabelle(SchemaDB db, const QString& name) {
  for (const auto& t : SchemaTabellen(db))
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QStringList SqliteDDL(SchemaDB db) { return ddl(db, false); }
QStringList MariaDBDDL(SchemaDB db) { return ddl(db, true); }

bool SchemaAnlegen(QSqlDatabase v, SchemaDB db, QString* fehler) {
  // The dialect follows the driver of the connection; any driver other than QSQLITE gets the
  // MariaDB text.
  const bool sqlite = v.driverName() == "QSQLITE";
  const QStringList befehle = sqlite ? SqliteDDL(db) : MariaDBDDL(db);
  v.transaction();
  for (const QString& b : befehle) {
    QSqlQuery q(v);
    if (!q.exec(b)) {
      // The failing statement is appended, since the driver's text alone may not show which table
      // it concerns.
      if (fehler) *fehler = q.lastError().text() + " in: " + b;
      v.rollback();
      return false;
    }
  }
  return v.commit();
}
