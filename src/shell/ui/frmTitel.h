// The title strip above the wizard pages: crop, plot and analysis date of the current
// calculation, each a picture and a text, filled when the strip is loaded.
#pragma once
#include <QWidget>
#include <array>

class QLabel;

class frmTitel : public QWidget {
  Q_OBJECT
 public:
  explicit frmTitel(QWidget* parent = nullptr);

  std::array<QLabel*, 4> imgTitel{};  // 1..3
  std::array<QLabel*, 4> lblTitel{};  // 1..3
  QString BildSchluessel(int i) const { return bild_[i]; }

 public Q_SLOTS:
  void Form_Load();
  // Fills the three items from the calculation state; an item without a row keeps what
  // it showed.
  void EintraegeFuellen();

 private:
  void bildSetzen(int i, const QString& schluessel);
  std::array<QString, 4> bild_;
};

// Picture key of a crop group: "Gr1001" for groups from 1007 on and for unknown groups.
QString KulturgruppenBild(int gruppierungNr);
