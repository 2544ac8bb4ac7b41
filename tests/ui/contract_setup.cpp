// Qt Quick Test program for the UI contract: the QML tests read the globals and raise
// callbacks whose C++ handlers write back what they received.
#include "contract/shared_globals.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace quorv {

class ContractSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        globals_ = std::make_unique<SharedGlobals>();
        globals_->attach(*engine);
        engine->addImportPath(QStringLiteral("qrc:/"));

        auto& tags = globals_->get<UiTags>();
        tags.set_all_tags({{"00AB12CD34", "Anna Nowak", true}, {"00FF00FF00", "", false}});
        tags.on_check_and_delete_tag([&tags](const QString& tag) {
            tags.set_delete_confirm_tag(tag);
            tags.set_delete_confirm_tick(tags.get_delete_confirm_tick() + 1);
        });
        globals_->get<UiEvents>().on_shorten_label([](const QString& text) { return text.left(3) + "…"; });
        auto& reports = globals_->get<UiReports>();
        reports.on_confirm_worker_selection([&reports](const QList<int>& chosen) {
            reports.set_report_workers_text(QString::number(chosen.count(1)) + " of " + QString::number(chosen.size()));
        });
    }

private:
    std::unique_ptr<SharedGlobals> globals_;
};

}  // namespace quorv

QUICK_TEST_MAIN_WITH_SETUP(contract, quorv::ContractSetup)

#include "contract_setup.moc"
