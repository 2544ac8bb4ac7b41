#include "ui_update/worker_choice.h"

#include "contract/shared_globals.h"

#include <algorithm>

namespace quorv {

std::vector<std::int64_t> chosen_worker_ids(const QList<int>& flags, const QList<int>& ids) {
    std::vector<std::int64_t> chosen;
    for (qsizetype i = 0; i < std::min(flags.size(), ids.size()); ++i)
        if (flags[i] == 1 && ids[i] >= 0) chosen.push_back(ids[i]);
    return chosen;
}

QList<int> flags_choosing(const std::vector<std::int64_t>& chosen, const QList<int>& ids) {
    QList<int> flags;
    flags.reserve(ids.size());
    for (const int id : ids) flags << (std::find(chosen.begin(), chosen.end(), id) != chosen.end() ? 1 : 0);
    return flags;
}

void show_worker_choice(const SharedGlobals& globals, const QList<int>& flags) {
    auto& reports = globals.get<UiReports>();
    const QStringList names = reports.get_worker_names();
    QStringList chosen;
    for (qsizetype i = 0; i < flags.size(); ++i)
        if (flags[i] == 1) chosen << (i < names.size() ? names[i] : QString());
    reports.set_selected_workers(flags);
    reports.set_selected_workers_count(static_cast<int>(chosen.size()));
    if (!chosen.isEmpty()) reports.set_report_workers_text(chosen.front());
    reports.set_selected_workers_text(chosen.size() == 1  ? chosen.front()
                                      : chosen.size() > 1 ? globals.get<UiTexts>().get_lbl_multi_workers()
                                                          : QString());
}

}  // namespace quorv
