// Shows a plain tree model in a QTreeWidget (key and tag in the item data), finds nodes by
// key, and keeps the plots tree's expanded-state memento across a rebuild.
#pragma once
#include <QPixmap>
#include <QString>

#include "plots/Baummodell.h"

class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int kRolleKey = Qt::UserRole + 1;
inline constexpr int kRolleTag = Qt::UserRole + 2;
inline constexpr int kRolleBild = Qt::UserRole + 3;

void BaumAnzeigen(QTreeWidget* baum, const BaumModell& modell);
QTreeWidgetItem* KnotenSuchen(QTreeWidget* baum, const QString& key);
QString KnotenKey(const QTreeWidgetItem* k);
QString KnotenTag(const QTreeWidgetItem* k);
void KnotenBildSetzen(QTreeWidgetItem* k, const QString& bild);

// The memento: kept from the save to the restore, released by the restore.
void TreeviewZustandSpeichern(QTreeWidget* baum);
void TreeviewZustandWiederherstellen(QTreeWidget* baum);

// Pictures of the plots page ("FlaecheGrp", "Flaeche", "Knoten", "Grp", "opb0", "opb1",
// "chb0", "chb1"), drawn here.
QPixmap imlTrvBild(const QString& schluessel, int groesse = 16);
