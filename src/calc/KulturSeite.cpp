#include "calc/KulturSeite.h"

#include <QCollator>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "platform/Gebietsschema.h"

namespace {
// Groups whose crops last for years: no start of cultivation, no Nmin, no green manure.
const QStringList kDauerGruppen = {"Ku1008", "Ku1003", "Ku1004", "Ku1005", "Ku1006"};
const QString kDauerKraeuter = QStringLiteral("Ku1009");
}  // namespace

KulturWeg KulturWegBestimmen(const QString& k) {
  if (k == kNeueMischkultur) return KulturWeg::NeuerPlan;
  if (k.startsWith("ID")) return KulturWeg::GespeicherterPlan;
  if (k.isEmpty()) return KulturWeg::KeineKultur;
  return KulturWeg::Kultur;
}

QString FolgeseiteFuerKultur(const QString& k, std::optional<qint64> gruppe, bool dauer) {
  const bool dauerKultur =
      k == kDauerKraeuter ||
      (gruppe ? kDauerGruppen.contains("Ku" + QString::number(*gruppe)) : dauer);
  return dauerKultur ? QStringLiteral("NPK2b") : QStringLiteral("NPK2");
}

std::optional<qint64> KulturGruppeLesen(QSqlDatabase kep, const QString& k) {
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare("SELECT GruppierungNr FROM KulturID WHERE KulturNr = ?");
  q.addBindValue(k);
  if (!q.exec() || !q.next()) return std::nullopt;
  bool ok = false;
  const qint64 g = q.value(0).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return g;
}

bool DauerKulturPruefen(const QString& k, const std::optional<QString>& eltern) {
  if (k.isEmpty()) return true;
  if (!eltern) return false;
  return kDauerGruppen.contains(*eltern) || k == kDauerKraeuter;
}

KulturSeitenGruppen KulturSeitenGruppenFuer(KulturArt art, bool datenAufServer) {
  KulturSeitenGruppen g;
  switch (art) {
    case KulturArt::DauerOderKeine:
      g.flaeche = true;
      break;
    case KulturArt::Einjaehrig:
      g.kalender = g.nmin = g.flaeche = true;
      g.senden = !datenAufServer;
      break;
    case KulturArt::Mischkultur:
      g.nmin = g.beet = true;
      break;
  }
  return g;
}

QString KulturAnweisung(bool dauer, const QString& name) {
  if (dauer) return name.isEmpty() ? kKulturWaehlen : "Gewählte Kultur: " + name;
  if (name.isEmpty())
    return QStringLiteral(
        "Wählen Sie die Kultur aus, die Sie düngen möchten und geben den Kulturbeginn an. Wenn "
        "Sie einen aktuellen Nmin-Wert der Fläche haben, tragen Sie diesen ebenfalls ein:");
  return "Gewählte Kultur: " + name +
         QStringLiteral(
             ", geben Sie noch den Kulturbeginn an. Wenn Sie einen aktuellen "
             "Nmin-Wert der Fläche haben, tragen Sie diesen ebenfalls ein:");
}

QString GruppenBeschreibung(const QString& name, const QStringList& e) {
  QString liste;
  for (int i = 0; i < e.size(); ++i) {
    if (i > 0) liste += i == e.size() - 1 ? QStringLiteral(" & ") : QStringLiteral(", ");
    liste += e[i];
  }
  return name + " (" + liste + ")";
}

QStringList EinzelkulturenLesen(QSqlDatabase kep, const QString& k) {
  QStringList namen;
  bool ok = false;
  const qint64 gruppe = k.right(4).toLongLong(&ok);
  if (!ok) return namen;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare("SELECT Bezeichnung FROM KulturID WHERE GruppierungNr = ?");
  q.addBindValue(gruppe);
  if (!q.exec()) return namen;
  while (q.next()) namen << q.value(0).toString();
  QCollator c(QLocale(QLocale::German, QLocale::Germany));
  c.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(namen.begin(), namen.end(),
                   [&](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
  return namen;
}

QString NeuePlanungText(const QDate& heute) { return "Neue Planung am " + DatumText(heute); }

QDate KalenderSchritt(const QDate& d, bool vor) {
  return d.addDays(vor ? kKalenderSchritt : -kKalenderSchritt);
}

QString MonatsText(const QDate& d) {
  const QLocale l = Programmsprache();
  return l.standaloneMonthName(d.month(), QLocale::LongFormat) + " " + QString::number(d.year());
}

QString BeetMassText(double m) { return MassText(static_cast<float>(m), true); }

BeetMasse BeetMasseLesen(QSqlDatabase daten, const QString& nr) {
  BeetMasse b;
  QSqlQuery q(daten);
  q.setForwardOnly(true);
  q.prepare("SELECT Laenge, Breite FROM FlaechenID WHERE FlaechenNr = ?");
  q.addBindValue(nr);
  if (!q.exec() || !q.next()) return b;
  b.laenge = BeetMassText(q.value(0).toDouble());
  b.breite = BeetMassText(q.value(1).toDouble());
  return b;
}

float FlaechenZahl(const QString& text) {
  return static_cast<float>(ZahlLesen(text.trimmed()).value_or(0));
}
