// One main for every GoogleTest program: a QApplication exists (offscreen in tests)
// so code that needs Qt's GUI or widgets can run, then all tests run.
#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
