// The desktop's opener as a test wants it, for as long as this object lives: a stand-in
// `xdg-open` first on the PATH that notes what it was handed and ends with the given status
// (after a pause, if asked), or a PATH on which there is no opener at all.
#pragma once
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "TestUmgebung.h"
#include "platform/Desktop.h"

class ErsatzOeffner {
 public:
  // `ausgang` empty: no xdg-open anywhere on the PATH. `befehl` runs before the exit, e.g.
  // kWartenAufWeiter or "kill -9 $$".
  explicit ErsatzOeffner(std::optional<int> ausgang, const QByteArray& befehl = {})
      : alterPfad_(qgetenv("PATH")) {
    const QByteArray ordner = QFile::encodeName(ordner_.path());
    if (!ausgang) {
      qputenv("PATH", ordner);
      return;
    }
    QFile skript(ordner_.filePath("xdg-open"));
    if (skript.open(QIODevice::WriteOnly)) {
      skript.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                   QFile::encodeName(ordner_.filePath("aufrufe")) + "'\n" + befehl + "\nexit " +
                   QByteArray::number(*ausgang) + "\n");
      skript.close();
      skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", ordner + ':' + alterPfad_);
  }
  ~ErsatzOeffner() { qputenv("PATH", alterPfad_); }
  ErsatzOeffner(const ErsatzOeffner&) = delete;
  ErsatzOeffner& operator=(const ErsatzOeffner&) = delete;

  // A stand-in started with this command keeps running until Weiter() is called (at most ten
  // seconds): an opener still busy however slowly the test itself runs.
  static constexpr const char* kWartenAufWeiter =
      "i=0; while [ ! -e \"$(dirname \"$0\")/weiter\" ] && [ $i -lt 500 ]; do sleep 0.02; "
      "i=$((i+1)); done";
  void Weiter() {
    QFile f(ordner_.filePath("weiter"));
    f.open(QIODevice::WriteOnly);
  }

  // What the stand-in was handed, one entry per start.
  QStringList Aufrufe() const {
    QFile f(ordner_.filePath("aufrufe"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // Lets the window thread run until every opener has ended; false after ten seconds (times
  // the build's time factor).
  static bool Abwarten() {
    return QTest::qWaitFor([] { return LaufendeDesktopOeffner() == 0; }, MitZeitfaktor(10000));
  }

 private:
  QTemporaryDir ordner_;
  QByteArray alterPfad_;
};
