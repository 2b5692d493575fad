// Texts of the main menu and the status bar.
#pragma once
#include <QString>

inline const QString kWebAdresse = QStringLiteral("www.beetrat.example");
// Status-bar text whenever no menu hint is shown; its click opens the maker's page.
inline const QString kWebHinweis =
    QStringLiteral("Mehr Informationen zu Beetrat finden Sie unter ") + kWebAdresse;
// Status-bar text while the reference data are updated: the menu and the pages wait.
inline const QString kAktualisierungHinweis =
    QStringLiteral("Die Daten werden aktualisiert. Bis zum Ende wirken Maus und Tastatur nicht.");

// Buttons 1..7 of the main menu (index 0 unused).
struct MenueKnopfText {
  QString bild;     // picture key of the main window's list
  QString text;     // caption of the design (also the tooltip)
  QString hinweis;  // status-bar hint
};
const MenueKnopfText& MenueKnopf(int index);
