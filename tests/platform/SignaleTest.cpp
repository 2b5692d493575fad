// The signals that ended the program, as the log names them: each one that the list holds,
// once and in the order they came, however many came and whether a close under the input lock
// came between them. Each case is a run of kep_signale_lauf (SignaleLauf.cpp).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "EchtesProgramm.h"
#include "TestUmgebung.h"

TEST(SignaleTest, JedesEndsignalWirdEinmalGenannt) {
  QStringList vieleArten;
  for (int i = 0; i < 6; ++i) vieleArten += {"SIGTERM", "SIGINT", "SIGQUIT", "SIGHUP"};
  const struct Fall {
    const char* name;
    QStringList argumente;  // for SignaleLauf.cpp
    QStringList genannt;
  } faelle[] = {
      // more than the list holds: the first 16 are named, the rest not, and nothing is
      // written past the list
      {"24 Signale", vieleArten, vieleArten.mid(0, 16)},
      // the close notes no signal, so it neither ends the naming nor is named itself
      {"Schliessen, dann SIGTERM", {"schliessen", "SIGTERM"}, {"SIGTERM"}},
      {"SIGINT, Schliessen, SIGHUP", {"SIGINT", "schliessen", "SIGHUP"}, {"SIGINT", "SIGHUP"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "kep.start.info=true");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // SIGHUP must reach the handler even when this test was started with it ignored
    EndsignaleVorgeben(p);
    p.start(KEP_SIGNALE_LAUF, f.argumente);
    ASSERT_TRUE(p.waitForFinished(MitZeitfaktor(30000))) << p.errorString().toStdString();
    const QString log = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    QStringList genannt;
    for (const auto& m : QRegularExpression("Ende auf Signal (\\S*)").globalMatch(log))
      genannt << m.captured(1);
    EXPECT_EQ(genannt, f.genannt) << log.toStdString();
  }
}
