// Text for the one PDF font: Windows-1252 bytes (the font's /WinAnsiEncoding).
#pragma once
#include <QByteArray>
#include <QString>

// Each character becomes its Windows-1252 byte; a character without one becomes "?".
QByteArray WinAnsiText(const QString& text);

// Reads file bytes as text: valid UTF-8 is converted, anything else is taken as
// Windows-1252 bytes already.
QByteArray WinAnsiAusDatei(const QByteArray& inhalt);
