#pragma once

#include "run_tool.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Readers of written report files, through the tools that read them.
namespace quorv::report::test {

// Every sheet as {"name", "rows"}, rows as lists of cell values (null for an empty cell).
inline nlohmann::json read_workbook(const std::filesystem::path& path) {
    const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = [{"name": s.title, "rows": [list(r) for r in s.iter_rows(values_only=True)]} for s in book.worksheets]
print(json.dumps(out))
)";
    const std::string text = run_tool("/usr/bin/python3", {"-c", script, path.string()});
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

// The text of the PDF, or of one page of it (from 1); each page ends with a form feed.
inline std::string pdf_text(const std::filesystem::path& path, int page = 0) {
    std::vector<std::string> args;
    if (page > 0) args = {"-f", std::to_string(page), "-l", std::to_string(page)};
    args.push_back(path.string());
    args.push_back("-");
    return run_tool("pdftotext", args);
}

// The blank-separated words of the first line of the page layout that starts with `first_word`.
inline std::vector<std::string> layout_line(const std::filesystem::path& path, const std::string& first_word) {
    std::istringstream lines(run_tool("pdftotext", {"-layout", path.string(), "-"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> out;
        for (std::string word; words >> word;) out.push_back(word);
        if (!out.empty() && out.front() == first_word) return out;
    }
    return {};
}

}  // namespace quorv::report::test
