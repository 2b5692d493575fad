#include "plan/DokumentMischkultur.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "calc/Mischkultur.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "data/Zahlen.h"
#include "pdf/Druckhilfen.h"
#include "pdf/clsPDF.h"
#include "plan/Druckbild.h"
#include "plan/Kalenderwoche.h"
#include "platform/Uhr.h"

namespace {
// A quarter turn as the writer takes it (the single-precision value of pi/2).
constexpr float kViertel = 1.5707964f;

float mm(float v) { return MillimeterInPunkte(v); }
float Ganz(double v) { return float(RundenGerade(v)); }

// Drawing on the turned page: chart point (X, Y) lies at the writer's (Y, H - X).
class Gedreht {
 public:
  explicit Gedreht(clsPDF& pdf) : pdf_(pdf), H_(pdf.Height()) {}
  void Text(float X, float Y, const QString& text) { pdf_.DrawText(Y, H_ - X, text, kViertel); }
  void Linie(float X1, float Y1, float X2, float Y2) { pdf_.DrawLine(Y1, H_ - X1, Y2, H_ - X2); }
  // Box over X from X1 to X1 + d and Y from Y1 to Y1 + e.
  void Kasten(float X1, float Y1, float d, float e, qint32 stil) {
    pdf_.DrawBox(Y1, H_ - X1 - d, e, d, stil);
  }
  void Nach(float X, float Y) { pdf_.MoveTo(Y, H_ - X); }
  void LinieNach(float X, float Y) { pdf_.DrawLineTo(Y, H_ - X); }

 private:
  clsPDF& pdf_;
  float H_;
};
}  // namespace

MischkulturMasse MischkulturMasseBerechnen(float hoehe, float breite) {
  MischkulturMasse m;
  m.Y0 = Ganz(double(mm(15)) + 45 + m.s);
  m.Y1 = Ganz(double(m.Y0) + 2 * m.s);
  m.Y2 = Ganz(double(m.Y1) + 1.5 * m.s);
  m.L = hoehe - mm(35);
  m.C = breite - mm(40) - m.Y1;
  m.t = m.C / 30;
  m.links = mm(15);
  m.rechts = hoehe - mm(20);
  return m;
}

float MarkenStelle(int woche, int jahr, const MischkulturMasse& g) {
  const QDate tag = KalenderWocheTag(DuengungsWocheImText(woche), jahr);
  float X = g.rechts;
  if (tag.isValid())
    X = g.links + g.L * ((tag.month() - 1) + (tag.day() - 0.5f) / tag.daysInMonth()) / 12;
  return std::clamp(X, g.links + g.t / 2, g.rechts - g.t / 2);
}

QStringList MischkulturHinweis(const MischkulturSeite& m) {
  const bool p = m.P2O5Bedarf > 0, k = m.K2OBedarf > 0;
  if (m.MitOrgSub) {
    if (!k)
      return {m.OrgSub + QStringLiteral("gabe"), QStringLiteral("ohne zusätzliche Düngung"),
              QStringLiteral("vor Kulturbeginn")};
    return {m.OrgSub + QStringLiteral("gabe"), QStringLiteral("und Düngung"),
            QStringLiteral("mit Kalium vor"), QStringLiteral("Kulturbeginn")};
  }
  if (!p && !k)
    return {QStringLiteral(" keine Düngung vor"), QStringLiteral("Kulturbeginn erforderlich")};
  if (!p)
    return {QStringLiteral("Düngung mit"), QStringLiteral("Kalium vor"),
            QStringLiteral("Kulturbeginn")};
  if (!k)
    return {QStringLiteral("Düngung mit"), QStringLiteral("Phosphat vor"),
            QStringLiteral("Kulturbeginn")};
  return {QStringLiteral("Düngung mit"), QStringLiteral("Phosphat und Kalium"),
          QStringLiteral("vor Kulturbeginn")};
}

QString MarkenText(int n) {
  return (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n) + QLatin1Char('.');
}

MischkulturSeite MischkulturSeiteLesen(const Berechnungszustand& z, QSqlDatabase kep,
                                       QSqlDatabase daten) {
  MischkulturSeite m;
  // a plan without its row still gets its page, with what there is
  m.Plan = MischkulturDruckLesen(daten, kep, z.strKulturNr, z.strFlaechenNr)
               .value_or(MischkulturDruckDaten{});
  m.Plan.laenge = z.sngLaenge;
  m.Plan.breite = z.sngBreite;
  m.Plan.logoPfad = ProgrammPfad(QStringLiteral("Bilder/Logo_Korlam_Quer.gif"));
  m.P2O5Bedarf = z.sngP2O5Bedarf;
  m.K2OBedarf = z.sngK2OBedarf;
  m.Kulturbeginn = z.datKulturbeginn;
  for (int w = 0; w < MKWochenAnzahl; ++w) m.Saldo[w] = z.MKWochen[w].Saldo;
  m.Fuss = FusszeilenTexteErmitteln();

  QSqlQuery k(kep);
  auto eins = [&k](const QString& sql, const QString& wert) {
    k.prepare(sql);
    k.addBindValue(wert);
    return k.exec() && k.next();
  };
  m.MitOrgSub = !(z.strOrgSubNr == QLatin1String("x") || z.strOrgSubNr.isEmpty());
  if (m.MitOrgSub && eins(QStringLiteral("SELECT Bezeichnung FROM OrgSubID WHERE OrgSubNr = ?"),
                          z.strOrgSubNr.trimmed()))
    m.OrgSub = k.value(0).toString();
  for (const BalkenSatz& b : m.Plan.balken) {
    if (m.Kulturen.contains(b.KulturID)) continue;
    if (eins(QStringLiteral(
                 "SELECT NGD, NKD1, NKD2, TerminKD1, TerminKD2 FROM KulturID WHERE KulturNr = ?"),
             b.KulturID))
      m.Kulturen.insert(b.KulturID,
                        {k.value(0).toFloat(), k.value(1).toFloat(), k.value(2).toFloat(),
                         k.value(3).toFloat(), k.value(4).toFloat()});
  }
  return m;
}

void MischkulturPlanZeichnen(clsPDF& pdf, const MischkulturSeite& m) {
  const float H = pdf.Height(), Wp = pdf.Width();
  const MischkulturMasse g = MischkulturMasseBerechnen(H, Wp);
  const float s = g.s, L = g.L, C = g.C, t = g.t, links = g.links;
  Gedreht d(pdf);

  // header: turned logo, title, rule
  pdf.NewPage();
  pdf.FontSize(20);
  pdf.DrawPicture(mm(12), H - mm(15) - 100, 42.4f, 100, Druckbild(m.Plan.logoPfad, 42.4f, 100),
                  false);
  d.Text(mm(190) + 100, mm(27), QStringLiteral("Düngeempfehlung"));
  pdf.DrawLine(mm(15) + 45, mm(15), mm(15) + 45, H - mm(15));

  // heading
  pdf.FontSize(10);
  d.Text(links, g.Y0, MischkulturFlaechenZeile(m.Plan));

  // month axis
  for (int monat = 0; monat < 12; ++monat)
    d.Text(links + monat * L / 12, g.Y1, QStringLiteral("        ") + MonatKurzText(monat + 1));

  // grid
  pdf.DrawColor(0xE0E0E0);
  for (float f : {0.25f, 0.5f, 0.75f}) d.Linie(links, g.Y2 + f * C, g.rechts, g.Y2 + f * C);
  pdf.DrawColor(0);

  // half months
  for (int k = 0; k <= 22; k += 2) {
    d.Text(links + k * L / 24, g.Y2, QStringLiteral("    I"));
    const float x1 = links + (k + 1) * L / 24, x2 = links + (k + 2) * L / 24;
    d.Linie(x1, g.Y2, x1, g.Y2 + C);
    d.Text(x1, g.Y2, QStringLiteral("    II"));
    d.Linie(x2, g.Y2, x2, g.Y2 + C);
  }

  // note on the dressing before cultivation
  pdf.FontSize(9);
  const QStringList hinweis = MischkulturHinweis(m);
  pdf.FillColor(0xFFFFFF);
  d.Kasten(links, g.Y2, L / 5, hinweis.size() * s, -1);
  pdf.FillColor(0);
  for (int j = 0; j < hinweis.size(); ++j)
    d.Text(mm(35) - mm(17), g.Y2 + (j + 1) * 13.5f, hinweis[j]);

  // frame
  d.Kasten(links, g.Y2, L, C, 0);

  // bars
  struct Lage {
    float top, X0, len;
  };
  QVector<Lage> lagen;
  for (const BalkenSatz& b : m.Plan.balken) {
    const Lage l{g.Y2 + b.Top * C, links + b.Left * L, b.Dauer / 365.0f * L};
    lagen << l;
    pdf.FillColor(b.Farbe);
    d.Kasten(l.X0, l.top, l.len, t, -1);
    pdf.FillColor(BalkenSchriftfarbe(b.Farbe));
    const BalkenName name = BalkenNameSetzen(b.Kultur, l.X0 + l.len / 2 - b.Kultur.size() * H / 262,
                                             l.X0, l.len, pdf.FontSize());
    if (!name.text.isEmpty()) d.Text(name.X, l.top + C / 35, name.text);
  }
  pdf.FillColor(0);
  pdf.DrawColor(0);

  // dressing marks, numbered by the weeks that carry nitrogen
  auto marke = [&](float Xm, float top, int n) {
    d.Nach(Xm - t / 2, top - t);
    d.LinieNach(Xm + t / 2, top - t);
    d.LinieNach(Xm, top);
    d.LinieNach(Xm - t / 2, top - t);
    pdf.FillColor(0);
    pdf.DrawColor(0);
    pdf.DrawShape(1);
    pdf.FillColor(0xFFFFFF);
    pdf.DrawColor(0xFFFFFF);
    pdf.FontSize(6);
    d.Text(Xm - t / 3, top - t + 1.05f * pdf.FontSize(), MarkenText(n));
    pdf.FillColor(0);
    pdf.DrawColor(0);
  };
  // every mark of a dressing stands on the day the plan's text names for it
  const int jahr = m.Kulturbeginn.isValid() ? m.Kulturbeginn.year() : Heute().year();
  int n = 0;
  for (const int w : MischkulturDuengungsWochen(m.Kulturbeginn, m.Saldo)) {
    ++n;
    const float Xw = MarkenStelle(w, jahr, g);
    for (int i = 0; i < m.Plan.balken.size(); ++i) {
      const BalkenSatz& b = m.Plan.balken[i];
      const auto kultur = m.Kulturen.constFind(b.KulturID);
      if (kultur == m.Kulturen.constEnd()) continue;
      const Lage& l = lagen[i];
      auto inWoche = [w](float woche) { return w <= woche && woche <= w + 1; };
      if (inWoche(float(b.Start)) && kultur->NGD > 0) marke(Xw, l.top, n);
      if (inWoche(b.Start + kultur->TerminKD1) && kultur->NKD1 > 0) marke(Xw, l.top, n);
      if (inWoche(b.Start + kultur->TerminKD2) && kultur->NKD2 > 0) marke(Xw, l.top, n);
    }
  }

  // footer, turned like the rest
  pdf.FillColor(0);
  pdf.FontSize(10);
  d.Text(links, Wp - mm(15) - 18, m.Fuss.Markt);
  d.Text(links, Wp - mm(15), m.Fuss.Zusammenarbeit);

  pdf.PrintLine(QString());
}
