// Every test gets its own program folder and settings folder (with a blank in the path),
// German locale, a fixed clock and fresh shared state.
#pragma once
#include <gtest/gtest.h>

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "QtAusgabe.h"

class TestUmgebung : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the program folder with both databases, as the first start does.
  void DatenbankenAnlegen();
  QString pfad(const QString& relativ) const;
  // For starts as another user: the test's folders lie where every user reaches them (the
  // temporary folder, unless a folder above it lets nobody else pass, as a home folder of mode
  // 0700 does; then below /tmp), and the test's folder lets others in.
  void FuerAlleErreichbar();

  std::unique_ptr<QTemporaryDir> tmp_;
  QDateTime jetzt_ = QDateTime(QDate(2026, 5, 4), QTime(10, 30, 0));
};

// SQLite's own full check of a closed database file: "ok", its first finding, or empty when
// the file does not open.
QString Integritaet(const QString& datei);

// A file's bytes (empty when it does not open), and a file written with its folders.
QByteArray Dateiinhalt(const QString& datei);
void DateiAnlegen(const QString& datei, const QByteArray& bytes);
// Files by name with their bytes, readable in a failure: each name with its size and the start
// of the SHA-1 of its bytes.
QStringList DateienLesbar(const QMap<QString, QByteArray>& dateien);

// The files opened directly in a folder, as the system reports them (inotify): a test shows
// that a name from outside made the program read nothing there.
class Oeffnungswache {
 public:
  explicit Oeffnungswache(const QString& ordner);
  ~Oeffnungswache();
  Oeffnungswache(const Oeffnungswache&) = delete;
  Oeffnungswache& operator=(const Oeffnungswache&) = delete;
  bool bereit() const { return fd_ >= 0; }
  // The names opened since the watch began or was last asked.
  QStringList geoeffnet();

 private:
  int fd_ = -1;
};

// A deadline that costs time only when something fails, widened by the build's time factor
// (KEP_ZEITFAKTOR, e.g. six for the sanitizer build), as the entries' time limits are.
int MitZeitfaktor(int ms);

// Where ctest runs the cases of a long sequence as several entries (KEP_TEILSTUECK "i/N", set
// by kep_test_teilen): whether this entry runs case `n` (counted from 0) of the sequence.
// Without it, every case.
bool ImTeilstueck(int n);
