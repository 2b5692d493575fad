/*
 * Decides what the page lists for an answer and where its buttons lead. OrgSubAnzeigen records the
 * answer and drops the earlier choice but leaves the credits; if no substance is chosen
 * afterwards, OrgSubOhneWahlLoeschen has to clear them before the calculation goes on. Back
 * repeats the forward decision of the crop page instead of remembering the path taken.
 */
#include "calc/OrgSubSeite.h"

#include "calc/KulturSeite.h"
#include "calc/OrgSub.h"

OrgSubListeAnzeige OrgSubAnzeigen(Berechnungszustand& z, int a, QSqlDatabase kep) {
  OrgSubListeAnzeige anz;
  const bool nurKompost = a == 1 && z.sngPFaktor == 0;
  // Substance 1 is the compost (OS1001), so a limit of 1 leaves just that row.
  const int grenze = nurKompost ? 1 : 6;
  for (int i = 1; i <= 6; ++i) {
    const std::optional<OrgSubDatensatz> s = OrgSubLesen(kep, OrgSubSchluessel(i));
    // Captions are filled for hidden rows too; a substance without a row gets the three blanks
    // alone.
    anz.lblOS[i] = QStringLiteral("   ") + (s ? s->Bezeichnung : QString());
    anz.sichtbar[i] = i <= grenze && s.has_value();
  }
  if (a == 0) {
    anz.lblArtMenge = QStringLiteral("Geben Sie an, was Sie ausgebracht haben.");
    anz.cmbNextAktiv = false;  // until a substance is chosen
  } else if (nurKompost) {
    anz.lblArtMenge = QStringLiteral(
        "Auf Grund der hohen Phosphatgehalte des Bodens sollten Sie außer Kompost kein "
        "Bodenverbesserungsmittel (z.B. Stallmist) einsetzten. Wenn Sie keinen Kompost "
        "ausbringen möchten, klicken Sie einfach auf 'Weiter', um mit der Berechnung "
        "fortzufahren");
  } else {
    anz.lblArtMenge = QStringLiteral(
        "Wenn Sie noch Kompost oder eine der Mistarten ausbringen wollen, geben Sie an welche. "
        "Ansonsten klicken sie einfach auf 'Weiter', um mit der Berechnung fortzufahren.");
    anz.cmbNextAktiv = true;
  }
  z.intOrgSubAusgebracht = static_cast<qint16>(a);
  z.strOrgSubNr = QStringLiteral("x");
  return anz;
}

void OrgSubOhneWahlLoeschen(Berechnungszustand& z) {
  // An empty key counts as no choice just like "x". With any other key the credits written by
  // OrgSubMengeBerechnen stay.
  if (z.strOrgSubNr != QLatin1String("x") && !z.strOrgSubNr.isEmpty()) return;
  z.sngOrgSubMenge = z.sngNWD = z.sngP2O5WD = z.sngK2OWD = z.sngMgWD = 0;
}

QString OrgSubZurueckSchluessel(QSqlDatabase kep, const QString& kulturNr, bool dauerKultur) {
  // mixed-culture plans always pass the green-manure page
  if (!kulturNr.startsWith(QLatin1String("Ku"))) return QStringLiteral("NPK2");
  // Ku1009 skips the group lookup and is passed on without a group.
  const std::optional<qint64> gruppe =
      kulturNr == QLatin1String("Ku1009") ? std::nullopt : KulturGruppeLesen(kep, kulturNr);
  // If the crop's following page is NPK2b, the green-manure page was passed over on the way here,
  // so Back must pass over it as well.
  return FolgeseiteFuerKultur(kulturNr, gruppe, dauerKultur) == QLatin1String("NPK2b")
             ? QStringLiteral("NPK1")
             : QStringLiteral("NPK2");
}
