// The licence text shown by the licence window.
#pragma once
#include <QString>

QString LizenzDatei();  // Daten/GNU_GPL.html in the program folder
// The licence as rich text, or a short notice when the file is missing or unreadable.
QString LizenzTextLaden(bool* gefunden = nullptr);
