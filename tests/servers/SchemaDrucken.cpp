// Prints the CREATE statements of one remote database, made from the program's schema
// definition, for the mariadb client of tests/servers/start.
#include <QCoreApplication>
#include <QTextStream>

#include "data/Schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString db = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTextStream aus(stdout);
  QTextStream fehler(stderr);
  SchemaDB welche;
  if (db == "kep_update") welche = SchemaDB::KepUpdate;
  else if (db == "kep_datenerfassung") welche = SchemaDB::KepDatenerfassung;
  else {
    fehler << "Aufruf: kep_serverschema kep_update|kep_datenerfassung\n";
    return 2;
  }
  for (const QString& befehl : MariaDBDDL(welche)) aus << befehl << ";\n";
  return 0;
}
