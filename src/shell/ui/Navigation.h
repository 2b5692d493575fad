// Change of page: every page button does
//   FormulareEntladen();  Formular("frmNPK2")->show();  Einst().strFensterZeigen = "NPK2";
//   TitelSetzen();
// and the new page's Form_Load lays itself out (FormulareGestalten) and calls
// BrotkrumeAktualisieren with its own key.
#pragma once
#include <QString>

// Unloads every loaded window but the main window, the main menu and the breadcrumb.
void FormulareEntladen();
// Main window caption from the page key; nothing while the intro page is loaded.
void TitelSetzen();
// Breadcrumb steps for a page key: earlier steps "OK", the page's step "Aktiv" (bold).
void BrotkrumeAktualisieren(const QString& schluessel);
// Loads the page window of a page key and shows it; false for a key without a window.
bool SeiteZeigen(const QString& schluessel);
// Caption of the main window (empty when there is none).
QString HauptfensterTitel();
// Shows the page of the current page key again ("Kein": the soil-analysis page), with the
// title strip on the wizard pages that carry one.
void SeiteWiederZeigen();
