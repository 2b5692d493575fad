#include "data/Marktwahl.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "data/Einstellungen.h"

namespace {
bool keinerGewaehlt(const QString& id) {
  return id == QLatin1String("0000") || id.trimmed().isEmpty();
}
}  // namespace

MarktStand MarktStandErmitteln(const QString& strMarktID, QSqlDatabase kep) {
  if (keinerGewaehlt(strMarktID)) return MarktStand::KeinerGewaehlt;
  if (!kep.isOpen()) return MarktStand::Unlesbar;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT MarktNr FROM Maerkte"))) return MarktStand::Unlesbar;
  bool zahl = false;
  const qint64 nr = strMarktID.trimmed().toLongLong(&zahl);
  bool gefunden = false;
  while (q.next())
    if (zahl && q.value(0).toLongLong() == nr) gefunden = true;
  if (q.lastError().isValid()) return MarktStand::Unlesbar;
  return gefunden ? MarktStand::Gelistet : MarktStand::NichtGelistet;
}

QString MarktEintragText(const QString& ort, const QString& zusatz) {
  return zusatz == QLatin1String("x") ? ort : ort + QStringLiteral(" - ") + zusatz;
}

QString GewaehlterMarktText(const QString& strMarktID, QSqlDatabase kep) {
  bool zahl = false;
  const qint64 nr = strMarktID.trimmed().toLongLong(&zahl);
  if (keinerGewaehlt(strMarktID) || !zahl || !kep.isOpen()) return QString();
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT Ort, Zusatz FROM Maerkte WHERE MarktNr = ?"));
  q.addBindValue(nr);
  if (!q.exec() || !q.next()) return QString();
  return MarktEintragText(q.value(0).toString(), q.value(1).toString());
}

bool NichtGelisteteMarktwahlAufheben(QSqlDatabase kep) {
  auto& e = Einst();
  if (MarktStandErmitteln(e.strMarktID, kep) != MarktStand::NichtGelistet) return false;
  e.strMarktID = QStringLiteral("0000");
  MarktwahlSpeichern();
  return true;
}

void MarktwahlUebernehmen(qint64 marktNr) {
  Einst().strMarktID = QString::number(marktNr);
  MarktwahlSpeichern();
  MarktIDSpeichern();
}

QString MarktNichtGelistetText(const QString& markt) {
  const QString wer = markt.isEmpty()
                          ? QStringLiteral("Das von Ihnen gewählte Korlam-Zororicenter")
                          : QStringLiteral("Ihr Korlam-Zororicenter „") + markt +
                                QStringLiteral("“");
  return wer + QStringLiteral(
                   " ist nicht mehr in der Liste der Märkte aufgeführt. Bitte wählen Sie das "
                   "Korlam-Zororicenter in Ihrer Nähe erneut aus. Bis dahin steht auf Ihren "
                   "Düngeempfehlungen keine Marktadresse.");
}
