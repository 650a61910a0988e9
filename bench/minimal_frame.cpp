// The start-up baseline: a minimal Qt raster program that paints one frame
// with a text and an SVG, headless, and writes it out as the script driver's
// `shot` does (BMP, so that encoding costs next to nothing).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) return 2;
    QImage img(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    QSvgRenderer svg(f.readAll());
    svg.render(&p, QRectF(100, 100, 400, 400));
    p.setFont(QFont("DejaVu Sans", 36));
    p.drawText(100, 700, "Die Nr. 1* für Kinder bei Fieber und Schmerzen");
    p.end();
    if (!img.save(QString::fromLocal8Bit(argv[2]))) return 1;
    std::puts("first-frame");  // as the app's script does once its frame is written
    std::fflush(stdout);
    return 0;
}
