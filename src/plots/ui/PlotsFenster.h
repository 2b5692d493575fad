// The windows of the plots subsystem: registration with the shell, the tree menus, the
// deletions with their tree refresh, the wizard trees and the old-analysis notice.
#pragma once
#include <QString>

class QTreeWidget;

// Registers the forms, the page's layout block and the handlers of the tree menus.
void PlotsFensterRegistrieren();

// Ask, delete and refresh the plots tree (the tree menus call them).
void FlaecheLoeschen();
void GruppeLoeschen(const QString& datenbestand);
void AnalyseLoeschen();

// Builds a wizard tree into `baum` (1: analysed plots, 2: crops with the plot's plans). When
// the tree cannot be shown the program goes back to its start page; false then.
bool KulturTreeviewAufbauen(int modus, QTreeWidget* baum);

// Shows the notice on an old analysis without waiting for it.
void AlteAnalyseZeigen();
// Closes the notice when it is open.
void AlteAnalyseSchliessen();
