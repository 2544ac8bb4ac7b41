#include "app/startup.h"

#include "common/log.h"
#include "contract/app_window.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <filesystem>

namespace quorv {

int run_program(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::filesystem::path folder = std::filesystem::path(documents.toStdString()) / "Brannomark";
    std::filesystem::create_directories(folder);
    std::string error;
    if (!log::install(folder / "quorv.log", error)) return 1;
    auto window = AppWindow::create(error);
    if (!window) {
        log::error("Nie udało się zainicjalizować interfejsu: " + error);
        return 1;
    }
    window->show();
    app.exec();
    log::flush();
    return 0;
}

}  // namespace quorv
