#include "data/Kalender.h"

#include "data/Einstellungswerte.h"
#include "platform/Gebietsschema.h"

int KalenderWoche(const QDate& datum) {
  const QDate neujahr(datum.year(), 1, 1);
  const int versatz = neujahr.dayOfWeek() % 7;  // Sunday 0 .. Saturday 6
  return (datum.dayOfYear() - 1 + versatz) / 7 + 1;
}

QDate ErsterTagDerWoche(int jahr, int woche) {
  for (QDate d(jahr, 1, 1); d.isValid() && d.year() == jahr; d = d.addDays(1))
    if (KalenderWoche(d) == woche) return d;
  return QDate();
}

QDate NullDatum() { return QDate(1899, 12, 30); }
bool IstNullDatum(const QDate& d) { return !d.isValid() || d == NullDatum(); }

QString DatumsMusterNachQt(const QString& vb) {
  QString ergebnis;
  bool zuletztStunde = false;
  for (int i = 0; i < vb.size();) {
    const QChar c = vb[i];
    int n = 1;
    while (i + n < vb.size() && vb[i + n].toLower() == c.toLower()) ++n;
    const QString lauf = vb.mid(i, n);
    const QChar k = c.toLower();
    if (k == 'm') {
      // after hours (or before seconds) m means minutes, as in Visual Basic
      int j = i + n;
      while (j < vb.size() && !vb[j].isLetter()) ++j;
      const bool vorSekunde = j < vb.size() && vb[j].toLower() == 's';
      ergebnis += (zuletztStunde || vorSekunde) ? lauf.toLower() : lauf.toUpper();
    } else if (k == 'n') {
      ergebnis += QString(n, 'm');
    } else if (k == 'h') {
      ergebnis += QString(n, 'H');
    } else if (k == 'y' || k == 'd' || k == 's') {
      ergebnis += lauf.toLower();
    } else {
      ergebnis += lauf;
    }
    if (c.isLetter()) zuletztStunde = (k == 'h');
    i += n;
  }
  return ergebnis;
}

QString DatumText(const QDate& datum) {
  const QString muster = Einst().strDatumsformat;
  if (muster.isEmpty()) return Gebietsschema().toString(datum, QLocale::ShortFormat);
  return datum.toString(DatumsMusterNachQt(muster));
}

QString MonatKurzText(int monat) {
  // the stand-alone form carries no full stop of its own in every language
  QString name = Programmsprache().standaloneMonthName(monat, QLocale::ShortFormat);
  while (name.endsWith('.')) name.chop(1);
  return name + '.';
}

QDate DatumLesen(const QString& eingabe) {
  const QString t = eingabe.trimmed();
  if (t.isEmpty()) return QDate();
  const QString muster = DatumsMusterNachQt(Einst().strDatumsformat);
  QStringList kandidaten;
  if (!muster.isEmpty()) {
    kandidaten << muster << muster + " HH:mm:ss" << muster + " HH:mm";
    QString kurz = muster;
    kandidaten << kurz.replace("dd", "d").replace("MM", "M");
    kandidaten << kurz + " H:mm:ss" << kurz + " H:mm";
  }
  const QLocale l = Gebietsschema();
  kandidaten << l.dateFormat(QLocale::ShortFormat) << l.dateTimeFormat(QLocale::ShortFormat);
  for (const QString& k : kandidaten) {
    QDateTime dt = l.toDateTime(t, k);
    if (dt.isValid()) return dt.date();
    QDate d = l.toDate(t, k);
    if (d.isValid()) return d;
  }
  QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
  if (iso.isValid()) return iso.date();
  return QDate::fromString(t.left(10), Qt::ISODate);
}
