#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <memory>

namespace {
std::function<bool(const QUrl&)>& oeffner() {
  static std::function<bool(const QUrl&)> o;
  return o;
}

QSet<QProcess*>& laufende() {
  static QSet<QProcess*> l;
  return l;
}

// xdg-open starts, and only its exit status says whether a program took the file: with no
// program for the type it ends with 3 ("no method available"), and Qt's desktop services
// count the mere start as success.
bool XdgOpenStarten(const QString& programm, const QUrl& url, DesktopFehler beiFehler) {
  // Without a parent: the program's end must not kill an opener that still waits for the
  // viewer it started.
  auto* p = new QProcess;
  p->setProgram(programm);
  p->setArguments({url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded())});
  p->setStandardInputFile(QProcess::nullDevice());
  // unread pipes would stall a viewer that writes much
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  auto beendet = std::make_shared<bool>(false);
  auto ende = [p, beendet, beiFehler = std::move(beiFehler)](bool gezeigt) {
    if (*beendet) return;
    *beendet = true;
    laufende().remove(p);
    p->deleteLater();
    if (!gezeigt && beiFehler) beiFehler();
  };
  QObject::connect(p, &QProcess::finished, p, [ende](int code, QProcess::ExitStatus status) {
    ende(status == QProcess::NormalExit && code == 0);
  });
  QObject::connect(p, &QProcess::errorOccurred, p, [ende](QProcess::ProcessError fehler) {
    if (fehler == QProcess::FailedToStart) ende(false);
  });
  laufende().insert(p);
  p->start();
  return !*beendet;
}
}  // namespace

bool DesktopOeffnen(const QUrl& url, DesktopFehler beiFehler) {
  const auto fehlgeschlagen = [&beiFehler] {
    if (beiFehler) beiFehler();
    return false;
  };
  const QString schema = url.scheme().toLower();
  if (schema != "http" && schema != "https" && schema != "mailto" && schema != "file")
    return fehlgeschlagen();
  if (schema == "file" && !QFileInfo::exists(url.toLocalFile())) return fehlgeschlagen();
  if (oeffner()) return oeffner()(url) || fehlgeschlagen();
  const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!xdgOpen.isEmpty()) return XdgOpenStarten(xdgOpen, url, std::move(beiFehler));
  return QDesktopServices::openUrl(url) || fehlgeschlagen();
}

bool DateiMitProgrammOeffnen(const QString& pfad, DesktopFehler beiFehler) {
  return DesktopOeffnen(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()),
                        std::move(beiFehler));
}

int LaufendeDesktopOeffner() { return int(laufende().size()); }

void DesktopOeffnerSetzen(std::function<bool(const QUrl&)> o) { oeffner() = std::move(o); }
