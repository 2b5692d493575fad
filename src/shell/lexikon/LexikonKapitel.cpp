/*
 * Turns a key or term into a chapter ready to show. KapitelZuBegriff leads from a term to the
 * chapter key, and KapitelLaden takes that key, records the visit, fills the document and loads
 * the previews.
 */
#include "shell/lexikon/LexikonKapitel.h"

#include <QImage>
#include <QTextCursor>

#include "data/Einstellungen.h"
#include "shell/lexikon/LexikonDaten.h"
#include "shell/lexikon/LexikonHistorie.h"
#include "shell/lexikon/LexikonText.h"
#include "shell/lexikon/LexikonZustand.h"

QVariant KapitelDokument::loadResource(int type, const QUrl&) {
  if (type != ImageResource) return QString();
  // an empty answer would make Qt read the picture by its name after all
  QImage leer(1, 1, QImage::Format_ARGB32);
  leer.fill(Qt::transparent);
  return leer;
}

std::optional<KapitelAnsicht> KapitelLaden(const QString& begriff, bool blnHistorie,
                                           KapitelDokument& doc, double einzugPixel) {
  const std::optional<KapitelZeile> zeile = KapitelSuchen(begriff);
  // Left before any state is written, so a failed lookup keeps the shown text and the history.
  if (!zeile) return std::nullopt;

  KapitelAnsicht a;
  a.nr = zeile->nr;
  a.kapitel = zeile->kapitel;
  a.ueberschrift = zeile->ueberschrift;
  Einst().strLexikonAnzeige = a.kapitel;
  if (blnHistorie)
    LexZustand().strLexikonHistorie = HistorieErgaenzen(LexZustand().strLexikonHistorie, a.nr);

  doc.setHtml(KapitelText(a.nr).value_or(QString()));
  EinzugSetzen(doc, einzugPixel);
  // Links come after setHtml, which replaces the content along with its character formats.
  LinksMarkieren(doc, MarkierBegriffe(a.nr));
  a.bilder = VorschauBilderLaden(a.nr);
  return a;
}

std::optional<QString> KapitelZuBegriff(const QString& begriff) {
  // Two lookups, term to number and number to key; either may fail.
  const std::optional<int> verweis = VerweisZuBegriff(begriff);
  if (!verweis) return std::nullopt;
  const std::optional<KapitelZeile> zeile = KapitelNachNummer(*verweis);
  if (!zeile) return std::nullopt;
  return zeile->kapitel;
}
