#include "platform/Signale.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int paar[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe, read on the event loop.
void signalEmpfangen(int) {
  const char c = 1;
  [[maybe_unused]] auto n = ::write(paar[0], &c, 1);
}
}  // namespace

void BeendenSignaleAbfangen(std::function<void()> beenden) {
  if (paar[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) != 0) return;
  auto* melder = new QSocketNotifier(paar[1], QSocketNotifier::Read);
  QObject::connect(melder, &QSocketNotifier::activated, [melder, beenden] {
    char c;
    [[maybe_unused]] auto n = ::read(paar[1], &c, 1);
    melder->setEnabled(false);
    beenden();
  });
  struct sigaction sa {};
  sa.sa_handler = signalEmpfangen;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}
