#include "layout/EinstellungenGestaltung.h"

EinstellungenGeometrie EinstellungenGeometrieBerechnen(const Registerstreifen& t) {
  // Sums and differences in single precision, as the window's own numbers are.
  float s = 0;
  for (float b : t.tabBreite) s += b;
  const float x = s + t.left + 35.0f;
  const float tab1B = t.tabBreite.value(0), tab1H = t.tabHoehe.value(0);
  const float tab2B = t.tabBreite.value(1), tab2H = t.tabHoehe.value(1);

  EinstellungenGeometrie g;
  g.txtHintergrund = {x, t.top, t.width - s, tab1H};
  const float strip1Left = t.left + 30.0f, strip1Top = t.top + 30.0f, strip1Breite = tab1B - 5.0f;
  g.txtStrip1 = {strip1Left, strip1Top, strip1Breite, tab1H};
  g.pcbStrip1 = {strip1Left, strip1Top + tab1H, t.width, t.height - tab1H};
  g.txtStrip2 = {strip1Breite + strip1Left + 25.0f, t.top + 25.0f, tab2B, tab2H - 25.0f};
  return g;
}

EinstellungenSchalter EinstellungenSchalterBerechnen(bool immerOptimal,
                                                     const QString& updateBeiStart,
                                                     const QString& datenAufServer, qint16 intDS) {
  const auto bild = [](bool an) { return an ? QStringLiteral("opb1") : QStringLiteral("opb0"); };
  const auto tag = [](bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); };
  // exact, case-sensitive: "wahr" counts as off
  const bool update = updateBeiStart == QLatin1String("Wahr");
  const bool senden = datenAufServer == QLatin1String("Wahr");
  EinstellungenSchalter s;
  s.imgOptimal0 = bild(immerOptimal);
  s.imgOptimal1 = bild(!immerOptimal);
  s.imgUpdate = bild(update);
  s.tagUpdate = tag(update);
  s.imgSQL = bild(senden);
  s.tagSQL = tag(senden);
  s.txtIntervall = QString::number(intDS);
  return s;
}

QPointF FarbWahlPosition(float einstLeft, float einstTop, float einstBreite, float einstHoehe,
                         float eigeneBreite, float eigeneHoehe) {
  const float left = einstBreite / 2.0f + einstLeft - eigeneBreite / 2.0f;
  const float top = einstHoehe / 2.0f + einstTop - eigeneHoehe / 2.0f;
  return {left, top};
}
