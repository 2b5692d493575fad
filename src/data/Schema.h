// The one definition of every table: the SQLite files and, for the tests, the MariaDB
// mirrors are made from it. The field order is a contract: the update copies by position.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

enum class SchemaDB { Kep, Daten, KepUpdate, KepDatenerfassung };

struct SpaltenDef {
  QString name;
  QString sqlite;   // SQLite type
  QString mariadb;  // MariaDB type
  bool notNull = false;
  bool unique = false;
};

struct IndexDef {
  QStringList spalten;
  bool unique = false;
};

struct TabellenDef {
  QString name;
  std::vector<SpaltenDef> spalten;
  QStringList primaerschluessel;
  std::vector<IndexDef> indizes;
};

constexpr int kAnwendungsIdKep = 1262833746;    // "KEPR"
constexpr int kAnwendungsIdDaten = 1262833732;  // "KEPD"
constexpr int kSchemaVersion = 1;

const std::vector<TabellenDef>& SchemaTabellen(SchemaDB db);
const TabellenDef* SchemaTabelle(SchemaDB db, const QString& name);

QStringList SqliteDDL(SchemaDB db);   // CREATE statements and the two PRAGMAs
QStringList MariaDBDDL(SchemaDB db);  // CREATE statements with lower-case table names

// Creates every table of `db` on an open connection, in one transaction.
bool SchemaAnlegen(QSqlDatabase verbindung, SchemaDB db, QString* fehler = nullptr);
