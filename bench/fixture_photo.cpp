// Photo-like pictures for the benchmark fixtures: 800 x 600 JPEGs at the app's
// quality (70) with soft shapes, light falloff and sensor grain, so that each
// file is about the size of a phone photo stored by the app (40 to 60 kB).
//
//   fixture_photo OUT_DIR COUNT      writes OUT_DIR/photo0.jpg ... photo{COUNT-1}.jpg
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QImage photo(quint32 seed) {
    QRandomGenerator rng(seed);
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor::fromHsv(rng.bounded(360), 60 + rng.bounded(80), 230));
    sky.setColorAt(1, QColor::fromHsv(rng.bounded(360), 80 + rng.bounded(100), 90 + rng.bounded(80)));
    p.fillRect(img.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.bounded(800), rng.bounded(600));
        const double r = 20 + rng.bounded(180);
        QRadialGradient g(c, r);
        QColor col = QColor::fromHsv(rng.bounded(360), rng.bounded(200), 60 + rng.bounded(190));
        g.setColorAt(0, col);
        col.setAlpha(0);
        g.setColorAt(1, col);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r * (0.6 + rng.bounded(0.8)), r);
    }
    p.end();
    // Grain, a little stronger in the shadows, as a phone camera leaves it.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = line[x];
            const int n = int(rng.bounded(19u)) - 9;
            auto ch = [n](int v) { return std::clamp(v + n, 0, 255); };
            line[x] = qRgb(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)));
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fixture_photo OUT_DIR COUNT\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        QImageWriter w(dir + "/photo" + QString::number(i) + ".jpg", "jpeg");
        w.setQuality(70);
        if (!w.write(photo(0x5eed + i))) {
            std::fprintf(stderr, "fixture_photo: %s\n", qPrintable(w.errorString()));
            return 1;
        }
    }
    return 0;
}
