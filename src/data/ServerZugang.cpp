/*
 * Manages access to the remote server: its settings, one named database connection per database,
 * and file transfers by FTP through libcurl. Settings are read on first need from the registry and
 * the environment into one shared state. Before a database is opened, a TCP connect with a time
 * limit tests whether the server answers; the new connection's sockets are then registered so that
 * a request to end the program can cut them. An FTP session reuses its curl handles for several
 * files, pumps the event loop while it transfers, and replaces the local file only after a
 * complete download.
 */
#include "data/ServerZugang.h"

#include <curl/curl.h>
#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QUrl>
#include <cerrno>

#include "data/Einstellungen.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"
#include "platform/Registry.h"
#include "platform/Signale.h"

// The default level is warning, so the line logged for each fetched file appears only when logging
// rules enable kep.server.
Q_LOGGING_CATEGORY(lcServer, "kep.server", QtWarningMsg)

namespace {
const QString kSchluessel = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\Server");

// Holds the lower-case names of the databases opened successfully. Whoever changes the set must
// call flagAbgleichen() afterwards, or blnVerbunden goes stale.
QSet<QString>& verbunden() {
  static QSet<QString> s;
  return s;
}

// Lower case makes "Abc" and "abc" share one connection, in step with the keys of verbunden() and
// sockets().
QString verbindungsName(const QString& datenbank) { return "cnServer_" + datenbank.toLower(); }

void flagAbgleichen() { Einst().blnVerbunden = !verbunden().isEmpty(); }

// The sockets of each remote connection, which a request to end the program cuts.
QHash<QString, QList<int>>& sockets() {
  static QHash<QString, QList<int>> s;
  return s;
}

// This process's TCP sockets that lead to `port`.
QSet<int> socketsZu(int port) {
  QSet<int> gefunden;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return gefunden;
  // The directory handle itself appears in the listing and is closed at the end, so it is skipped.
  const int eigenes = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    bool zahl = false;
    // "." and ".." are not numbers and drop out through `zahl`.
    const int fd = QByteArray(e->d_name).toInt(&zahl);
    struct stat st {};
    if (!zahl || fd == eigenes || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    // Fails for sockets without a peer, for example listening ones.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) continue;
    // Stays -1 for other families such as Unix sockets, so these never match a port.
    int p = -1;
    if (a.ss_family == AF_INET)
      p = ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    else if (a.ss_family == AF_INET6)
      p = ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    if (p == port) gefunden.insert(fd);
  }
  ::closedir(d);
  return gefunden;
}

QString registry(const QString& name, const QString& vorgabe) {
  return RegistryWertMitVorgabeLesen(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel, name, vorgabe);
}

// The MySQL client takes "localhost" for its socket; the server is always reached by TCP.
QString tcpHost(const QString& host) {
  return host.compare("localhost", Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1") : host;
}

// Tries the resolved addresses in turn until one accepts. The socket is closed again in either
// case: this only tests, it hands no connection on.
bool tcpVerbinden(const QString& host, int port, int zeitMs) {
  addrinfo hinweis{};
  hinweis.ai_family = AF_UNSPEC;
  hinweis.ai_socktype = SOCK_STREAM;
  addrinfo* liste = nullptr;
  const QByteArray h = host.toUtf8();
  const QByteArray p = QByteArray::number(port);
  if (host.isEmpty() || getaddrinfo(h.constData(), p.constData(), &hinweis, &liste) != 0)
    return false;
  // Starts after the name lookup, so `zeitMs` covers the connects and not the resolver.
  QElapsedTimer uhr;
  uhr.start();
  bool ok = false;
  for (addrinfo* a = liste; a && !ok; a = a->ai_next) {
    const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) continue;
    int r = ::connect(s, a->ai_addr, a->ai_addrlen);
    if (r == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      // The addresses share one budget: of 3000 ms, a first address that used 1200 leaves 1800 for
      // the next. With nothing left the poll is skipped and the address counts as failed.
      const int rest = zeitMs - static_cast<int>(uhr.elapsed());
      pollfd pf{s, POLLOUT, 0};
      if (rest > 0 && ::poll(&pf, 1, rest) == 1) {
        // poll also reports a refused connection as ready; only SO_ERROR tells whether the connect
        // succeeded.
        int fehler = 0;
        socklen_t len = sizeof fehler;
        ok = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &fehler, &len) == 0 && fehler == 0;
      }
    }
    ::close(s);
  }
  freeaddrinfo(liste);
  return ok;
}
}  // namespace

ServerZustand& Server() {
  static ServerZustand s;
  return s;
}

void ServerAdresseSetzen() {
  auto& s = Server();
  // Starts from the defaults, so changes made to other fields at run time are dropped too.
  s = ServerZustand();
  s.strServer = registry("Adresse", "localhost");
  s.intDBPort = registry("DBPort", "3306").toInt();
  s.intFTPPort = registry("FTPPort", "21").toInt();
  s.strDBBenutzer = registry("DBBenutzer", "vazev");
  s.strDBPasswort = registry("DBPasswort", "beetfolien");
  s.strFTPBenutzer = registry("FTPBenutzer", "ymbzbllf");
  s.strFTPPasswort = registry("FTPPasswort", "beetfolien");
  // Overrides the registry in the form host:dbport:ftpport, and each part may be left out:
  // "testhost:3307" keeps the FTP port, "::2121" changes nothing but the FTP port.
  const QString umgebung = qEnvironmentVariable("KEP_SERVER").trimmed();
  if (!umgebung.isEmpty()) {
    const QStringList teile = umgebung.split(':');
    if (!teile.value(0).isEmpty()) s.strServer = teile.value(0);
    bool ok = false;
    // value() gives empty text for a missing part, toInt then reports failure and the earlier port
    // stays.
    int port = teile.value(1).toInt(&ok);
    if (ok && port > 0) s.intDBPort = port;
    port = teile.value(2).toInt(&ok);
    if (ok && port > 0) s.intFTPPort = port;
  }
  // Registry text that is no number was read as 0 and ends up here with the standard port.
  if (s.intDBPort <= 0) s.intDBPort = 3306;
  if (s.intFTPPort <= 0) s.intFTPPort = 21;
  // Comes last so that an override of the host applies to FTP as well.
  s.strFTPServer = s.strServer;
}

void ServerZuruecksetzen() {
  // The connections go first, while the state they were opened with still exists.
  for (const QString& db : QStringList{kDBUpdate, kDBDatenerfassung}) ServerVerbindungTrennen(db);
  Server() = ServerZustand();
  flagAbgleichen();
}

namespace {
void adresseSicherstellen() {
  // An empty server name means "not loaded yet". A name that is already set is kept, so the
  // settings are not read again before a reset.
  if (Server().strServer.isEmpty()) ServerAdresseSetzen();
}
}  // namespace

// Returns the connect time in seconds, 0.025 for 25 ms, or -1 when nothing accepts; callers test
// for a negative value.
float ServerErreichbarkeitPruefen(const QString& host, int port, int zeitMs) {
  QElapsedTimer uhr;
  uhr.start();
  if (!tcpVerbinden(host, port, zeitMs)) return -1.0f;
  return static_cast<float>(uhr.nsecsElapsed() / 1e9);
}

float ServerErreichbarkeitPruefen(const QString& host) {
  adresseSicherstellen();
  // Probes the database port, so a server that offers FTP alone counts as unreachable.
  return ServerErreichbarkeitPruefen(host, Server().intDBPort, Server().intErreichbarkeitMs);
}

void ServerVerbindungTrennen(const QString& datenbank) {
  // withdrawn before the close: the number may soon name another file
  for (int fd : sockets().take(datenbank.toLower())) AbbrechbareVerbindungAbmelden(fd);
  const QString name = verbindungsName(datenbank);
  if (QSqlDatabase::contains(name)) {
    {
      // `false` keeps Qt from reopening the connection just to close it. The handle must leave
      // this inner scope before removeDatabase(), which otherwise finds the connection still in
      // use.
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  verbunden().remove(datenbank.toLower());
  flagAbgleichen();
}

// Reports nothing itself: callers ask ServerVerbunden() afterwards, since an unreachable server, a
// request to end and a refused login all simply return.
void ServerDBVerbinden(const QString& datenbank) {
  adresseSicherstellen();
  const auto& s = Server();
  if (ServerErreichbarkeitPruefen(s.strServer) < 0) return;
  // Must precede the snapshot of sockets below. If the old socket were still counted there and the
  // new one got the same number, the difference would miss it.
  ServerVerbindungTrennen(datenbank);
  const QString name = verbindungsName(datenbank);
  bool offen = false;
  // The probe may have taken its whole time limit, so the request to end is checked again before
  // the driver blocks.
  if (EndeAngefordert()) return;
  const QSet<int> vorher = socketsZu(s.intDBPort);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
    db.setHostName(tcpHost(s.strServer));
    db.setPort(s.intDBPort);
    db.setDatabaseName(datenbank);
    db.setUserName(s.strDBBenutzer);
    db.setPassword(s.strDBPasswort);
    // The driver takes whole seconds, so the value is rounded up: 2500 ms gives 3, and 0 still
    // gives 1.
    const int verbinden = qMax(1, (s.intErreichbarkeitMs + 999) / 1000);
    db.setConnectOptions(QString("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                 "MYSQL_OPT_WRITE_TIMEOUT=%2")
                             .arg(verbinden)
                             .arg(s.intBefehlSekunden));
    offen = db.open();
    if (offen) {
      // dates and texts as the program writes them, whatever the server's defaults
      QSqlQuery(db).exec("SET NAMES utf8mb4");
      // In strict mode the server rejects a value that does not fit its column instead of storing
      // an adjusted one.
      QSqlQuery(db).exec("SET SESSION sql_mode = 'STRICT_ALL_TABLES'");
    }
  }
  if (offen) {
    verbunden().insert(datenbank.toLower());
    // the socket this connection opened: a request to end cuts a query waiting on it
    for (int fd : socketsZu(s.intDBPort) - vorher) {
      sockets()[datenbank.toLower()] << fd;
      AbbrechbareVerbindungAnmelden(fd);
    }
  } else {
    // Removes the name of the failed attempt; `db` has already left its scope by now.
    QSqlDatabase::removeDatabase(name);
  }
  flagAbgleichen();
}

bool ServerVerbunden(const QString& datenbank) {
  if (!verbunden().contains(datenbank.toLower())) return false;
  // isOpen() reflects the local handle and does not notice that the server hung up, which is why
  // ServerVerbindungSicherstellen() sends a query.
  return QSqlDatabase::database(verbindungsName(datenbank), false).isOpen();
}

// Needs a connection made before; without one the returned object is invalid. It does not open
// anything.
QSqlDatabase cnServer(const QString& datenbank) {
  return QSqlDatabase::database(verbindungsName(datenbank), false);
}

bool ServerVerbindungSicherstellen(const QString& datenbank) {
  // a connection the server has dropped meanwhile (idle time-out, restart) counts as none
  if (ServerVerbunden(datenbank) && !QSqlQuery(cnServer(datenbank)).exec("SELECT 1"))
    ServerVerbindungTrennen(datenbank);
  if (!ServerVerbunden(datenbank)) ServerDBVerbinden(datenbank);
  return ServerVerbunden(datenbank);
}

// Keeps two failures apart for the caller: no answer on the port, or an answer but no usable
// database connection.
ServerBereitschaft ServerVorbereiten(const QString& datenbank) {
  adresseSicherstellen();
  if (ServerErreichbarkeitPruefen(Server().strServer) < 0) return ServerBereitschaft::NichtErreichbar;
  return ServerVerbindungSicherstellen(datenbank) ? ServerBereitschaft::Bereit
                                                  : ServerBereitschaft::KeineVerbindung;
}

QString NullZeichenAbschneiden(const QString& text) {
  const qsizetype p = text.indexOf(QChar(u'\0'));
  return p < 0 ? text : text.left(p);
}

bool DateinameSicher(const QString& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  if (name.contains('/') || name.contains('\\') || name.contains(QChar(u'\0'))) return false;
  // Refuses two dots anywhere, so "a..b.jpg" is rejected although it names no parent folder.
  if (name.contains("..")) return false;
  if (name.contains(':')) return false;  // drive letters and stream names of the old server
  return true;
}

// --- FTP ------------------------------------------------------------------------------

namespace {
const QString kAbgebrochen = QStringLiteral("abgebrochen: das Programm wird beendet");

// A limit as a person reads it: "32 MB".
QString groesseText(qint64 bytes) {
  constexpr qint64 kKB = 1024, kMB = 1024 * 1024;
  // Uses a unit only when it divides evenly: 33554432 gives "32 MB", 1572864 gives "1536 KB" and
  // 1500 gives "1500 Bytes".
  if (bytes % kMB == 0) return QString("%1 MB").arg(bytes / kMB);
  if (bytes % kKB == 0) return QString("%1 KB").arg(bytes / kKB);
  return QString("%1 Bytes").arg(bytes);
}
}  // namespace

// The state shared by the session and curl's callbacks, which get a pointer to it. The error text
// and the flags describe the latest holen() and are reset by the next.
struct FtpSitzung::Impl {
  CURL* curl = nullptr;
  CURLM* multi = nullptr;  // keeps the connection between the files
  QString antwort;
  QString fehler;
  QString basis;  // ftp://host:port
  // Points to a local variable of holen() and is null between transfers.
  QSaveFile* ziel = nullptr;
  bool schreibfehler = false;
  qint64 geschrieben = 0;
  qint64 hoechst = kFTPHoechstGroesse;
  bool zuGross = false;
  // True for a file the server does not have or that exceeds the limit; a time-out or a lost
  // connection leaves it false.
  bool nichtAngekommen = false;
};

namespace {
size_t schreiben(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
  auto* d = static_cast<FtpSitzung::Impl*>(nutzer);
  const qint64 n = static_cast<qint64>(groesse * anzahl);
  // Counts what really arrives, which also covers a server that announces no size. With a limit of
  // 1000 and 900 written, a block of 200 is refused whole. Returning 0 makes curl abort with a
  // write error, and the flags tell holen() the reason.
  if (d->geschrieben + n > d->hoechst) {
    d->zuGross = true;
    return 0;
  }
  d->geschrieben += n;
  if (!d->ziel || d->ziel->write(daten, n) != n) {
    d->schreibfehler = true;
    return 0;
  }
  return static_cast<size_t>(n);
}

// For FTP the header callback receives every answer line of the server.
size_t antwortZeile(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
  auto* d = static_cast<FtpSitzung::Impl*>(nutzer);
  // curl's buffer has no terminating zero, so the length must be passed.
  const QString zeile = QString::fromLatin1(daten, static_cast<qsizetype>(groesse * anzahl)).trimmed();
  // Each line replaces the one before, so the last non-empty answer remains.
  if (!zeile.isEmpty()) d->antwort = zeile;
  return groesse * anzahl;
}

void curlGlobal() {
  // The static initialiser runs once per process, before the first session creates its handles.
  static const bool einmal = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)einmal;
}

// Encodes each part by itself so that the slashes between them survive: "/a b/c" and "x.jpg" give
// "/%2Fa%20b/c/x.jpg", while "a" without a leading slash gives "/a/x.jpg".
QByteArray pfadKodieren(const QString& verzeichnis, const QString& datei) {
  QByteArray pfad;
  // an absolute folder is reached from the server's root, not the login folder
  if (verzeichnis.startsWith('/')) pfad += "/%2F";
  else pfad += "/";
  for (const QString& teil : verzeichnis.split('/', Qt::SkipEmptyParts))
    pfad += QUrl::toPercentEncoding(teil) + "/";
  if (pfad == "/%2F") pfad = "/%2F";
  // Takes effect for the root folder alone, where "/%2F" still lacks its closing slash.
  if (!pfad.endsWith('/')) pfad += "/";
  return pfad + QUrl::toPercentEncoding(datei);
}
}  // namespace

FtpSitzung::FtpSitzung() : d_(std::make_unique<Impl>()) {
  curlGlobal();
  adresseSicherstellen();
  const auto& s = Server();
  d_->curl = curl_easy_init();
  d_->multi = curl_multi_init();
  // Both handles or none: a half-made session is undone, offen() says false and holen() returns
  // with an error.
  if (!d_->curl || !d_->multi) {
    if (d_->curl) curl_easy_cleanup(d_->curl);
    if (d_->multi) curl_multi_cleanup(d_->multi);
    d_->curl = nullptr;
    d_->multi = nullptr;
    return;
  }
  d_->hoechst = s.intFTPHoechstBytes;
  QString host = s.strFTPServer;
  // An IPv6 address needs brackets, or its colons would run into the port.
  if (host.contains(':') && !host.startsWith('[')) host = "[" + host + "]";
  d_->basis = QString("ftp://%1:%2").arg(host).arg(s.intFTPPort);
  CURL* c = d_->curl;
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // curl copies string options, so the temporary byte arrays may vanish after the call.
  curl_easy_setopt(c, CURLOPT_USERNAME, s.strFTPBenutzer.toUtf8().constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, s.strFTPPasswort.toUtf8().constData());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(1000, s.intErreichbarkeitMs)));
  // a stalled transfer ends after the command time-out instead of hanging the window
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(s.intBefehlSekunden));
  curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, static_cast<long>(s.intBefehlSekunden));
  // a server that trickles a byte now and then passes the speed limit: the whole file has
  // its own time-out, and a size the server announces is refused before the transfer
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(s.intFTPGesamtSekunden));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.intFTPHoechstBytes));
  curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);  // passive
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, schreiben);
  // The address stays valid for the whole session because Impl lives on the heap. These options
  // persist; holen() sets only the URL and the transfer type for each file.
  curl_easy_setopt(c, CURLOPT_WRITEDATA, d_.get());
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, antwortZeile);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, d_.get());
}

FtpSitzung::~FtpSitzung() {
  if (d_->curl) curl_easy_cleanup(d_->curl);
  if (d_->multi) curl_multi_cleanup(d_->multi);
}

bool FtpSitzung::offen() const { return d_->curl != nullptr; }
QString FtpSitzung::FTPAntwortLesen() const { return d_->antwort; }
QString FtpSitzung::letzterFehler() const { return d_->fehler; }
bool FtpSitzung::dateiNichtAngekommen() const { return d_->nichtAngekommen; }
bool FtpSitzung::dateiZuGross() const { return d_->zuGross; }

bool FtpSitzung::FTPDateiBinaerHolen(const QString& v, const QString& datei, const QString& lokal) {
  return holen(v, datei, lokal, false);
}
bool FtpSitzung::FTPDateiTextHolen(const QString& v, const QString& datei, const QString& lokal) {
  return holen(v, datei, lokal, true);
}

namespace {
// One transfer on the multi handle, so that the window keeps painting meanwhile (user
// input is ignored: nothing may start a second transfer or touch the files half way; a
// close request ends the program, which ends the transfer at once).
CURLcode uebertragen(FtpSitzung::Impl* d) {
  if (curl_multi_add_handle(d->multi, d->curl) != CURLM_OK) return CURLE_FAILED_INIT;
  const Eingabesperre sperre;
  CURLcode ergebnis = CURLE_OK;
  // Starts at 1 so that curl is driven at least once before the loop can end.
  for (int laufend = 1; laufend;) {
    // a logout must not wait for a trickling server: the transfer ends as on a time-out
    if (EndeAngefordert()) {
      ergebnis = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (curl_multi_perform(d->multi, &laufend) != CURLM_OK) {
      ergebnis = CURLE_FAILED_INIT;
      break;
    }
    if (!laufend) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Waits at most 40 ms for network activity, which keeps the loop from spinning and still
    // notices a request to end soon.
    curl_multi_poll(d->multi, nullptr, 0, 40, nullptr);
  }
  int rest = 0;
  // The transfer's own result arrives only as a message here; it must not overwrite an abort or
  // failure set in the loop.
  while (CURLMsg* m = curl_multi_info_read(d->multi, &rest))
    if (m->msg == CURLMSG_DONE && ergebnis == CURLE_OK) ergebnis = m->data.result;
  // Also stops a transfer still running. The easy handle has to leave the multi handle, or adding
  // it for the next file would fail.
  curl_multi_remove_handle(d->multi, d->curl);
  return ergebnis;
}
}  // namespace

bool FtpSitzung::holen(const QString& verzeichnis, const QString& datei, const QString& lokal,
                       bool text) {
  d_->fehler.clear();
  d_->nichtAngekommen = false;
  d_->zuGross = false;
  if (!d_->curl) {
    d_->fehler = "keine FTP-Sitzung";
    return false;
  }
  if (EndeAngefordert()) {
    d_->fehler = kAbgebrochen;
    return false;
  }
  // Checked before the local file is opened, so a refused name touches nothing on disk.
  if (!DateinameSicher(datei)) {
    d_->fehler = "Dateiname abgelehnt: " + datei;
    return false;
  }
  // Writes to a temporary file and replaces the target at commit(); an existing file survives a
  // failed transfer.
  QSaveFile ziel(lokal);
  if (!ziel.open(QIODevice::WriteOnly)) {
    d_->fehler = "kann nicht schreiben: " + lokal;
    return false;
  }
  d_->ziel = &ziel;
  d_->schreibfehler = false;
  d_->geschrieben = 0;
  const QByteArray url = d_->basis.toUtf8() + pfadKodieren(verzeichnis, datei);
  qCInfo(lcServer, "FTP: %s/%s wird geholt", qPrintable(verzeichnis), qPrintable(datei));
  curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, text ? 1L : 0L);
  const CURLcode r = uebertragen(d_.get());
  // Withdrawn before `ziel` goes out of scope.
  d_->ziel = nullptr;
  if (r != CURLE_OK || d_->schreibfehler) {
    ziel.cancelWriting();
    // Too large shows in two ways: curl refuses an announced size, or schreiben() stopped at the
    // limit and curl reports a mere write error.
    d_->zuGross = d_->zuGross || r == CURLE_FILESIZE_EXCEEDED;
    d_->nichtAngekommen = d_->zuGross || r == CURLE_REMOTE_FILE_NOT_FOUND;
    d_->fehler = d_->zuGross ? "größer als " + groesseText(d_->hoechst)
                 : r == CURLE_ABORTED_BY_CALLBACK ? kAbgebrochen
                                                  : QString::fromUtf8(curl_easy_strerror(r));
    switch (r) {
      // the server answered, but not as a server does: show what it said
      case CURLE_WEIRD_SERVER_REPLY:
      case CURLE_FTP_WEIRD_PASV_REPLY:
      case CURLE_FTP_WEIRD_227_FORMAT:
        MeldungZeigen(FTPAntwortLesen(), "Aktuelles Verzeichnis ermitteln", MeldungSymbol::Kritisch);
        break;
      default:
        break;
    }
    return false;
  }
  // A disk error can still surface here, after a transfer that curl considered complete.
  if (!ziel.commit()) {
    d_->fehler = "kann nicht schreiben: " + lokal;
    return false;
  }
  return true;
}
