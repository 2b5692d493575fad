#include "layout/ui/Klartext.h"

#include <QLabel>
#include <QTextDocument>

QLabel* NurText(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A tooltip has no text format of its own: Qt guesses. Escaped into a paragraph, it is rich
// text whose reading is the text itself.
QString NurTextTipp(const QString& text) {
  if (text.isEmpty()) return text;  // an empty tooltip shows none
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// Qt drops a single "[*]" and shows a doubled one as one.
QString NurTextTitel(const QString& text) {
  QString t = text;
  return t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

