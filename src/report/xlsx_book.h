#pragma once

#include "report/report_file.h"
#include "report/sheet_names.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;

namespace quorv::report {

// One sheet of an XlsxBook; writes text cells only.
class XlsxSheet {
public:
    explicit XlsxSheet(lxw_worksheet* sheet = nullptr) : sheet_(sheet) {}
    MaybeError write(int row, int column, const std::string& text);
    // Consecutive cells from `first_column`; stops at the first failing write.
    MaybeError write_row(int row, int first_column, const std::vector<std::string>& texts);

private:
    lxw_worksheet* sheet_;
};

// A workbook that is written only by save(), to a temporary file beside its path (made at once,
// with the permissions of a file it replaces) that is then renamed onto the path; dropped unsaved
// otherwise, with its temporary file.
class XlsxBook {
public:
    explicit XlsxBook(const std::string& path);
    ~XlsxBook();
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    // Adds a sheet at the end under `name` made a valid sheet name of its own (SheetNames); the
    // writer's error when refused.
    MaybeError add_sheet(std::string_view name, XlsxSheet& sheet);
    // The writer's error; for a file it could not write, with the kind and the text of the system's error.
    MaybeError save();

private:
    std::filesystem::path path_;
    std::filesystem::path temporary_;  // empty once renamed onto the path, or when it could not be made
    int temporary_error_ = 0;          // the errno of making it
    lxw_workbook* book_ = nullptr;
    SheetNames names_;
};

}  // namespace quorv::report
