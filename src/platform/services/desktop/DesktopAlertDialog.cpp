// The desktop's alert: a box of the app's own, sized for the app's window.
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/services/AlertDialog.h"

namespace platform {

void DesktopAlertDialog::setWindow(QWidget* window) { _window = window; }

namespace {
// The app's canvas: 640 units wide and at least 920 high, as large as the window lets it be.
constexpr double CANVAS_WIDTH = 640, CANVAS_LEAST_HEIGHT = 920;
constexpr double BODY_UNITS = 24;   // the app's body text
constexpr double WIDTH_SHARE = 0.8;  // of the canvas
constexpr int LEAST_FONT_PIXELS = 14;

// A long run without blanks (a path, a file name) may break after its
// separators, so that no line runs out of the box.
QString breakable(const QString& text) {
    constexpr int LONG_RUN = 16;
    QString out;
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= LONG_RUN / 2 && (c == u'/' || c == u'.' || c == u'-' || c == u'_')) out += QChar(0x200B);
    }
    return out;
}

double canvasScale(QSize window) {
    return std::min(window.width() / CANVAS_WIDTH, window.height() / CANVAS_LEAST_HEIGHT);
}
}  // namespace

int DesktopAlertDialog::fontPixels(QSize window) {
    return std::max(LEAST_FONT_PIXELS, static_cast<int>(std::lround(BODY_UNITS * canvasScale(window))));
}

QDialog* DesktopAlertDialog::build(const std::string& title, const std::string& message,
                                   const std::string& cancelLabel, const std::vector<std::string>& buttons,
                                   QSize window, QWidget* parent, std::vector<QPushButton*>* order) {
    auto* box = new QDialog(parent);
    box->setWindowTitle(QString::fromStdString(title));
    const int px = fontPixels(window);
    QFont font = box->font();
    font.setPixelSize(px);
    box->setFont(font);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(px, px, px, px);
    column->setSpacing(px / 2);
    // As large as its content and no other size: no resize leaves its buttons cut or a bare slab.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Most of the canvas wide, never wider than the window.
    const double canvasWidth = CANVAS_WIDTH * canvasScale(window);
    const int textWidth = static_cast<int>(std::min(WIDTH_SHARE * canvasWidth, double(window.width()))) - 2 * px;
    // The title bar may cut a long title: the question stands in the box too, in bold.
    auto* heading = new QLabel(breakable(QString::fromStdString(title)));
    QFont bold = font;
    bold.setBold(true);
    heading->setFont(bold);
    auto* text = new QLabel(breakable(QString::fromStdString(message)));
    text->setFont(font);
    for (QLabel* label : {heading, text}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFixedWidth(textWidth);
        label->setFixedHeight(label->heightForWidth(textWidth));
        column->addWidget(label);
    }
    if (message.empty()) text->hide();

    std::vector<QPushButton*> made;
    made.push_back(new QPushButton(QString::fromStdString(cancelLabel)));
    for (const auto& b : buttons) made.push_back(new QPushButton(QString::fromStdString(b)));
    int rowWidth = 0;
    for (QPushButton* b : made) {
        b->setStyleSheet(QString("padding: %1px %2px;").arg(px / 3).arg(px / 2));
        b->setFont(font);
        rowWidth += b->sizeHint().width() + px / 2;
    }
    // The further buttons, then the cancel button at the end; one above the
    // other where a row would be wider than the text.
    QBoxLayout* row = rowWidth > textWidth ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                           : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(px / 2);
    if (rowWidth <= textWidth) row->addStretch(1);
    for (size_t i = 1; i < made.size(); ++i) row->addWidget(made[i]);
    row->addWidget(made.front());
    column->addSpacing(px / 2);
    column->addLayout(row);
    // Return or Escape never confirms a question: the cancel button is the default.
    made.front()->setDefault(true);
    made.front()->setFocus();
    box->adjustSize();
    if (order) *order = made;
    return box;
}

void DesktopAlertDialog::show(int, const std::string& title, const std::string& message,
                              const std::string& cancelLabel, const std::vector<std::string>& buttons,
                              std::function<void(AlertResult)> done) {
    ++_shown;
    std::vector<QPushButton*> order;
    // Without a window yet, the box is made for a phone-sized one.
    const QSize window = _window ? _window->size() : QSize(540, 960);
    QDialog* box = build(title, message, cancelLabel, buttons, window, _window, &order);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (_window) box->setWindowModality(Qt::WindowModal);
    auto answered = std::make_shared<bool>(false);
    for (size_t i = 0; i < order.size(); ++i) {
        QObject::connect(order[i], &QPushButton::clicked, box, [box, i, done, answered] {
            *answered = true;
            done({false, static_cast<int>(i)});
            box->accept();
        });
    }
    // Escape or the window's close button answer as the cancel button does.
    QObject::connect(box, &QDialog::rejected, box, [done, answered] {
        if (!*answered) done({false, 0});
    });
    box->open();
    box->raise();
    box->activateWindow();
}

QImage alertPicture(const std::string& title, const std::string& message, const std::string& cancelLabel,
                    const std::vector<std::string>& buttons, QSize window) {
    const std::unique_ptr<QDialog> box(DesktopAlertDialog::build(title, message, cancelLabel, buttons, window, nullptr));
    return box->grab().toImage();
}

}  // namespace platform
