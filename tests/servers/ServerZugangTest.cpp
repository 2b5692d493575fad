// Reachability, connections, FTP and the small helpers of the server access.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include "ServerTestUmgebung.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"
#include "platform/Signale.h"

namespace {
// The marker tells a file that cannot be opened from an empty one, and shows up in the output of a
// failed comparison.
QByteArray lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}
}  // namespace

TEST(ServerHilfen, NullZeichenAbschneiden) {
  // The NUL is added as a QChar, because a NUL inside a C literal would end the text there and the
  // case would test nothing.
  const struct {
    QString text, erwartet;
  } faelle[] = {
      {QString("abc") + QChar(u'\0') + "xyz", "abc"},
      {QString(QChar(u'\0')) + "xyz", ""},
      {"abc", "abc"},  // without a NUL the whole text
      {"", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(NullZeichenAbschneiden(f.text), f.erwartet) << f.text.toStdString();
}

TEST(ServerHilfen, DateinamenVomServer) {
  for (const char* gut : {"Tomate.jpg", "KeinBild.jpg", "a b.jpg", "ä.png", "7.txt"})
    EXPECT_TRUE(DateinameSicher(QString::fromUtf8(gut))) << gut;
  // Refused are path separators of both kinds, a drive prefix, the empty name, and two dots in a
  // row even inside a name such as "x..jpg".
  for (const char* schlecht : {"../x.jpg", "..", ".", "", "a/b.jpg", "a\\b.jpg", "/etc/passwd",
                               "x..jpg", "C:x.jpg"})
    EXPECT_FALSE(DateinameSicher(QString::fromUtf8(schlecht))) << schlecht;
}

// Built on TestUmgebung and not on ServerTestUmgebung, so these checks run without the test
// servers.
class ServerAdresse : public TestUmgebung {};

TEST_F(ServerAdresse, VorgabenRegistryUndUmgebung) {
  // The variable may already steer the other tests of this program, so its value is kept and put
  // back at the end.
  const QByteArray alt = qgetenv("KEP_SERVER");
  qunsetenv("KEP_SERVER");
  ServerAdresseSetzen();
  EXPECT_EQ(Server().strServer, "localhost");
  EXPECT_EQ(Server().intDBPort, 3306);
  EXPECT_EQ(Server().intFTPPort, 21);
  EXPECT_EQ(Server().strDBBenutzer, "vazev");
  EXPECT_EQ(Server().strFTPBenutzer, "ymbzbllf");

  // One registry address serves both the database and the FTP host, as the two checks after the
  // next call show.
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, "Software\\VEK-Software\\Kep-Korlam\\Server",
                        "Adresse", "update.example.org");
  RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, "Software\\VEK-Software\\Kep-Korlam\\Server",
                        "DBPasswort", "geheim");
  ServerAdresseSetzen();
  EXPECT_EQ(Server().strServer, "update.example.org");
  EXPECT_EQ(Server().strFTPServer, "update.example.org");
  EXPECT_EQ(Server().strDBPasswort, "geheim");

  // The form is host:database port:FTP port, and each part may be missing. A missing port falls
  // back to the default, not to the row before: ":4000" gives FTP port 21 although the previous
  // row set 2121. A missing host leaves the address from the registry.
  const struct {
    const char* wert;
    QString host;
    int db, ftp;
  } faelle[] = {
      {"10.0.0.5", "10.0.0.5", 3306, 21},
      {"127.0.0.1:3307", "127.0.0.1", 3307, 21},
      {"127.0.0.1:3307:2121", "127.0.0.1", 3307, 2121},
      {":4000", "update.example.org", 4000, 21},
  };
  for (const auto& f : faelle) {
    qputenv("KEP_SERVER", f.wert);
    ServerAdresseSetzen();
    EXPECT_EQ(Server().strServer, f.host) << f.wert;
    EXPECT_EQ(Server().intDBPort, f.db) << f.wert;
    EXPECT_EQ(Server().intFTPPort, f.ftp) << f.wert;
  }
  if (alt.isNull()) qunsetenv("KEP_SERVER");
  else qputenv("KEP_SERVER", alt);
  // Drops the addresses set here, so that they do not reach the next test.
  ServerZuruecksetzen();
}

class ServerZugangTest : public ServerTestUmgebung {};

TEST_F(ServerZugangTest, ErreichbarkeitOffenUndGeschlossen) {
  // A reachable server gives a value of 0 or more, which keeps it apart from the -1 of a failure.
  const float t = ServerErreichbarkeitPruefen(Server().strServer);
  EXPECT_GE(t, 0.0f);
  EXPECT_LT(t, 3.0f);

  QElapsedTimer uhr;
  uhr.start();
  EXPECT_EQ(ServerErreichbarkeitPruefen("127.0.0.1", FreierPort(), 2000), -1.0f);
  // The call has to keep to its own limit of 2000 ms; 500 ms are allowed on top.
  EXPECT_LE(uhr.elapsed(), 2500);
  EXPECT_EQ(ServerErreichbarkeitPruefen("", 3306, 500), -1.0f);
}

TEST_F(ServerZugangTest, UnbekannteDatenbankOhneMeldung) {
  ServerDBVerbinden("kep_gibtsnicht");
  EXPECT_FALSE(ServerVerbunden("kep_gibtsnicht"));
  EXPECT_FALSE(Einst().blnVerbunden);
  // The failure shows in the two flags alone; no message box may come up for the user.
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(ServerZugangTest, JedeDatenbankHatIhreVerbindung) {
  ServerDBVerbinden(kDBDatenerfassung);
  ServerDBVerbinden(kDBUpdate);
  ASSERT_TRUE(ServerVerbunden(kDBDatenerfassung));
  ASSERT_TRUE(ServerVerbunden(kDBUpdate));
  EXPECT_TRUE(Einst().blnVerbunden);
  // The server itself is asked which database is in use, so the test would notice if both names
  // led to the same connection.
  QSqlQuery a(cnServer(kDBDatenerfassung));
  ASSERT_TRUE(a.exec("SELECT DATABASE()") && a.next());
  EXPECT_EQ(a.value(0).toString(), kDBDatenerfassung);
  QSqlQuery u(cnServer(kDBUpdate));
  ASSERT_TRUE(u.exec("SELECT DATABASE()") && u.next());
  EXPECT_EQ(u.value(0).toString(), kDBUpdate);

  ServerVerbindungTrennen(kDBUpdate);
  // blnVerbunden means that at least one connection stands: it stays true when the first is cut
  // and turns false with the second.
  EXPECT_FALSE(ServerVerbunden(kDBUpdate));
  EXPECT_TRUE(ServerVerbunden(kDBDatenerfassung));
  EXPECT_TRUE(Einst().blnVerbunden);
  ServerVerbindungTrennen(kDBDatenerfassung);
  EXPECT_FALSE(Einst().blnVerbunden);
}

TEST_F(ServerZugangTest, UnerreichbarLaesstVerbindungStehen) {
  ServerDBVerbinden(kDBDatenerfassung);
  ASSERT_TRUE(ServerVerbunden(kDBDatenerfassung));
  // From here on the server looks unreachable to new attempts, while the connection already made
  // stays open.
  Server().intDBPort = FreierPort();
  ServerDBVerbinden(kDBDatenerfassung);
  EXPECT_TRUE(ServerVerbunden(kDBDatenerfassung));
  // An open connection is not enough to count as ready: the closed port still leads to
  // NichtErreichbar.
  EXPECT_EQ(ServerVorbereiten(kDBDatenerfassung), ServerBereitschaft::NichtErreichbar);
}

TEST_F(ServerZugangTest, FtpBinaerTextUndFehler) {
  // Holds CR LF, a lone LF, a NUL and bytes above 127, which a text transfer or C string handling
  // would change.
  static const char roh[] = "\x89PNG\r\n\x1a\n\0\x01\x02\r\n\xff";
  const QByteArray bild(roh, sizeof(roh) - 1);  // the NUL inside counts, the final one not
  FtpDateiLegen("Kep/Vollbild/Bild 1.png", bild);
  FtpDateiLegen("Kep/Lexikon/7.txt", QString("<p>Düngung</p>\n<p>Zeile 2</p>\n").toUtf8());
  QDir().mkpath(pfad("Lexikon"));
  const QString ziel = pfad("Lexikon/Bild 1.png");
  {
    QFile alt(ziel);
    // An older file lies at the target, so that the download has to replace it and not just create
    // it.
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alter Inhalt");
  }
  FtpSitzung ftp;
  ASSERT_TRUE(ftp.offen());
  ASSERT_TRUE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "Bild 1.png", ziel)) << ftp.letzterFehler().toStdString();
  EXPECT_EQ(lesen(ziel), bild);  // replaced, byte for byte
  // 226 is the FTP reply for a completed transfer.
  EXPECT_TRUE(ftp.FTPAntwortLesen().startsWith("226")) << ftp.FTPAntwortLesen().toStdString();

  const QString text = pfad("Lexikon/7.txt");
  ASSERT_TRUE(ftp.FTPDateiTextHolen("/Kep/Lexikon", "7.txt", text));
  // Carriage returns are taken out before comparing, so the check holds for either kind of line
  // ending.
  EXPECT_EQ(QString::fromUtf8(lesen(text)).remove('\r'), "<p>Düngung</p>\n<p>Zeile 2</p>\n");

  // a failed download keeps the file that was there and leaves no temporary file
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "fehlt.png", ziel));
  EXPECT_EQ(lesen(ziel), bild);
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/GibtsNicht", "Bild 1.png", ziel));
  // The path leads to Kep/Lexikon/7.txt, which does exist on the server, so the refusal comes from
  // the name and not from a missing file.
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "../Lexikon/7.txt", pfad("Lexikon/x")));
  EXPECT_FALSE(QFile::exists(pfad("Lexikon/x")));
  // Just "Bild 1.png" and "7.txt" from the successful downloads; a leftover of the failed ones
  // would raise the count.
  EXPECT_EQ(QDir(pfad("Lexikon")).entryList(QDir::Files).size(), 2);
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

TEST_F(ServerZugangTest, FtpOhneServerScheitertStill) {
  // With nothing listening on the port no server ever answers, hence the empty reply further down.
  Server().intFTPPort = FreierPort();
  FtpSitzung ftp;
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "a.jpg", pfad("a.jpg")));
  EXPECT_FALSE(QFile::exists(pfad("a.jpg")));
  EXPECT_TRUE(ftp.FTPAntwortLesen().isEmpty());
  EXPECT_TRUE(GezeigteMeldungen().isEmpty());
}

// A file that is too large does not arrive, and nothing of it stays on the disk.
TEST_F(ServerZugangTest, FtpDateiUeberDerHoechstgroesse) {
  FtpDateiLegen("Kep/Vollbild/riesig.jpg", QByteArray(300 * 1024, 'x'));
  FtpDateiLegen("Kep/Vollbild/klein.jpg", QByteArray(1024, 'x'));
  // The limit is 102400 bytes: riesig.jpg with 307200 is over it, klein.jpg with 1024 well under.
  Server().intFTPHoechstBytes = 100 * 1024;
  QDir().mkpath(pfad("Lexikon"));
  FtpSitzung ftp;
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "riesig.jpg", pfad("Lexikon/riesig.jpg")));
  // True means that this one file did not come while the session is still usable; a file missing
  // on the server, checked at the end, counts the same.
  EXPECT_TRUE(ftp.dateiNichtAngekommen());
  // Hidden files are listed too, so a temporary file with a leading dot would be found.
  EXPECT_TRUE(QDir(pfad("Lexikon")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // the session goes on with the next file
  EXPECT_TRUE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "klein.jpg", pfad("Lexikon/klein.jpg")));
  EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "fehlt.jpg", pfad("Lexikon/fehlt.jpg")));
  EXPECT_TRUE(ftp.dateiNichtAngekommen());
}

// A server that trickles the file ends at the overall time-out, or at once when the
// program is asked to end (a logout); the window's timers (the busy animation) keep running
// meanwhile, and nothing of the file stays.
TEST_F(ServerZugangTest, FtpTroepfelnEndetUndDasFensterLebt) {
  QTemporaryDir wurzel;
  QDir(wurzel.path()).mkpath("Kep/Vollbild");
  {
    QFile f(QDir(wurzel.path()).filePath("Kep/Vollbild/langsam.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'x'));
  }
  // This test starts a server of its own on a free port, as the shared one does not trickle.
  const int port = FreierPort();
  QProcess server;
  server.start("/usr/bin/python3", {qEnvironmentVariable("KEP_SOURCE_DIR") + "/tests/servers/ftpserver.py",
                                    QString::number(port), wurzel.path(), "1024"});
  ASSERT_TRUE(server.waitForStarted(MitZeitfaktor(5000)));
  QElapsedTimer bereit;
  bereit.start();
  // A started process need not be listening yet, so the port is tried until it answers; the short
  // wait for the process's end serves as the pause between tries.
  while (ServerErreichbarkeitPruefen("127.0.0.1", port, 100) < 0 &&
         bereit.elapsed() < MitZeitfaktor(10000))
    server.waitForFinished(50);
  // The first case runs into a total limit of 1 s. The second keeps the normal limit and asks for
  // the end after 1000 ms, so it must be back before 3000 ms.
  const struct Fall {
    const char* name;
    int gesamtSekunden;
    int endeNachMs;  // -1: no request to end
    qint64 hoechstensMs;
  } faelle[] = {
      {"Gesamtzeit", 1, -1, 10000},
      {"Ende angefordert", kFTPGesamtZeitSekunden, 1000, 3000},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A request to end left from earlier would break off this download at once.
    EndeZuruecksetzen();
    Server().intFTPPort = port;
    Server().intFTPGesamtSekunden = f.gesamtSekunden;
    int ticks = 0;
    QTimer animation;
    QObject::connect(&animation, &QTimer::timeout, [&] { ++ticks; });
    animation.start(20);
    // The timer fires only if the download lets the event loop run, so the second case depends on
    // that as well.
    if (f.endeNachMs >= 0) QTimer::singleShot(f.endeNachMs, [] { EndeAnfordern(); });
    QElapsedTimer uhr;
    uhr.start();
    {
      // The block closes the session before the time is read, so the closing counts towards the
      // limit.
      FtpSitzung ftp;
      EXPECT_FALSE(ftp.FTPDateiBinaerHolen("/Kep/Vollbild", "langsam.jpg", pfad("langsam.jpg")));
      EXPECT_FALSE(ftp.dateiNichtAngekommen());  // the session broke off: not a missing file
    }
    EXPECT_LT(uhr.elapsed(), f.hoechstensMs);
    // At 20 ms a tick, one second has room for about 50, so more than 10 leaves slack for a busy
    // machine, while a download that blocked the event loop would give none.
    EXPECT_GT(ticks, 10);
    EXPECT_FALSE(QFile::exists(pfad("langsam.jpg")));
  }
  server.terminate();
  // Waits for the server's end, so that it no longer uses the temporary folder when that is
  // removed.
  server.waitForFinished(MitZeitfaktor(5000));
}
