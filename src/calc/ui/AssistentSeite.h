// What the wizard's pages share in their windows: the page room their layout starts from,
// their trees, and the glossary links of their labels.
#pragma once
#include <QString>

#include "calc/AssistentSeitenLayout.h"
#include "calc/ui/Lexikonverweis.h"  // LexikonZeigen, the glossary link of the labels

class QLabel;
class QTreeWidget;
class QWidget;

// Page room, main menu (height and buttons 1, 4, 6, 7) and status bar of the current pass.
AssistentLayoutEingabe AssistentRaumLesen();

// A tree without header whose long names wrap at its width instead of being cut.
QTreeWidget* AssistentBaum(QWidget* seite);

QLabel* SeitenLabel(QWidget* seite, const QString& name, const QString& text = QString());

// Change of page: unloads the pages, shows the page of the key (with the title strip above
// it when asked) and sets the caption.
void AssistentSeiteWechseln(const QString& schluessel, bool mitTitel = false);
