#include "report/xlsx_book.h"

#include "platform/atomic_file.h"
#include "platform/temporary_files.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace quorv::report {

namespace {

ReportError writer_error(lxw_error error) {
    return report_error({platform::FileFailureKind::Other, lxw_strerror(error)});
}

// A failed save: the writer's text, and for a file the writer could not make or fill, the
// system's error `system_error` (an errno value, 0 when none) as the failure told.
ReportError save_error(lxw_error error, int system_error) {
    const bool file_error = error >= LXW_ERROR_CREATING_XLSX_FILE && error <= LXW_ERROR_ZIP_CLOSE;
    if (!file_error || system_error == 0) return writer_error(error);
    return {platform::file_failure(system_error), lxw_strerror(error)};
}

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

XlsxBook::XlsxBook(const std::string& path) : path_(path) {
    const platform::TemporaryFile temporary = platform::create_temporary_beside(path_);
    if (temporary.fd >= 0) {
        ::close(temporary.fd);
        temporary_ = temporary.path;
    }
    temporary_error_ = temporary.error;
    // The writer opens the file only when the book is closed, writing over the empty one made here.
    book_ = workbook_new(temporary.path.c_str());
}

XlsxBook::~XlsxBook() {
    if (book_) lxw_workbook_free(book_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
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
    // A target the writer could not open for writing is not replaced either.
    auto refused = platform::refused_replacement(path_);
    if (!refused && temporary_error_ != 0) refused = platform::file_failure(temporary_error_);
    if (refused) return ReportError{*refused, lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)};
    errno = 0;
    const lxw_error error = workbook_close(book_);
    const int system_error = errno;
    book_ = nullptr;
    if (error != LXW_NO_ERROR) return save_error(error, system_error);
    const std::filesystem::path written = std::exchange(temporary_, {});
    if (auto failure = platform::move_into_place(written, path_)) return report_error(*failure);
    return std::nullopt;
}

}  // namespace quorv::report
