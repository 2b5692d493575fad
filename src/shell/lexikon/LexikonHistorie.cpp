/*
 * Keeps the chapter history as one text of numbers, each closed by a dash. Adding appends to the
 * text, while removing parses it and writes every readable number back.
 */
#include "shell/lexikon/LexikonHistorie.h"

#include <QStringList>

QString HistorieEintrag(int kapitelNr) {
  // Pads to two digits: 7 gives "07-", while 105 stays "105-".
  return QStringLiteral("%1-").arg(kapitelNr, 2, 10, QLatin1Char('0'));
}

QList<int> HistorieEintraege(const QString& historie) {
  QList<int> nummern;
  for (const QString& teil : historie.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = teil.toInt(&ok);
    if (ok) nummern.append(n);
  }
  return nummern;
}

QString HistorieErgaenzen(const QString& historie, int kapitelNr) {
  // compare whole entries: "105-" ends with "05-", yet chapter 5 is a different chapter
  const QList<int> bisher = HistorieEintraege(historie);
  if (!bisher.isEmpty() && bisher.last() == kapitelNr) return historie;
  return historie + HistorieEintrag(kapitelNr);
}

QString HistorieLetzteEntfernen(const QString& historie) {
  QList<int> nummern = HistorieEintraege(historie);
  // removeLast needs a non-empty list; an empty history simply stays empty.
  if (!nummern.isEmpty()) nummern.removeLast();
  QString neu;
  for (int n : nummern) neu += HistorieEintrag(n);
  return neu;
}
