// One main for every GoogleTest program: a QApplication exists (offscreen in tests)
// so code that needs Qt's GUI or widgets can run, then all tests run. A warning raised by the
// program's QML (a name it cannot resolve, a failed binding) fails the test that caused it.
#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace {

QtMessageHandler qt_default_handler = nullptr;

bool from_our_qml(const QMessageLogContext& context, const QString& message) {
    const QLatin1String module("qrc:/Quorv/");
    return (context.file && QString::fromUtf8(context.file).startsWith(module)) || message.contains(module);
}

void fail_on_qml_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && from_our_qml(context, message))
        ADD_FAILURE() << "QML: " << message.toStdString();
    qt_default_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qt_default_handler = qInstallMessageHandler(fail_on_qml_warnings);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
