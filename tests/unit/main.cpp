#include <gtest/gtest.h>

#include <QApplication>

// Qt needs an application object for fonts, SVG and images; tests run offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
