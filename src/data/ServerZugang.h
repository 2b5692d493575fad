// Access to the update server: reachability, one connection per remote database, FTP.
// Host, ports and accounts are defaults that the registry section "Server" and the
// environment variable KEP_SERVER (host[:dbport[:ftpport]]) override.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <memory>

inline const QString kDBUpdate = QStringLiteral("kep_update");
// One FTP file may take this long and be this large at most; beyond, its transfer ends
// and nothing of it stays: a trickling server cannot hang the window, a huge file cannot
// fill the disk.
inline constexpr int kFTPGesamtZeitSekunden = 300;
inline constexpr qint64 kFTPHoechstGroesse = 32LL * 1024 * 1024;
inline const QString kDBDatenerfassung = QStringLiteral("kep_datenerfassung");

struct ServerZustand {
  QString strServer;     // host of the database server
  QString strFTPServer;  // host of the FTP server (the same machine)
  int intDBPort = 3306;
  int intFTPPort = 21;
  QString strDBBenutzer;
  QString strDBPasswort;
  QString strFTPBenutzer;
  QString strFTPPasswort;
  int intErreichbarkeitMs = 3000;  // reachability and connect time-out
  int intBefehlSekunden = 30;      // time-out of each remote command
  int intFTPGesamtSekunden = kFTPGesamtZeitSekunden;
  qint64 intFTPHoechstBytes = kFTPHoechstGroesse;
};

ServerZustand& Server();
// Defaults, then the registry section "Server", then KEP_SERVER. Called at start-up;
// the operations call it themselves when no host is set yet.
void ServerAdresseSetzen();
void ServerZuruecksetzen();  // closes every remote connection and forgets the address (tests)

// -1 when no TCP connection to the database port opens within the time-out, else the
// seconds the test took.
float ServerErreichbarkeitPruefen(const QString& host);
float ServerErreichbarkeitPruefen(const QString& host, int port, int zeitMs);

// Opens (anew) the connection to one remote database; silent. Success shows in
// ServerVerbunden(datenbank) and in Einst().blnVerbunden (some remote connection is open).
void ServerDBVerbinden(const QString& datenbank);
bool ServerVerbunden(const QString& datenbank);
QSqlDatabase cnServer(const QString& datenbank);
void ServerVerbindungTrennen(const QString& datenbank);

// An open connection to `datenbank` that still answers, else a new one; silent.
bool ServerVerbindungSicherstellen(const QString& datenbank);

// The opening of every remote operation, without messages: reachable, then connected
// to `datenbank` (an open connection to it is reused).
enum class ServerBereitschaft { Bereit, NichtErreichbar, KeineVerbindung };
ServerBereitschaft ServerVorbereiten(const QString& datenbank);

// Text before the first NUL; the whole text when there is none.
QString NullZeichenAbschneiden(const QString& text);

// A file name as the server lists it may not leave its folder.
bool DateinameSicher(const QString& name);

// One FTP session (passive); closed when the object goes, on every way out.
class FtpSitzung {
 public:
  FtpSitzung();  // FTPVerbindungOeffnen
  ~FtpSitzung();
  FtpSitzung(const FtpSitzung&) = delete;
  FtpSitzung& operator=(const FtpSitzung&) = delete;

  bool offen() const;
  // Fetches `datei` from the server folder `verzeichnis` into `lokal` through a temporary
  // file that replaces `lokal` only when the whole file arrived. True on success. While
  // the file arrives, pending window events (painting, timers) are processed.
  bool FTPDateiBinaerHolen(const QString& verzeichnis, const QString& datei, const QString& lokal);
  bool FTPDateiTextHolen(const QString& verzeichnis, const QString& datei, const QString& lokal);
  // The server's last answer ("226 Transfer complete."), empty before the first one.
  QString FTPAntwortLesen() const;
  QString letzterFehler() const;  // why the last download failed, for the log
  // The last file was not there, or larger than allowed: it did not arrive, while the
  // session itself still works.
  bool dateiNichtAngekommen() const;
  // The last file was refused for its size (letzterFehler() says the limit).
  bool dateiZuGross() const;

  struct Impl;

 private:
  bool holen(const QString& verzeichnis, const QString& datei, const QString& lokal, bool text);
  std::unique_ptr<Impl> d_;
};
