// The end signals in a process of their own, since what the handler notes stays for the whole
// run. Each argument is a signal raised at this process (SIGTERM, SIGINT, SIGQUIT, SIGHUP), so
// that its handler has run before the next one comes, or "schliessen", a window manager's close
// under the input lock. Then the signals are named in the log (kep.start, info level), as main
// does on its way out. 2 for an argument it does not know.
#include <QCoreApplication>
#include <csignal>

#include "platform/Signale.h"

int main(int argc, char** argv) {
  BeendenSignaleVormerken();
  QCoreApplication app(argc, argv);
  const struct {
    const char* name;
    int nr;
  } bekannt[] = {
      {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGQUIT", SIGQUIT}, {"SIGHUP", SIGHUP}};
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "schliessen") {
      BeendenWieSignal();
      continue;
    }
    int nr = 0;
    for (const auto& b : bekannt)
      if (arg == b.name) nr = b.nr;
    if (!nr || std::raise(nr) != 0) {
      qWarning("unbekannt oder nicht gesandt: %s", argv[i]);
      return 2;
    }
  }
  EndsignaleMelden();
  return 0;
}
