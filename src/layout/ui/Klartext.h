// Names and texts a user typed (plots, groups, own products, plans) or a server sent (garden
// centres) are shown exactly as they stand. Qt reads markup into a label, message box or
// tooltip text that looks like rich text and a "[*]" in a window title as the modified mark;
// these helpers keep all of that literal.
#pragma once
#include <QString>

class QLabel;

// The label shows its text as plain text from now on; returns the label.
QLabel* NurText(QLabel* label);
// A tooltip that shows `text` literally.
QString NurTextTipp(const QString& text);
// A window title that shows `text` literally.
QString NurTextTitel(const QString& text);
