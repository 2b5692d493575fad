// Starts the program: one instance per program folder, German texts, then the main window.
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/SystemEinstellungen.h"
#include "data/ui/MeldungsFenster.h"
#include "platform/Dialoge.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kep-Beetrat");
  QApplication::setApplicationVersion(KEP_VERSION);
  QApplication::setDesktopFileName("kep-beetrat");
  QTranslator qtDeutsch;
  if (qtDeutsch.load(QLocale(QLocale::German), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtDeutsch);
  MeldungsFensterEinrichten();

  ProgrammSperre sperre;
  if (!sperre.erhalten()) {
    MeldungZeigen("Das Programm läuft bereits. Bitte verwenden Sie das geöffnete Fenster.",
                  kProgrammTitel, MeldungSymbol::Information);
    return 1;
  }
  QString fehler;
  if (!ProgrammOrdnerAnlegen(&fehler)) {
    MeldungZeigen(fehler, kProgrammTitel, MeldungSymbol::Kritisch);
    return 1;
  }
  SystemEinstellungenLesen();
  EinstellungenLaden();
  DatenbankPfadeSetzen();
  ProgrammDBOeffnen();
  DatenDBOeffnen();

  QMainWindow fenster;
  fenster.setWindowTitle(kProgrammTitel);
  auto* hinweis = new QLabel("Noch leer: das Hauptfenster folgt.", &fenster);
  hinweis->setAlignment(Qt::AlignCenter);
  fenster.setCentralWidget(hinweis);
  fenster.resize(900, 650);
  fenster.show();
  const int rc = app.exec();

  DatenbankenSichern();
  EinstellungenSpeichern();
  DatenbankenSchliessen();
  return rc;
}
