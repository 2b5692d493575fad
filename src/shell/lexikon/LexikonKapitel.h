// Puts one glossary chapter together: text with its links, heading, history entry, previews.
#pragma once
#include <QList>
#include <QString>
#include <QTextDocument>
#include <optional>

#include "shell/lexikon/LexikonBilder.h"

// The document a chapter is shown in. The text comes from the update server as rich text and
// may name pictures or style sheets anywhere on the disk (a device or a pipe that never ends,
// too), which Qt would read; the chapter's pictures are in the strip, so the text reads none.
class KapitelDokument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

struct KapitelAnsicht {
  int nr = 0;
  QString kapitel;
  QString ueberschrift;
  QList<LexikonBild> bilder;
};

// Finds the chapter whose key equals `begriff` (ignoring case). Without one nothing changes
// and the result is empty. Otherwise sets strLexikonAnzeige, records the chapter in the
// history when asked, and fills `doc` with the text, its paragraph indent and its links.
std::optional<KapitelAnsicht> KapitelLaden(const QString& begriff, bool blnHistorie,
                                           KapitelDokument& doc, double einzugPixel);

// Key of the chapter a listed term or a clicked link text explains.
std::optional<QString> KapitelZuBegriff(const QString& begriff);
