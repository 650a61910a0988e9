// The start-up baseline: a minimal Qt raster program that paints one frame
// with a text and an SVG. Headless, it writes the frame out as the script
// driver's `shot` does (BMP, so that encoding costs next to nothing); with
// --window it shows a window of the given size and paints the frame into it,
// as the app's window does with --first-frame-exit.
//
//   minimal_frame SVG OUT.bmp
//   minimal_frame --window WxH SVG
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QSvgRenderer>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void paintFrame(QPainter& p, QSvgRenderer& svg) {
    p.setRenderHint(QPainter::Antialiasing, true);
    svg.render(&p, QRectF(100, 100, 400, 400));
    p.setFont(QFont("DejaVu Sans", 36));
    p.drawText(100, 700, "Die Nr. 1* für Kinder bei Fieber und Schmerzen");
}

void announce() {
    std::puts("first-frame");  // as the app does once its first frame is done
    std::fflush(stdout);
}

class Window : public QRasterWindow {
public:
    explicit Window(QSvgRenderer& svg) : _svg(svg) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
        paintFrame(p, _svg);
        p.end();
        if (!_painted) {
            _painted = true;
            announce();
            QTimer::singleShot(0, qApp, [] { QGuiApplication::exit(0); });
        }
    }

private:
    QSvgRenderer& _svg;
    bool _painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc == 4 && std::strcmp(argv[1], "--window") == 0;
    if (!window && argc != 3) return 2;
    if (!window) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile f(QString::fromLocal8Bit(argv[window ? 3 : 1]));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    QSvgRenderer svg(f.readAll());
    if (window) {
        int w = 0, h = 0;
        if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
        Window win(svg);
        win.resize(w, h);
        win.show();
        return app.exec();
    }
    QImage img(1080, 1920, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    paintFrame(p, svg);
    p.end();
    if (!img.save(QString::fromLocal8Bit(argv[2]))) return 1;
    announce();
    return 0;
}
