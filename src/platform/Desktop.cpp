#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
std::function<bool(const QUrl&)>& oeffner() {
  static std::function<bool(const QUrl&)> o;
  return o;
}
}  // namespace

bool DesktopOeffnen(const QUrl& url) {
  const QString schema = url.scheme().toLower();
  if (schema != "http" && schema != "https" && schema != "mailto" && schema != "file") return false;
  if (schema == "file" && !QFileInfo::exists(url.toLocalFile())) return false;
  if (oeffner()) return oeffner()(url);
  return QDesktopServices::openUrl(url);
}

bool DateiMitProgrammOeffnen(const QString& pfad) {
  return DesktopOeffnen(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

void DesktopOeffnerSetzen(std::function<bool(const QUrl&)> o) { oeffner() = std::move(o); }
