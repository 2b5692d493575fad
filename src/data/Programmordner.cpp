#include "data/Programmordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
bool& erster() {
  static bool e = false;
  return e;
}
}  // namespace

QString ProgrammOrdner() {
  const QString home = qEnvironmentVariable("KEP_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath("Kep-Beetrat");
}

QString ProgrammPfad(const QString& relativ) { return QDir(ProgrammOrdner()).filePath(relativ); }

bool ErsterStart() { return erster(); }

QString DokumentPfad(const QDateTime& zeit) {
  return ProgrammPfad(QStringLiteral("Daten/tmpDokument_") +
                      zeit.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf"));
}

void DokumenteEntfernen() {
  static const QRegularExpression eigenerName(QStringLiteral("^tmpDokument_[0-9]{14}\\.pdf$"));
  const QDir daten(ProgrammPfad("Daten"));
  for (const QString& n : daten.entryList({"tmpDokument_*"}, QDir::Files))
    if (eigenerName.match(n).hasMatch()) QFile::remove(daten.filePath(n));
}

bool ProgrammOrdnerAnlegen(QString* fehler) {
  QDir basis(ProgrammOrdner());
  erster() = !basis.exists("Daten");
  for (const char* sub : {"Daten", "Sicherungsdateien", "Lexikon/Bilder/Vorschau",
                          "Lexikon/Bilder/Vollbild", "Hilfe", "Bilder"}) {
    if (!basis.mkpath(sub)) {
      if (fehler) *fehler = "Der Ordner " + basis.filePath(sub) + " kann nicht angelegt werden.";
      return false;
    }
  }
  // shipped files (help, pictures, licence) mirror the folder tree under :/programmordner
  QDirIterator it(":/programmordner", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString quelle = it.next();
    const QString relativ = quelle.mid(QString(":/programmordner/").size());
    const QString ziel = basis.filePath(relativ);
    if (QFile::exists(ziel)) continue;
    basis.mkpath(QFileInfo(relativ).path());
    if (QFile::copy(quelle, ziel))
      QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
  }
  return true;
}

struct ProgrammSperre::Impl {
  QLockFile sperre{ProgrammPfad("kep.lock")};
  bool ok = false;
};

ProgrammSperre::ProgrammSperre() : d_(std::make_unique<Impl>()) {
  QDir().mkpath(ProgrammOrdner());
  d_->sperre.setStaleLockTime(0);
  d_->ok = d_->sperre.tryLock(100);
}
ProgrammSperre::~ProgrammSperre() = default;
bool ProgrammSperre::erhalten() const { return d_->ok; }
