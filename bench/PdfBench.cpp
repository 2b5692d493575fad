// Writing a 20-page document (text lines, boxes, circles, one 200x100 picture per page) with
// the program's own writer, and the same content with Qt's QPdfWriter for comparison.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "pdf/clsPDF.h"

namespace {
constexpr int kSeiten = 20;
constexpr int kZeilen = 40;

const QImage& Bild() {
  static const QImage bild = [] {
    QImage b(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) b.setPixel(x, y, qRgb(150, 204 - y, (x / 20) * 25));
    return b;
  }();
  return bild;
}

// The texts are made once, so both writers are timed on their own work.
const QStringList& Zeilen() {
  static const QStringList zeilen = [] {
    QStringList z;
    for (int s = 1; s <= kSeiten; ++s)
      for (int i = 0; i < kZeilen; ++i)
        z << QStringLiteral("Seite %1, Zeile %2: Kalkammonsalpeter 27 % N – 35 g/m² für Möhren")
                 .arg(s)
                 .arg(i);
    return z;
  }();
  return zeilen;
}

const QString& Zeile(int seite, int i) { return Zeilen()[(seite - 1) * kZeilen + i]; }

void PdfEigenerSchreiber(benchmark::State& state) {
  qsizetype bytes = 0;
  for (auto _ : state) {
    clsPDF pdf;
    pdf.FontSize(10);
    for (int s = 1; s <= kSeiten; ++s) {
      pdf.DrawPicture(42, 42, 200, 100, Bild());
      for (int i = 0; i < kZeilen; ++i) {
        const float y = 160 + i * 16;
        pdf.FillColor(i % 2 ? 0xE0F0E0 : 0xF0F0F0);
        pdf.DrawBox(42, y - 12, 512, 16, -1);
        pdf.FillColor(0);
        pdf.DrawText(45, y, Zeile(s, i));
      }
      for (int k = 0; k < 5; ++k) pdf.DrawCircle(100 + k * 90, 800, 20, 0);
      pdf.PrintLine();
      pdf.NewPage();
    }
    const QByteArray doc = pdf.Value();
    bytes = doc.size();
    benchmark::DoNotOptimize(doc.constData());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(PdfEigenerSchreiber)->Unit(benchmark::kMillisecond);

void PdfQtVergleich(benchmark::State& state) {
  qsizetype bytes = 0;
  for (auto _ : state) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&puffer);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setResolution(72);
      QPainter p(&writer);
      p.setFont(QFont("Arial", 10));
      for (int s = 1; s <= kSeiten; ++s) {
        if (s > 1) writer.newPage();
        p.drawImage(QRectF(42, 42, 200, 100), Bild());
        for (int i = 0; i < kZeilen; ++i) {
          const qreal y = 160 + i * 16;
          p.fillRect(QRectF(42, y - 12, 512, 16),
                     i % 2 ? QColor(224, 240, 224) : QColor(240, 240, 240));
          p.setPen(Qt::black);
          p.drawText(QPointF(45, y), Zeile(s, i));
        }
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 5; ++k) p.drawEllipse(QPointF(100 + k * 90, 800), 20, 20);
      }
    }
    bytes = puffer.data().size();
    benchmark::DoNotOptimize(puffer.data().constData());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(PdfQtVergleich)->Unit(benchmark::kMillisecond);

void PdfLauflaengeBild(benchmark::State& state) {
  QByteArray daten(200 * 100 * 3, Qt::Uninitialized);
  for (qsizetype i = 0; i < daten.size(); ++i) daten[i] = char((i / 7) % 3 == 0 ? 255 : i % 251);
  for (auto _ : state) benchmark::DoNotOptimize(clsPDF::RunLengthEncode(daten).size());
  state.SetBytesProcessed(state.iterations() * daten.size());
}
BENCHMARK(PdfLauflaengeBild);
}  // namespace
