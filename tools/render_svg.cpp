// Renders SVG files with the same renderer the app uses (QtSvg, SVG Tiny),
// for looking at artwork: render_svg SCALE OUT.png IN.svg [IN.svg ...]
// With several inputs they are laid out side by side on a grey sheet.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // Must be set before the QGuiApplication is built, since the platform plugin is chosen there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_svg SCALE OUT.png IN.svg...\n");
        return 2;
    }
    // The result is ignored, so a font that is not installed does not stop the run.
    for (const char* f : {"/usr/share/fonts/opentype/cabin/Cabin-Regular.otf",
                          "/usr/share/fonts/opentype/cabin/Cabin-Bold.otf",
                          "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
                          "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
                          "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
                          "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf",
                          "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf"})
        QFontDatabase::addApplicationFont(f);
    const double scale = QString(argv[1]).toDouble();
    std::vector<QImage> images;
    // Starts with the left margin; each image then adds its width plus 20, so widths 100 and 50
    // give 20 + 120 + 70 = 210.
    int totalW = 20, maxH = 0;
    for (int i = 3; i < argc; ++i) {
        QSvgRenderer r{QString(argv[i])};
        if (!r.isValid()) {
            std::fprintf(stderr, "invalid svg: %s\n", argv[i]);
            return 1;
        }
        QSizeF s = r.viewBoxF().size();
        // Rounds up so a fractional edge keeps its pixel: 24.5 at scale 1.5 is 36.75, giving 37.
        // The scale acts only through this size, as render() fills the whole image.
        QImage img(qCeil(s.width() * scale), qCeil(s.height() * scale), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        r.render(&p);
        p.end();
        images.push_back(img);
        totalW += img.width() + 20;
        maxH = std::max(maxH, img.height());
    }
    // The extra 40 is 20 above and 20 below the tallest image; shorter ones align at the top.
    QImage sheet(totalW, maxH + 40, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    int x = 20;
    for (auto& img : images) {
        p.drawImage(x, 20, img);
        x += img.width() + 20;
    }
    p.end();
    // QImage picks the format from the file name's suffix.
    return sheet.save(argv[2]) ? 0 : 1;
}
