#include "platform/Signale.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

// Which signal asked for the end, for the log (QT_LOGGING_RULES="kep.start.info=true").
Q_LOGGING_CATEGORY(lcSignale, "kep.start", QtWarningMsg)

namespace {
int paar[2] = {-1, -1};
std::function<void()>& beendenRuf() {
  static std::function<void()> f;
  return f;
}

std::atomic<bool> ende{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "read in the signal handler");

// The signals that came, in their order, for the log: the handler notes them here, since the
// byte in the pipe is read only by the event loop, which an end early in the start never
// reaches. More than a handful need not be named.
constexpr int kSignalPlaetze = 16;
std::atomic<int> signalAnzahl{0};
std::atomic<int> signale[kSignalPlaetze];
int signaleGenannt = 0;  // main thread only

bool schleifeLaeuft = false;
void hauptschleifeVerlassen() {
  // exit() also marks the thread as quitting: a dialog opened by the handler still at work
  // returns at once instead of waiting for an answer nobody gives
  if (schleifeLaeuft) QCoreApplication::exit(0);
}

// A handful is enough: one connection per remote database.
constexpr int kPlaetze = 8;
std::atomic<int> verbindungen[kPlaetze] = {-1, -1, -1, -1, -1, -1, -1, -1};

// Only async-signal-safe work here and in what it calls: shutdown() and write().
void abschneiden() {
  ende.store(true);
  for (auto& v : verbindungen) {
    const int fd = v.load();
    // the descriptor stays open (no close): a read on it ends, nothing else is touched
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }
}

// `nr`: the signal that asks, 0 for none.
void beendenMelden(int nr) {
  abschneiden();
  if (nr) {
    const int platz = signalAnzahl.fetch_add(1);
    if (platz < kSignalPlaetze) signale[platz].store(nr);
  }
  // one byte into the pipe wakes the event loop, which acts on the request
  const char c = static_cast<char>(nr);
  if (paar[0] >= 0) {
    [[maybe_unused]] auto n = ::write(paar[0], &c, 1);
  }
}

void signalEmpfangen(int nr) {
  const int gerettet = errno;
  beendenMelden(nr);
  errno = gerettet;
}
}  // namespace

void BeendenSignaleVormerken() {
  // the pipe first, so that the handler finds it; a write never blocks the handler (nobody
  // reads before the application exists, and a byte waiting is enough)
  if (paar[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paar) != 0)
    paar[0] = paar[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = signalEmpfangen;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  // Ctrl+\ too: a user's settings matter more than a core dump (SIGKILL and a debugger remain)
  for (const int nr : {SIGTERM, SIGINT, SIGQUIT}) sigaction(nr, &sa, nullptr);
  // the terminal closed or the SSH session gone ends it as a logout does; started with nohup
  // (SIGHUP ignored from the start), it runs on, as the user asked
  struct sigaction bisher {};
  if (sigaction(SIGHUP, nullptr, &bisher) == 0 && bisher.sa_handler != SIG_IGN)
    sigaction(SIGHUP, &sa, nullptr);
  // a cut connection that is written to afterwards must give an error, not end the program
  ::signal(SIGPIPE, SIG_IGN);
}

void BeendenSignaleAbfangen(std::function<void()> beenden) {
  BeendenSignaleVormerken();
  beendenRuf() = std::move(beenden);
  static QSocketNotifier* melder = nullptr;
  if (melder || paar[1] < 0) return;
  // a byte that came before is read at the next turn of the event loop
  melder = new QSocketNotifier(paar[1], QSocketNotifier::Read);
  QObject::connect(melder, &QSocketNotifier::activated, [] {
    char c[16];
    while (::read(paar[1], c, sizeof c) > 0) {
    }
    EndsignaleMelden();
    // once is enough: the end is under way
    if (auto ruf = std::exchange(beendenRuf(), {})) ruf();
  });
}

void EndsignaleMelden() {
  const int anzahl = std::min(signalAnzahl.load(), kSignalPlaetze);
  while (signaleGenannt < anzahl) {
    const int nr = signale[signaleGenannt].load();
    // noted by a handler on another thread that has not stored it yet: named next time
    if (!nr) break;
    qCInfo(lcSignale, "Ende auf Signal SIG%s", sigabbrev_np(nr));
    ++signaleGenannt;
  }
}

int Hauptschleife() {
  if (EndeAngefordert()) return 0;
  schleifeLaeuft = true;
  const int code = QCoreApplication::exec();
  schleifeLaeuft = false;
  return code;
}

void EndeAnfordern() {
  abschneiden();
  hauptschleifeVerlassen();
}
void BeendenWieSignal() { beendenMelden(0); }
bool EndeAngefordert() { return ende.load(); }
void EndeZuruecksetzen() { ende.store(false); }

void AbbrechbareVerbindungAnmelden(int fd) {
  if (fd < 0) return;
  for (auto& v : verbindungen) {
    int frei = -1;
    if (v.compare_exchange_strong(frei, fd)) {
      // asked to end meanwhile: this one is cut too
      if (ende.load()) ::shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

void AbbrechbareVerbindungAbmelden(int fd) {
  if (fd < 0) return;
  for (auto& v : verbindungen) {
    int gesucht = fd;
    v.compare_exchange_strong(gesucht, -1);
  }
}
