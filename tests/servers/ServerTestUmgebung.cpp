/*
 * Gives each test two emptied remote databases and fresh FTP folders, plus direct access to both
 * beside the program's own connections. SetUp sets the server address first, since the test
 * connections take host, port and account from Server(); it then rebuilds the tables or, once they
 * match the schema, just empties them. The SQL helpers share one named connection per database,
 * while the lock helpers ask over a connection made for each query, so that another thread can
 * poll. A failed statement in the SQL helpers is a non-fatal test failure, so the test runs on
 * after it.
 */
#include "ServerTestUmgebung.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>

#include "data/Schema.h"
#include "data/ServerZugang.h"

namespace {
// Returns a reference, so that the same function reads and sets the flag: SetUp clears it after a
// rebuild, SchemaVeraendert sets it again.
bool& schemaErneuern() {
  static bool e = true;  // once per test program: the tables match this build's schema
  return e;
}

// The test servers' address and the program's account, as the program reaches them.
void zugangSetzen(QSqlDatabase& c, const QString& db) {
  const auto& s = Server();
  // The MySQL client library takes "localhost" to mean the Unix socket and then ignores the port;
  // the numeric address forces TCP.
  c.setHostName(s.strServer == "localhost" ? "127.0.0.1" : s.strServer);
  c.setPort(s.intDBPort);
  c.setDatabaseName(db);
  c.setUserName(s.strDBBenutzer);
  c.setPassword(s.strDBPasswort);
}

QSqlDatabase testVerbindung(const QString& db) {
  const QString name = "test_" + db;
  if (QSqlDatabase::contains(name)) {
    // database() tries to open a closed connection with the settings it already has, so this one
    // is still closed only if that attempt failed.
    QSqlDatabase c = QSqlDatabase::database(name);
    if (c.isOpen()) return c;
  }
  // The false fetches the connection without opening it, so that the present address and account
  // are set before open() below.
  QSqlDatabase c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                : QSqlDatabase::addDatabase("QMYSQL", name);
  zugangSetzen(c, db);
  if (!c.open()) ADD_FAILURE() << "Testverbindung zu " << db.toStdString() << ": "
                               << c.lastError().text().toStdString();
  return c;
}

// Drops the tables first, so that none with an older layout stays; tables outside the definition
// are left alone.
void schemaAnlegen(const QString& db, SchemaDB welche) {
  QSqlDatabase c = testVerbindung(db);
  for (const auto& t : SchemaTabellen(welche))
    QSqlQuery(c).exec("DROP TABLE IF EXISTS " + t.name.toLower());
  for (const QString& befehl : MariaDBDDL(welche)) {
    QSqlQuery q(c);
    if (!q.exec(befehl)) ADD_FAILURE() << befehl.toStdString() << ": " << q.lastError().text().toStdString();
  }
}

// Keeps the layout and removes just the rows, which is enough as long as no test has changed a
// table's columns.
void leeren(const QString& db, SchemaDB welche) {
  QSqlDatabase c = testVerbindung(db);
  for (const auto& t : SchemaTabellen(welche)) {
    QSqlQuery q(c);
    if (!q.exec("DELETE FROM " + t.name.toLower()))
      ADD_FAILURE() << t.name.toStdString() << ": " << q.lastError().text().toStdString();
  }
}

// Binds by position, so the values must stand in the order of the question marks; an empty list
// binds nothing.
void binden(QSqlQuery& q, const QVariantList& werte) {
  for (const auto& w : werte) q.addBindValue(w);
}

// One value over a connection that lives only for the call, so that any thread may ask.
QVariant wertAusEigenerVerbindung(const QString& db, const QString& sql) {
  // Qt allows a connection only in the thread that made it, so each call makes its own. The atomic
  // counter keeps the names apart when threads ask at once: test_eigen_1, test_eigen_2 and so on.
  static std::atomic<int> zaehler{0};
  const QString name = QString("test_eigen_%1").arg(++zaehler);
  // Stays invalid when the connection, the statement or the first row fails, without a test
  // failure; polling callers read that as 0 and ask again.
  QVariant wert;
  {
    // The inner block ends the connection and query objects before removeDatabase, which needs
    // that none of them is still in use.
    QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", name);
    zugangSetzen(c, db);
    if (c.open()) {
      QSqlQuery q(c);
      if (q.exec(sql) && q.next()) wert = q.value(0);
    }
    c.close();
  }
  QSqlDatabase::removeDatabase(name);
  return wert;
}
}  // namespace

void ServerTestUmgebung::SetUp() {
  // The skip returns from this SetUp only; a derived SetUp must ask IsSkipped() itself before it
  // goes on.
  if (qEnvironmentVariableIsEmpty("KEP_TEST_SERVER"))
    GTEST_SKIP() << "Testserver laufen nicht (KEP_TEST_SERVER fehlt): "
                    "eval \"$(tests/servers/start)\" oder scripts/test";
  TestUmgebung::SetUp();
  ServerZuruecksetzen();
  ServerAdresseSetzen();
  if (schemaErneuern()) {
    schemaAnlegen(kDBUpdate, SchemaDB::KepUpdate);
    schemaAnlegen(kDBDatenerfassung, SchemaDB::KepDatenerfassung);
    schemaErneuern() = false;
  } else {
    leeren(kDBUpdate, SchemaDB::KepUpdate);
    leeren(kDBDatenerfassung, SchemaDB::KepDatenerfassung);
  }
  const QString wurzel = qEnvironmentVariable("KEP_FTP_ROOT");
  ASSERT_FALSE(wurzel.isEmpty()) << "KEP_FTP_ROOT fehlt";
  for (const char* ordner : {"Kep/Lexikon", "Kep/Vollbild", "Kep/Vorschau"}) {
    // KEP_FTP_ROOT is used as a local directory, so files are laid and removed here without an FTP
    // transfer.
    QDir d(QDir(wurzel).filePath(ordner));
    d.removeRecursively();
    ASSERT_TRUE(QDir(wurzel).mkpath(ordner));
  }
}

void ServerTestUmgebung::TearDown() {
  // GoogleTest calls TearDown after a skipped SetUp too; the base class was not set up then, so
  // there is nothing to undo.
  if (qEnvironmentVariableIsEmpty("KEP_TEST_SERVER")) return;
  ServerZuruecksetzen();
  TestUmgebung::TearDown();
}

void ServerTestUmgebung::Entfernt(const QString& db, const QString& sql, const QVariantList& werte) {
  QSqlQuery q(testVerbindung(db));
  q.prepare(sql);
  binden(q, werte);
  if (!q.exec()) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant ServerTestUmgebung::EntferntWert(const QString& db, const QString& sql, const QVariantList& werte) {
  QSqlQuery q(testVerbindung(db));
  q.prepare(sql);
  binden(q, werte);
  // A result without a row is a failure as well; a row holding NULL is not, and comes back as a
  // null value.
  if (!q.exec() || !q.next()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.value(0);
}

QList<QVariantList> ServerTestUmgebung::EntferntZeilen(const QString& db, const QString& sql) {
  QSqlQuery q(testVerbindung(db));
  QList<QVariantList> zeilen;
  if (!q.exec(sql)) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return zeilen;
  }
  while (q.next()) {
    QVariantList z;
    for (int i = 0; i < q.record().count(); ++i) z << q.value(i);
    zeilen << z;
  }
  return zeilen;
}

void ServerTestUmgebung::SchemaVeraendert() { schemaErneuern() = true; }

// The handle is passed by value, but copies of a QSqlDatabase share the same connection.
void ServerTestUmgebung::Lokal(QSqlDatabase db, const QString& sql, const QVariantList& werte) {
  QSqlQuery q(db);
  q.prepare(sql);
  binden(q, werte);
  if (!q.exec()) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant ServerTestUmgebung::LokalWert(QSqlDatabase db, const QString& sql, const QVariantList& werte) {
  QSqlQuery q(db);
  q.prepare(sql);
  binden(q, werte);
  if (!q.exec() || !q.next()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.value(0);
}

void ServerTestUmgebung::FtpDateiLegen(const QString& pfad, const QByteArray& inhalt) {
  const QString datei = QDir(qEnvironmentVariable("KEP_FTP_ROOT")).filePath(pfad);
  QDir().mkpath(QFileInfo(datei).path());
  QFile f(datei);
  // A failed ASSERT ends only this helper, not the test that called it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(inhalt);
}

int ServerTestUmgebung::FreierPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. After the close
  // the number is no longer reserved, so it should be used soon.
  a.sin_port = 0;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// The bytes name folder, state and picture, e.g. "VOLL-2-Tomate" for Vollbild, 2 and Tomate, so a
// test can tell which version arrived.
QByteArray ServerTestUmgebung::LexikonBild(const QString& ordner, int stand, const QString& name) {
  return QString("%1-%2-%3")
      .arg(ordner == "Vollbild" ? "VOLL" : "KLEIN")
      .arg(stand)
      .arg(name)
      .toUtf8();
}

void ServerTestUmgebung::LexikonBilderAufDemServer(const QStringList& namen, int stand) {
  Entfernt(kDBUpdate, "DELETE FROM lexikonbilder");
  // Names come without extension: the first name "Tomate" gives the row 1, "Tomate.jpg", 'Q', 7,
  // 1.
  for (int i = 0; i < namen.size(); ++i) {
    Entfernt(kDBUpdate, "INSERT INTO lexikonbilder VALUES (?, ?, 'Q', 7, ?)",
             {i + 1, namen[i] + ".jpg", i + 1});
    for (const char* ordner : {"Vollbild", "Vorschau"})
      FtpDateiLegen(QString("Kep/%1/%2.jpg").arg(ordner, namen[i]), LexikonBild(ordner, stand, namen[i]));
  }
}

bool ServerTestUmgebung::AnweisungWartetAufSperre(const QString& db, int ms) {
  QElapsedTimer uhr;
  uhr.start();
  for (;;) {
    // The condition on info leaves out this query itself and others that read the process list.
    const QVariant n = wertAusEigenerVerbindung(
        db, QString("SELECT COUNT(*) FROM information_schema.processlist WHERE db = '%1' AND state "
                    "LIKE 'Waiting for table%' AND info NOT LIKE '%processlist%'")
                .arg(db));
    if (n.toInt() > 0) return true;
    if (uhr.elapsed() >= MitZeitfaktor(ms)) return false;
    QThread::msleep(20);
  }
}

bool ServerSperre::Halten(const QString& db, const QString& tabellen, int sekunden) {
  db_ = db;
  // Table locks belong to the session that took them, so the sleep keeps the client's session, and
  // with it the locks, in place. --no-defaults has to come first to count.
  client_.start("/usr/bin/mariadb",
                {"--no-defaults", "-u" + Server().strDBBenutzer, "-p" + Server().strDBPasswort,
                 "-h127.0.0.1", QString("-P%1").arg(Server().intDBPort), db, "-e",
                 QString("LOCK TABLES %1; SELECT SLEEP(%2); UNLOCK TABLES;").arg(tabellen).arg(sekunden)});
  if (!client_.waitForStarted(MitZeitfaktor(10000))) return false;
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < MitZeitfaktor(30000) && client_.state() == QProcess::Running) {
    // The sleep starts only after LOCK TABLES has succeeded, so seeing it in the process list
    // shows that the locks are held. The pattern is tied to the start of the text, so this query
    // does not match itself.
    if (wertAusEigenerVerbindung(db, "SELECT COUNT(*) FROM information_schema.processlist "
                                     "WHERE info LIKE 'SELECT SLEEP%'").toInt() > 0)
      return true;
    QThread::msleep(20);
  }
  return false;
}

void ServerSperre::Loesen() {
  if (db_.isEmpty()) return;
  const QVariant id = wertAusEigenerVerbindung(
      db_, "SELECT id FROM information_schema.processlist WHERE info LIKE 'SELECT SLEEP%'");
  // KILL QUERY cuts the statement and leaves the connection. Only db_ and a fresh connection are
  // used here, not client_, which is bound to its own thread.
  if (id.isValid()) wertAusEigenerVerbindung(db_, QString("KILL QUERY %1").arg(id.toLongLong()));
}

ServerSperre::~ServerSperre() {
  if (client_.state() == QProcess::NotRunning) return;
  Loesen();
  // The client gets time to end by itself before it is killed; the second wait returns at once if
  // it already has.
  if (!client_.waitForFinished(MitZeitfaktor(10000))) client_.kill();
  client_.waitForFinished(MitZeitfaktor(5000));
}
