#include "platform/Gebietsschema.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <optional>

namespace {
// The locale and its decimal separator, worked out once: number boxes and the interpretation
// read them for every value, and building a locale each time costs more than the reading.
struct Schema {
  QLocale locale;
  QChar dezimal;
};
std::optional<Schema>& schema() {
  static std::optional<Schema> s;
  return s;
}
Schema machen(const QLocale& l) {
  const QString d = l.decimalPoint();
  return {l, d.size() == 1 ? d.at(0) : QChar()};
}
const Schema& aktuell() {
  if (!schema()) {
    QLocale sys = QLocale::system();
    schema() = machen(sys.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : sys);
  }
  return *schema();
}

void ProgrammspracheEinrichten() {
  QLocale::setDefault(Programmsprache());
  static QTranslator qtDeutsch;
  if (qtDeutsch.load(Programmsprache(), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtDeutsch);
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(ProgrammspracheEinrichten)

QLocale Programmsprache() { return QLocale(QLocale::German, QLocale::Germany); }

void GebietsschemaSetzen(const QLocale& locale) { schema() = machen(locale); }

QLocale Gebietsschema() { return aktuell().locale; }

QChar GebietsschemaDezimalzeichen() { return aktuell().dezimal; }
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
