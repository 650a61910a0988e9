#include <benchmark/benchmark.h>

#include <QApplication>

// Benchmarks run offscreen with a Qt application object for images, fonts and widgets.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // widgets: the window's accessible object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
