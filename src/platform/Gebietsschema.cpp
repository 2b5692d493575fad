#include "platform/Gebietsschema.h"

#include <optional>

namespace {
std::optional<QLocale>& gesetzt() {
  static std::optional<QLocale> l;
  return l;
}
}  // namespace

void GebietsschemaSetzen(const QLocale& locale) { gesetzt() = locale; }

QLocale Gebietsschema() {
  if (gesetzt()) return *gesetzt();
  QLocale sys = QLocale::system();
  if (sys.language() == QLocale::C) return QLocale(QLocale::German, QLocale::Germany);
  return sys;
}

QString LocaleInfoLesen(int typ) {
  const QLocale l = Gebietsschema();
  if (typ == LOCALE_SDATE) {
    // The separator is the first character of the short date pattern that is no field letter.
    const QString muster = l.dateFormat(QLocale::ShortFormat);
    for (QChar c : muster) {
      if (!c.isLetter() && c != '\'') return QString(c);
    }
    return QString();
  }
  if (typ == LOCALE_SMONDECIMALSEP) return l.decimalPoint();
  return QString();
}
