// Chapter history of the glossary window: "01-07-12-", each entry the chapter number with at
// least two digits and a "-", oldest first.
#pragma once
#include <QList>
#include <QString>

QString HistorieEintrag(int kapitelNr);
QList<int> HistorieEintraege(const QString& historie);
// Appends the chapter unless the last whole entry already is that chapter.
QString HistorieErgaenzen(const QString& historie, int kapitelNr);
// Drops the newest entry.
QString HistorieLetzteEntfernen(const QString& historie);
