#include "plan/Dokument.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "data/Programmordner.h"
#include "pdf/Druckhilfen.h"
#include "pdf/clsPDF.h"
#include "plan/Druckbild.h"
#include "plan/Planzustand.h"
#include "platform/Uhr.h"

namespace {
float mm(float v) { return MillimeterInPunkte(v); }

// Size of the header's logo in points.
constexpr float kLogoBreite = 100, kLogoHoehe = 42.4f;

void KopfZeichnen(clsPDF& pdf, const QImage& logo) {
  pdf.FontSize(20);
  // a missing logo leaves its place empty; the document is still whole
  pdf.DrawPicture(mm(15), mm(12), kLogoBreite, kLogoHoehe, logo, false);
  pdf.DrawText(mm(135), mm(27), QStringLiteral("Düngeempfehlung"));
  pdf.DrawLine(mm(15), mm(15) + 45, pdf.Width() - mm(15), mm(15) + 45);
  pdf.FontSize(10);
}

bool Sichtbar(const PlanZeile& z) {
  for (const PlanZelle& c : z.Zellen)
    if (!c.Text.isEmpty() || c.HintergrundOderWeiss() != kPlanWeiss) return true;
  return false;
}
}  // namespace

QStringList ZeilenUmbrechen(const QString& text) {
  if (text.size() < kDokumentUmbruch) return {text};
  QStringList zeilen;
  QString rest = text;
  for (;;) {
    int schnitt = kDokumentUmbruch;  // a word longer than a line is cut at its end
    for (int i = kDokumentUmbruch - 1; i >= 0; --i)
      if (rest.at(i) == QLatin1Char(' ')) {
        schnitt = i + 1;
        break;
      }
    zeilen << rest.left(schnitt);
    rest = rest.mid(schnitt);
    if (rest.size() < kDokumentUmbruch) {
      zeilen << rest;
      return zeilen;
    }
  }
}

void SeitenKopfZeichnen(clsPDF& pdf, float& y, const DokumentDaten& d, const QImage& logo) {
  FusszeileZeichnen(pdf, d.Fuss);
  pdf.PrintLine(QString());
  pdf.NewPage();
  KopfZeichnen(pdf, logo);
  y = mm(45);
}

void DokumentZeichnen(clsPDF& pdf, const DokumentDaten& d) {
  pdf.Orientation(0);
  const float W = pdf.Width(), H = pdf.Height();
  const QImage logo = Druckbild(d.Logo, kLogoBreite, kLogoHoehe);
  KopfZeichnen(pdf, logo);
  pdf.DrawText(mm(15), mm(45), QStringLiteral("Düngeempfehlung für ") + d.Kultur);
  pdf.DrawText(
      mm(15), mm(45) + kDokumentZeile,
      QStringLiteral("Fläche: '") + d.Flaeche + QStringLiteral("', Analyse vom ") + d.AnalyseDatum);

  // Rows up to the end marker; without one, all of them.
  int ende = int(d.Zeilen.size()) - 1;
  for (int i = 4; i < d.Zeilen.size(); ++i)
    if (d.Zeilen[i].Text() == kPlanEnde) {
      ende = i;
      break;
    }
  // Rows after the last visible one never start a page of their own.
  int letzteSichtbare = 3;
  for (int i = 4; i <= ende; ++i)
    if (Sichtbar(d.Zeilen[i]) && d.Zeilen[i].Text() != kPlanEnde) letzteSichtbare = i;

  // A page ends before a line whose baseline would reach the footer, judged by the lines a
  // row really takes after wrapping, so no text runs into the footer or off the page.
  const float grenze = H - mm(20);
  const float seitenAnfang = mm(45);
  float y = mm(45) + 4 * kDokumentZeile;
  QString letzteSpalte1;
  for (int i = 4; i <= ende; ++i) {
    const PlanZeile& zeile = d.Zeilen[i];
    const QString& text0 = zeile.Zellen[0].Text;
    const QStringList teile = ZeilenUmbrechen(text0);
    const float letzteZeile = y + (teile.size() - 1) * kDokumentZeile;
    if (letzteZeile >= grenze && y > seitenAnfang) {
      if (i > letzteSichtbare) break;
      SeitenKopfZeichnen(pdf, y, d, logo);
    }
    for (int j = 0; j < 3; ++j) {
      const PlanZelle& zelle = zeile.Zellen[j];
      if (j == 0) {
        pdf.FillColor(zelle.HintergrundOderWeiss());
        pdf.DrawBox(mm(15), y - 14.4f, W - mm(30), kDokumentZeile, -1);
        pdf.FillColor(zelle.TextfarbeOderSchwarz());
        if (teile.size() == 1) {
          pdf.DrawText(mm(15), y, text0);
        } else {
          for (const QString& teil : teile) {
            // only a row longer than a whole page gets here past the limit
            if (y >= grenze && y > seitenAnfang) {
              SeitenKopfZeichnen(pdf, y, d, logo);
              pdf.FillColor(zelle.TextfarbeOderSchwarz());
            }
            pdf.DrawText(mm(15), y, teil);
            y += kDokumentZeile;
          }
        }
        if (zelle.Unterstrichen) pdf.DrawLine(mm(15), y + mm(1), W - mm(15), y + mm(1));
      } else if (j == 1) {
        if (zelle.Text != text0 && zelle.Text != letzteSpalte1) {
          pdf.FillColor(zelle.TextfarbeOderSchwarz());
          pdf.DrawText(W / 2.75f, y, zelle.Text);
          letzteSpalte1 = zelle.Text;
        }
      } else {
        if (zelle.Text != text0) {
          pdf.DrawText(W * 2 / 3, y, zelle.Text);
        } else if (zelle.Text.isEmpty()) {
          pdf.FillColor(zelle.HintergrundOderWeiss());
          pdf.DrawBox(W * 2 / 3 - mm(2), y - 12, W - (W * 2 / 3 + mm(13)), kDokumentZeile, -1);
        }
      }
    }
    y += kDokumentZeile;
  }

  FusszeileZeichnen(pdf, d.Fuss);
  pdf.PrintLine(QString());
  if (d.Mischkultur) MischkulturPlanZeichnen(pdf, *d.Mischkultur);
}

DokumentDaten DokumentDatenLesen(const Berechnungszustand& z, const QVector<PlanZeile>& zeilen,
                                 QSqlDatabase kep, QSqlDatabase daten) {
  DokumentDaten d;
  d.Zeilen = zeilen;
  d.Logo = ProgrammPfad(QStringLiteral("Bilder/Logo_Korlam.gif"));
  d.Fuss = FusszeilenTexteErmitteln();
  auto eins = [](QSqlDatabase db, const QString& sql, const QString& wert) {
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(wert);
    return q.exec() && q.next() ? q.value(0) : QVariant();
  };
  const bool plan = z.strKulturNr.left(2) == QLatin1String("ID");
  d.Kultur = plan ? QStringLiteral("Mischkultur")
                  : eins(kep, QStringLiteral("SELECT Bezeichnung FROM KulturID WHERE KulturNr = ?"),
                         z.strKulturNr)
                        .toString();
  d.Flaeche = eins(daten, QStringLiteral("SELECT Bezeichnung FROM FlaechenID WHERE FlaechenNr = ?"),
                   z.strFlaechenNr)
                  .toString();
  const QDate datum = QDate::fromString(
      eins(daten, QStringLiteral("SELECT Datum FROM AnalysenID WHERE AnalysenNr = ?"),
           z.strAnalysenNr)
          .toString()
          .left(10),
      Qt::ISODate);
  if (datum.isValid()) d.AnalyseDatum = DatumText(datum);
  if (plan) d.Mischkultur = MischkulturSeiteLesen(z, kep, daten);
  return d;
}

QString DokumentDateiName(const QDateTime& zeit) { return DokumentPfad(zeit); }

DokumentErgebnis DokumentSpeichern(const DokumentDaten& d, const QString& pfad) {
  DokumentErgebnis e;
  e.pfad = pfad;
  clsPDF pdf;
  DokumentZeichnen(pdf, d);
  QDir().mkpath(QFileInfo(pfad).absolutePath());
  e.gespeichert = pdf.SavePDF(pfad);
  if (!e.gespeichert) e.fehler = pdf.LetzterFehler();
  return e;
}

DokumentErgebnis DokumentErstellen(const QVector<PlanZeile>& zeilen) {
  const DokumentDaten d = DokumentDatenLesen(Ber(), zeilen, cnKep(), cnDaten());
  const DokumentErgebnis e = DokumentSpeichern(d, DokumentDateiName(Jetzt()));
  if (e.gespeichert) PlanZ().strDokumentPfad = e.pfad;
  return e;
}
