// The busy picture of the update window in place of the two animation clips: a row of
// pulsing dots while the server is contacted, moving arrows while data is loaded.
#pragma once
#include <QWidget>

class QTimer;

class Warteanzeige : public QWidget {
  Q_OBJECT
 public:
  enum class Art { Verbinden, Laden };
  explicit Warteanzeige(QWidget* parent = nullptr);
  // Opens a "clip" by its file name; an unknown name shows the pulse. It plays at once.
  void Oeffnen(const QString& clip);
  Art art() const { return art_; }
  void Anhalten();
  bool laeuft() const;
  int schritt() const { return schritt_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QTimer* takt_;
  Art art_ = Art::Verbinden;
  int schritt_ = 0;
};
