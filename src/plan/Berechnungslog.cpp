#include "plan/Berechnungslog.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "data/Zahlen.h"

QString LogListenZahl(double wert) {
  return (wert < 0 ? QString() : QStringLiteral(" ")) + ZahlText(wert) + QLatin1Char(' ');
}

QStringList LogZeilen(const Berechnungszustand& z, QSqlDatabase kep) {
  QStringList l;
  if (z.strKulturNr.left(2) == QLatin1String("ID")) {
    for (int w = 1; w <= 54; ++w) {
      const MKWoche& k = z.MKWochen[w];
      l << LogListenZahl(w) << QStringLiteral("Bedarf: ") + LogListenZahl(k.Bedarf)
        << QStringLiteral("Nach: ") + LogListenZahl(k.Nachlieferung)
        << QStringLiteral("Saldo ;") + LogListenZahl(k.Saldo)
        << QStringLiteral("Flaeche ;") + LogListenZahl(k.Flaeche);
    }
    for (int i = 1; i < MKWochenAnzahl; ++i)
      l << z.MKWochenBelegung[i].Text << LogListenZahl(z.MKWochenBelegung[i].Anzahl);
    return l;
  }

  QString kultur;
  int tage = 0;
  QSqlQuery q(kep);
  q.prepare(QStringLiteral("SELECT Tage, Bezeichnung FROM KulturID WHERE KulturNr = ?"));
  q.addBindValue(z.strKulturNr);
  if (q.exec() && q.next()) {
    tage = q.value(0).toInt();
    kultur = q.value(1).toString();
  }
  // the day fractions of a third or a half of the days do not move the day
  auto woche = [&](double tageSpaeter) {
    return QString::number(KalenderWoche(z.datKulturbeginn.addDays(qint64(tageSpaeter))));
  };
  auto zahl = [](float x) { return ZahlText(x); };
  l << QStringLiteral("FlächenNr = ") + z.strFlaechenNr << QStringLiteral("Kultur = ") + kultur
    << QStringLiteral("Datum = ") + z.datKulturbeginn.toString(QStringLiteral("dd.MM."))
    << QStringLiteral("1. KD = ") + woche(tage / 3.0)
    << QStringLiteral("2. KD = ") + woche(tage / 2.0) << QStringLiteral("Ernte = ") + woche(tage)
    << QStringLiteral("Kulturdauer = ") + QString::number(tage)
    << QStringLiteral("sngOS = ") + zahl(z.sngOS)
    << QStringLiteral("sngNSaldo = ") + zahl(z.sngNSaldo)
    << QStringLiteral("sngNSaldoGD= ") + zahl(z.sngNSaldoGD)
    << QStringLiteral("sngNSaldoKD1 = ") + zahl(z.sngNSaldoKD1)
    << QStringLiteral("sngNSaldoKD2 = ") + zahl(z.sngNSaldoKD2)
    << QStringLiteral("sngNBedarf = ") + zahl(z.sngNBedarf)
    << QStringLiteral("sngNBedarfGD= ") + zahl(z.sngNBedarfGD)
    << QStringLiteral("sngNBedarfKD1 = ") + zahl(z.sngNBedarfKD1)
    << QStringLiteral("sngNBedarfKD2 = ") + zahl(z.sngNBedarfKD2)
    << QStringLiteral("sngNachlieferungMin = ") + zahl(z.sngNachlieferungMin)
    << QStringLiteral("sngNachlieferungMinGD = ") + zahl(z.sngNachlieferungMinGD)
    << QStringLiteral("sngNachlieferungMinKD1 = ") + zahl(z.sngNachlieferungMinKD1)
    << QStringLiteral("sngNachlieferungMinKD2 = ") + zahl(z.sngNachlieferungMinKD2)
    << QStringLiteral("sngNminVorrat = ") + zahl(z.sngNminVorrat)
    << QStringLiteral("sngNWD = ") + zahl(z.sngNWD)
    << QStringLiteral("sngZuschlagGD = ") + zahl(z.sngZuschlagGD) << QString(33, QLatin1Char('='));
  return l;
}

bool LogSchreiben(const Berechnungszustand& z, QSqlDatabase kep, const QString& datei,
                  QString* fehler) {
  const QStringList zeilen = LogZeilen(z, kep);
  QByteArray text;
  for (const QString& zeile : zeilen) text += zeile.toUtf8() + "\r\n";
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(text) != text.size() ||
      !f.flush()) {
    if (fehler) *fehler = f.errorString();
    return false;
  }
  return true;
}

bool LogSchreiben(QString* fehler) {
  return LogSchreiben(Ber(), cnKep(), ProgrammPfad(QStringLiteral("Log.txt")), fehler);
}
