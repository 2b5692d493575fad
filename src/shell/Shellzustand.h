// Shared flags of the shell. Read anywhere; written by the shell and, where the program
// says so, by the dialogs and context menus:
//   Shell().blnMenueAktiv = false;             // a plot or group editor opens
//   Shell().strFensterOffen = "frmFlaeche";    // a dialog floats over the page ("" = none)
//   Shell().blnLexikonThema = true;            // the glossary opens on a page's topic
// The page key itself is Einst().strFensterZeigen (data/Einstellungen.h).
#pragma once
#include <QString>

struct Shellzustand {
  bool blnMenueAktiv = false;    // the main menu reacts to the mouse only while True
  bool blnLexikonThema = false;  // glossary open on a topic chosen from a page
  QString strFensterOffen;       // name of the dialog open over the page
};

Shellzustand& Shell();
void ShellzustandZuruecksetzen();  // tests
