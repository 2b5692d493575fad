// The chapter text: links of the search terms, found again from the character format.
#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include "shell/lexikon/LexikonDaten.h"

class QTextDocument;
class QTextCharFormat;

inline const QColor kLinkFarbe = QColor(0, 0, 255);  // pure blue

// Marks the first occurrence of each term that does not begin at the very first character:
// pure blue and underlined. Case never matters; whole-word terms only as whole words.
void LinksMarkieren(QTextDocument& doc, const QList<SuchbegriffZeile>& begriffe);

// Left and right indent of every paragraph (pixels).
void EinzugSetzen(QTextDocument& doc, qreal einzug);

bool IstLinkFormat(const QTextCharFormat& format);
// True when the character at position pos (not the cursor gap) carries the link colour.
bool IstLinkZeichen(const QTextDocument& doc, int pos);
// The run of link characters around pos as [begin, end); empty when pos is no link.
QPair<int, int> LinkLauf(const QTextDocument& doc, int pos);
QString LinkText(const QTextDocument& doc, int pos);
