#include "calc/FlaechenSeite.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/Kalender.h"
#include "data/Zahlen.h"

namespace {
std::optional<double> zahl(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  if (v.typeId() == QMetaType::QString) {
    // a number stored as text reads in either notation
    return ZahlLesen(v.toString().trimmed());
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}
}  // namespace

bool FlaecheGewaehlt(const QString& nr) { return !nr.isEmpty(); }

std::optional<NeuesteAnalyse> NeuesteAnalyseLesen(QSqlDatabase daten, const QString& nr) {
  QSqlQuery q(daten);
  q.setForwardOnly(true);
  q.prepare(
      "SELECT a.AnalysenNr, a.Datum, a.Bodenart, a.Humus, a.P2O5, a.K2O, a.Mg, a.pH "
      "FROM ZOFlaechenAnalysen z JOIN AnalysenID a ON a.AnalysenNr = z.AnalysenNr "
      "WHERE z.FlaechenNr = ? ORDER BY z.Datum DESC, z.AnalysenNr DESC LIMIT 1");
  q.addBindValue(nr);
  if (!q.exec() || !q.next()) return std::nullopt;
  NeuesteAnalyse a;
  a.AnalysenNr = q.value(0).toString();
  a.Datum = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
  if (const auto b = zahl(q.value(2))) a.Bodenart = static_cast<qint16>(*b);
  if (const auto h = zahl(q.value(3))) a.Humus = static_cast<float>(*h);
  a.P2O5 = zahl(q.value(4));
  a.K2O = zahl(q.value(5));
  a.Mg = zahl(q.value(6));
  a.pH = zahl(q.value(7));
  return a;
}

std::optional<FlaechenAngaben> FlaechenAngabenLesen(QSqlDatabase daten, const QString& nr) {
  QSqlQuery q(daten);
  q.setForwardOnly(true);
  q.prepare("SELECT Flaeche, Nutzung, Kompost FROM FlaechenID WHERE FlaechenNr = ?");
  q.addBindValue(nr);
  if (!q.exec() || !q.next()) return std::nullopt;
  FlaechenAngaben f;
  f.Flaeche = static_cast<float>(zahl(q.value(0)).value_or(0));
  f.Nutzung = static_cast<qint16>(zahl(q.value(1)).value_or(0));
  f.Kompost = static_cast<qint16>(zahl(q.value(2)).value_or(0));
  return f;
}

std::optional<QString> BodenartText(int code, AnzeigeAnlass anlass) {
  switch (code) {
    case 0:
      return QStringLiteral("leicht");
    case 1:
      return anlass == AnzeigeAnlass::Laden ? QStringLiteral("mittel-schwer")
                                            : QStringLiteral("mittelschwer");
    case 2:
      return QStringLiteral("schwer");
    default:
      return std::nullopt;
  }
}

std::optional<QString> HumusText(float klasse) {
  static const char* texte[] = {"0-4", "4-8", "8-15", "15-30", ">30"};
  for (int i = 1; i <= 5; ++i)
    if (klasse == static_cast<float>(i)) return QString::fromLatin1(texte[i - 1]);
  return std::nullopt;
}

AnalyseAnzeige AnalyseAnzeigeBilden(const QString& name, const NeuesteAnalyse& a,
                                    AnzeigeAnlass anlass) {
  AnalyseAnzeige z;
  z.txtNPK = name + "\n" +
             (anlass == AnzeigeAnlass::Laden ? QStringLiteral("Aktuellste Analyse vom: ")
                                             : QStringLiteral("Aktuellste Analyse vom ")) +
             DatumText(a.Datum);
  if (a.Bodenart) z.txtWert[0] = BodenartText(*a.Bodenart, anlass);
  if (a.Humus) {
    z.humusTag = ZahlText(*a.Humus);
    z.txtWert[1] = HumusText(*a.Humus);
  }
  if (a.P2O5) z.txtWert[2] = ZahlTextDoppelt(*a.P2O5);
  if (a.K2O) z.txtWert[3] = ZahlTextDoppelt(*a.K2O);
  if (a.Mg)
    z.txtWert[4] =
        anlass == AnzeigeAnlass::Klick && *a.Mg == -1 ? kNichtBestimmt : ZahlTextDoppelt(*a.Mg);
  if (a.pH) z.txtWert[5] = ZahlTextDoppelt(*a.pH);
  return z;
}

std::optional<FlaechenWerte> FlaechenWerteLesen(const QString& humusTag, const QString& p2o5,
                                                const QString& k2o, const QString& mg,
                                                const QString& ph) {
  const auto os = ZahlLesen(humusTag.trimmed());
  const auto p = ZahlLesen(p2o5.trimmed());
  const auto k = ZahlLesen(k2o.trimmed());
  const auto h = ZahlLesen(ph.trimmed());
  if (!os || !p || !k || !h) return std::nullopt;
  FlaechenWerte w;
  w.sngOS = static_cast<float>(*os);
  w.sngP2O5 = static_cast<float>(*p);
  w.sngK2O = static_cast<float>(*k);
  w.sngPH = static_cast<float>(*h);
  w.sngMg = static_cast<float>(ZahlLesen(mg.trimmed()).value_or(-1));
  return w;
}
