// Tests against the real MariaDB and FTP servers of tests/servers/start. They skip when
// KEP_TEST_SERVER is unset. Each test starts with empty remote tables and FTP folders.
#pragma once
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "TestUmgebung.h"

#include <ostream>


class ServerTestUmgebung : public TestUmgebung {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one statement on a remote database as the test's own connection.
  static void Entfernt(const QString& db, const QString& sql, const QVariantList& werte = {});
  static QVariant EntferntWert(const QString& db, const QString& sql, const QVariantList& werte = {});
  static QList<QVariantList> EntferntZeilen(const QString& db, const QString& sql);
  // A test that changes a table's layout makes the next test rebuild the schema.
  static void SchemaVeraendert();

  static void Lokal(QSqlDatabase db, const QString& sql, const QVariantList& werte = {});
  static QVariant LokalWert(QSqlDatabase db, const QString& sql, const QVariantList& werte = {});

  // A file on the FTP server, e.g. "Kep/Lexikon/7.txt".
  static void FtpDateiLegen(const QString& pfad, const QByteArray& inhalt);
  // The glossary pictures of chapter 7 on the server in state `stand`: a row for each name
  // (those of an earlier state go), and both files of each, with the bytes LexikonBild gives.
  static void LexikonBilderAufDemServer(const QStringList& namen, int stand);
  static QByteArray LexikonBild(const QString& ordner, int stand, const QString& name);
  // A port on 127.0.0.1 where nothing listens.
  static int FreierPort();
  // Waits until a statement of another client of `db` waits for a table that is held (the
  // program's, which the test then holds up); whether one does within `ms` (times the build's
  // time factor). From any thread.
  static bool AnweisungWartetAufSperre(const QString& db, int ms = 30000);
};

// Another client of the server (the mariadb client, as the program's account) holds tables
// locked until the test lets go, so that what the program sends to them waits as on a busy
// server for as long as the test needs.
class ServerSperre {
 public:
  // Locks `tabellen` ("analysen WRITE, nmin WRITE") of `db` for at most `sekunden`; whether
  // the lock holds.
  bool Halten(const QString& db, const QString& tabellen, int sekunden = 120);
  // Lets go, from any thread: the client's sleep is cut, its UNLOCK TABLES follows.
  void Loesen();
  // Lets go and waits until the client has ended.
  ~ServerSperre();

 private:
  QString db_;
  QProcess client_;
};
