// The advice of the compost and manure window: how much of a substance may be spread once
// a year, by its group in the window's tree and the plot's humus class and P2O5 content.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A value of the plot page (the P2O5 box, the humus class in the humus box's tag) as a
// whole number, half to even; nothing for an empty box, a text that is no number, or a
// negative (not determined) value.
std::optional<int> FeldGanzzahl(const QString& text);

// Amount factor of a substance in group "Gruen" (1, or 2 on a soil poor in phosphate) or
// "Rot" (0). The limit is that of the phosphate factor of the requirement: below 7 on
// humus class 5, below 10 on every other class (4 included). Without a P2O5 value nothing
// is doubled.
int KompostFaktor(const QString& gruppe, std::optional<int> humusKlasse, std::optional<int> p2o5);

// Advice sentence for a substance node (key and text) under the group `gruppe`. Nothing
// when the substance's row is gone (the window then keeps its sentence).
std::optional<QString> KompostRatschlag(QSqlDatabase kep, const QString& gruppe,
                                        const QString& orgSubNr, const QString& text,
                                        std::optional<int> humusKlasse, std::optional<int> p2o5);
