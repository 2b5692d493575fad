// Puts one glossary chapter together: text with its links, heading, history entry, previews.
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "shell/lexikon/LexikonBilder.h"

class QTextDocument;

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
                                           QTextDocument& doc, double einzugPixel);

// Key of the chapter a listed term or a clicked link text explains.
std::optional<QString> KapitelZuBegriff(const QString& begriff);
