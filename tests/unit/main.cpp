#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Fonts.h"
#include "ui/Style.h"

// Qt needs an application object for fonts, SVG and images; tests run
// offscreen, with the app's fonts serving the families as in the app.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Fonts::registerEmbedded(style::fontFaces());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
