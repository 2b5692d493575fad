// A plain stand-in for a window that no subsystem has registered yet: it names the window
// and, for a page, its page key. As a page it behaves like one: its load lays it out and
// marks its step in the breadcrumb.
#pragma once
#include <QString>
#include <QWidget>

class PlatzhalterSeite : public QWidget {
  Q_OBJECT
 public:
  explicit PlatzhalterSeite(const QString& fenstername, QWidget* parent = nullptr);

 public Q_SLOTS:
  void Form_Load();

 private:
  QString fenster_;
};

QWidget* PlatzhalterErzeugen(const QString& fenstername);
