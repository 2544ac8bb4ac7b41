#include "platform/message_box.h"

#include "platform/display.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace quorv::platform {

void show_error_box(const std::string& title, const std::string& text) {
    if (!display_interactive() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Critical, to_qstring(title), to_qstring(text), QMessageBox::Ok);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

}  // namespace quorv::platform
