#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

int main(int argc, char** argv) { return quorv::app::run_program(argc, argv); }
