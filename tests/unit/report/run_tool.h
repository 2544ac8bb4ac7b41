#pragma once

#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

namespace quorv::report::test {

// Runs a program with an argument list and returns what it printed; empty on failure.
inline std::string run_tool(const std::string& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    QProcess process;
    process.start(QString::fromStdString(program), list);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

}  // namespace quorv::report::test
