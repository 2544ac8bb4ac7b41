#include "report/xlsx_book.h"

#include <xlsxwriter.h>

#include <cerrno>

namespace quorv::report {

namespace {

platform::FileFailure writer_error(lxw_error error) { return {platform::FileFailureKind::Other, lxw_strerror(error)}; }

}  // namespace

MaybeError XlsxSheet::write(int row, int column, const std::string& text) {
    const lxw_error error =
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.c_str(), nullptr);
    if (error != LXW_NO_ERROR) return writer_error(error);
    return std::nullopt;
}

MaybeError XlsxSheet::write_row(int row, int first_column, const std::vector<std::string>& texts) {
    int column = first_column;
    for (const std::string& text : texts)
        if (auto error = write(row, column++, text)) return error;
    return std::nullopt;
}

XlsxBook::XlsxBook(const std::string& path) : book_(workbook_new(path.c_str())) {}

XlsxBook::~XlsxBook() {
    if (book_) lxw_workbook_free(book_);
}

MaybeError XlsxBook::add_sheet(std::string_view name, XlsxSheet& sheet) {
    if (!book_) return writer_error(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const std::string valid = names_.take(name);
    const lxw_error error = workbook_validate_sheet_name(book_, valid.c_str());
    if (error != LXW_NO_ERROR) return writer_error(error);
    lxw_worksheet* added = workbook_add_worksheet(book_, valid.c_str());
    if (!added) return writer_error(LXW_ERROR_MEMORY_MALLOC_FAILED);
    sheet = XlsxSheet(added);
    return std::nullopt;
}

MaybeError XlsxBook::save() {
    if (!book_) return writer_error(LXW_ERROR_MEMORY_MALLOC_FAILED);
    errno = 0;
    const lxw_error error = workbook_close(book_);
    const int system_error = errno;
    book_ = nullptr;
    // The file itself could not be made: the system tells why.
    if (error == LXW_ERROR_CREATING_XLSX_FILE && system_error != 0) return platform::file_failure(system_error);
    if (error != LXW_NO_ERROR) return writer_error(error);
    return std::nullopt;
}

}  // namespace quorv::report
