/*
 * Marks search terms in a chapter as links and finds them again from a position in the text. No
 * list of links is kept: the blue character format is the only record, written by LinksMarkieren
 * and read back by the other functions.
 */
#include "shell/lexikon/LexikonText.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

void LinksMarkieren(QTextDocument& doc, const QList<SuchbegriffZeile>& begriffe) {
  QTextCharFormat link;
  link.setForeground(kLinkFarbe);
  link.setFontUnderline(true);
  for (const auto& z : begriffe) {
    if (z.begriff.isEmpty()) continue;
    const QTextDocument::FindFlags optionen =
        z.ganzesWort ? QTextDocument::FindWholeWords : QTextDocument::FindFlags();
    int p = 0;
    for (;;) {
      const QTextCursor treffer = doc.find(z.begriff, p, optionen);
      if (treffer.isNull()) break;
      const int anfang = treffer.selectionStart();
      if (anfang > 0) {
        QTextCursor c(&doc);
        c.setPosition(anfang);
        // With the text "Burg und Burg" the hit at 0 is passed over, p becomes 4, and the hit at 9
        // is marked up to 13.
        c.setPosition(anfang + int(z.begriff.size()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(link);
        break;
      }
      // a text that opens with the term names itself there: look further on
      p = anfang + int(z.begriff.size());
    }
  }
}

void EinzugSetzen(QTextDocument& doc, qreal einzug) {
  QTextCursor c(&doc);
  c.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setLeftMargin(einzug);
  f.setRightMargin(einzug);
  c.mergeBlockFormat(f);
}

bool IstLinkFormat(const QTextCharFormat& format) {
  // The colour alone decides, so text that the chapter's own HTML paints in this blue counts as a
  // link too.
  return format.hasProperty(QTextFormat::ForegroundBrush) &&
         format.foreground().color().rgb() == kLinkFarbe.rgb();
}

bool IstLinkZeichen(const QTextDocument& doc, int pos) {
  if (pos < 0 || pos >= doc.characterCount()) return false;
  const QTextBlock block = doc.findBlock(pos);
  // The block length includes the separator, so a run of links ends with its paragraph.
  if (!block.isValid() || pos >= block.position() + block.length() - 1) return false;  // separator
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (pos >= f.position() && pos < f.position() + f.length()) return IstLinkFormat(f.charFormat());
  }
  return false;
}

QPair<int, int> LinkLauf(const QTextDocument& doc, int pos) {
  if (!IstLinkZeichen(doc, pos)) return {pos, pos};
  int anfang = pos;
  while (anfang > 0 && IstLinkZeichen(doc, anfang - 1)) --anfang;
  // The end is exclusive: link characters 4 to 7 give {4, 8}.
  int ende = pos + 1;
  while (IstLinkZeichen(doc, ende)) ++ende;
  return {anfang, ende};
}

QString LinkText(const QTextDocument& doc, int pos) {
  const auto [anfang, ende] = LinkLauf(doc, pos);
  if (ende <= anfang) return {};
  // The cursor wants a non-const document, but here it only selects.
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  c.setPosition(anfang);
  c.setPosition(ende, QTextCursor::KeepAnchor);
  return c.selectedText();
}
