// The turns of the main window's popups: what is shown and what waits once a popup is asked for
// or closes.
#include "contract/popup_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <utility>
#include <vector>

namespace quorv {

// Prints the whole line, so a failed comparison shows which field differs; "-" stands for no
// popup. It has to stay in this namespace, outside the unnamed one, for gtest to find it.
void PrintTo(const PopupLine& line, std::ostream* out) {
    *out << (line.shown ? popup_name(*line.shown) : "-") << " |";
    for (MainPopup popup : line.waiting) *out << ' ' << popup_name(popup);
    *out << " | page popups " << line.page_popups << " | page panels " << line.page_panels
         << (line.typing ? " | typing" : "") << " | tag popups " << line.refusal_page_popups << " | over "
         << (line.over ? popup_name(*line.over) : "-");
}

namespace {

using P = MainPopup;

// A popup asked for: the line before, and the line after.
struct AskedCase {
    // Goes into the failure trace, so it has to tell the rows of one table apart.
    const char* what;
    PopupLine before;
    MainPopup asked;
    PopupLine after;
};

void expect_asked(std::span<const AskedCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole lines are compared, so a row also fails when a field it does not talk about
        // changes, such as the count of open forms.
        EXPECT_EQ(popup_line_opened(c.before, c.asked), c.after);
    }
}

// In this table a report waits behind any popup shown and behind a form, but not behind a panel or
// typing. A progress puts a report aside and waits for a question. A tag's or the reader's
// question puts a report or a progress aside, but waits for another question, a form, a panel or
// typing. A question the user asked for opens over a form or typing and takes the place of a
// question shown, which is dropped and does not come back.
TEST(PopupLine, AskingForAPopup) {
    // A line is written in field order: the popup shown, those waiting, the open page popups, the
    // open page panels and whether the user types. A popup put aside goes to the front of the
    // waiting ones: FetchEvents with WifiResult waiting becomes NewTag with FetchEvents,
    // WifiResult. A popup that has to wait goes to the back. A report already waiting is not added
    // twice, but NewTag can wait behind a NewTag that is shown, as the two belong to different
    // tags.
    const AskedCase cases[] = {
        {"nothing shown: shown at once", {}, P::ReportFailed, {P::ReportFailed, {}}},
        {"a result waits for the new-tag popup", {P::NewTag, {}}, P::FetchFailed, {P::NewTag, {P::FetchFailed}}},
        {"two reports wait in the order they came", {P::NewTag, {P::FetchFailed}}, P::ExportFailed,
         {P::NewTag, {P::FetchFailed, P::ExportFailed}}},
        {"a report asked for again keeps its place", {P::NewTag, {P::WifiResult, P::TimeSync}}, P::WifiResult,
         {P::NewTag, {P::WifiResult, P::TimeSync}}},
        {"a report waits for another report", {P::ImportDbDone, {}}, P::ReportLogoMissing,
         {P::ImportDbDone, {P::ReportLogoMissing}}},
        {"a report waits for a running action's progress", {P::FetchEvents, {}}, P::WifiResult,
         {P::FetchEvents, {P::WifiResult}}},
        {"the same popup again: a fresh one in its place", {P::WifiResult, {P::TimeSync}}, P::WifiResult,
         {P::WifiResult, {P::TimeSync}}},
        {"a question puts the progress aside, to come back first", {P::FetchEvents, {P::WifiResult}}, P::NewTag,
         {P::NewTag, {P::FetchEvents, P::WifiResult}}},
        {"a question puts a report aside", {P::SettingsRejected, {}}, P::KeyboardReaderConfig,
         {P::KeyboardReaderConfig, {P::SettingsRejected}}},
        {"a tag's question waits for a question the user asked for", {P::ExportDb, {P::DeviceClear}}, P::NewTag,
         {P::ExportDb, {P::DeviceClear, P::NewTag}}},
        {"another tag's question waits for the one shown", {P::NewTag, {}}, P::NewTag, {P::NewTag, {P::NewTag}}},
        {"a tag's question waits for the reader's question", {P::KeyboardReaderConfig, {}}, P::NewTag,
         {P::KeyboardReaderConfig, {P::NewTag}}},
        {"the reader's question waits for a tag's question", {P::NewTag, {}}, P::KeyboardReaderConfig,
         {P::NewTag, {P::KeyboardReaderConfig}}},
        {"the reader's question asked again: a fresh one in its place", {P::KeyboardReaderConfig, {}, 0, 0, true},
         P::KeyboardReaderConfig, {P::KeyboardReaderConfig, {}, 0, 0, true}},
        {"a question the user asked for replaces a question", {P::NewTag, {P::DeviceClear}}, P::CloseUpdate,
         {P::CloseUpdate, {P::DeviceClear}}},
        {"a progress waits for a question", {P::UpdateVersion, {}}, P::UpdateProgress,
         {P::UpdateVersion, {P::UpdateProgress}}},
        {"a progress puts a report aside", {P::WifiResult, {}}, P::FirmwareProgress,
         {P::FirmwareProgress, {P::WifiResult}}},
        {"a progress put aside is shown at once when asked for again", {P::FetchFailed, {P::FetchEvents}},
         P::FetchEvents, {P::FetchEvents, {P::FetchFailed}}},
        {"a report waits for a page's form", {{}, {}, 1}, P::CsvImportDone, {{}, {P::CsvImportDone}, 1}},
        {"a tag's question waits for a page's form", {{}, {}, 1}, P::NewTag, {{}, {P::NewTag}, 1}},
        {"another tag's question waits behind the one shown while a form is open", {P::NewTag, {}, 1}, P::NewTag,
         {P::NewTag, {P::NewTag}, 1}},
        {"a report shown again in its place while a form is open", {P::WifiResult, {}, 1}, P::WifiResult,
         {P::WifiResult, {}, 1}},
        {"a question the user asked for opens over a page's form", {{}, {}, 1}, P::UpdateVersion,
         {P::UpdateVersion, {}, 1}},
        {"the reader's question waits for a page's form", {{}, {}, 1}, P::KeyboardReaderConfig,
         {{}, {P::KeyboardReaderConfig}, 1}},
        {"a tag's question waits for a page's panel", {{}, {}, 0, 1}, P::NewTag, {{}, {P::NewTag}, 0, 1}},
        {"a report shows over a page's panel", {{}, {}, 0, 1}, P::WifiResult, {P::WifiResult, {}, 0, 1}},
        {"a tag's question waits for the typing", {{}, {}, 0, 0, true}, P::NewTag,
         {{}, {P::NewTag}, 0, 0, true}},
        {"the reader's question waits for the typing", {{}, {}, 0, 0, true}, P::KeyboardReaderConfig,
         {{}, {P::KeyboardReaderConfig}, 0, 0, true}},
        {"a report shows while the user types", {{}, {}, 0, 0, true}, P::CsvImportDone,
         {P::CsvImportDone, {}, 0, 0, true}},
        {"a question the user asked for opens while the user types", {{}, {}, 0, 0, true}, P::ExportDb,
         {P::ExportDb, {}, 0, 0, true}},
    };
    expect_asked(cases);
}

// The import's progress holds the window: nothing shows in its place but its result, so no question
// or form acts on the lists from before the import.
TEST(PopupLine, TheImportsProgressHoldsTheWindowUntilItsResult) {
    // A question the user asked for is put aside here and comes back, unlike one that another such
    // question replaces. ImportDbDone and ImportDbFailed take the place of the progress, which is
    // then gone and does not wait. A form's count and the typing stay in the line while the
    // progress shows over them, since the import does not close the form or end the typing.
    const AskedCase cases[] = {
        {"shown at once over a tag's question, which waits first", {P::NewTag, {P::WifiResult}}, P::ImportDbProgress,
         {P::ImportDbProgress, {P::NewTag, P::WifiResult}}},
        {"shown at once over a question the user asked for", {P::UpdateVersion, {}}, P::ImportDbProgress,
         {P::ImportDbProgress, {P::UpdateVersion}}},
        {"shown at once over another progress", {P::FetchEvents, {}}, P::ImportDbProgress,
         {P::ImportDbProgress, {P::FetchEvents}}},
        {"shown at once over a page's form and the typing", {{}, {}, 1, 0, true}, P::ImportDbProgress,
         {P::ImportDbProgress, {}, 1, 0, true}},
        {"a tag's question waits", {P::ImportDbProgress, {}}, P::NewTag, {P::ImportDbProgress, {P::NewTag}}},
        {"a question the user asked for waits", {P::ImportDbProgress, {}}, P::CloseUpdate,
         {P::ImportDbProgress, {P::CloseUpdate}}},
        {"another progress waits", {P::ImportDbProgress, {}}, P::FetchEvents, {P::ImportDbProgress, {P::FetchEvents}}},
        {"the refusals wait", {P::ImportDbProgress, {P::NewTag}}, P::ChangeNotStored,
         {P::ImportDbProgress, {P::NewTag, P::ChangeNotStored}}},
        {"another report waits", {P::ImportDbProgress, {}}, P::CsvImportDone, {P::ImportDbProgress, {P::CsvImportDone}}},
        {"its success takes its place", {P::ImportDbProgress, {P::NewTag}}, P::ImportDbDone,
         {P::ImportDbDone, {P::NewTag}}},
        {"its failure takes its place", {P::ImportDbProgress, {}, 1}, P::ImportDbFailed, {P::ImportDbFailed, {}, 1}},
        {"asked for again: a fresh one in its place", {P::ImportDbProgress, {P::NewTag}}, P::ImportDbProgress,
         {P::ImportDbProgress, {P::NewTag}}},
    };
    expect_asked(cases);
}

TEST(PopupLine, ClosingAPopup) {
    // Closing takes away one popup: NewTag shown with a second NewTag waiting leaves the second
    // one shown. A popup that closes while it waits is taken out of the queue and the shown one
    // stays. Closing one that is neither shown nor waiting leaves the line as it was, so a late or
    // repeated close does no harm to the order.
    const struct {
        const char* what;
        PopupLine before;
        MainPopup closed;
        PopupLine after;
    } cases[] = {
        {"the shown one: the first waiting comes next", {P::NewTag, {P::FetchEvents, P::WifiResult}}, P::NewTag,
         {P::FetchEvents, {P::WifiResult}}},
        {"the last one", {P::WifiResult, {}}, P::WifiResult, {}},
        {"a question answered: the tag's question that waited is shown", {P::ExportDb, {P::NewTag}}, P::ExportDb,
         {P::NewTag, {}}},
        {"a tag's question answered: the next tag's is shown", {P::NewTag, {P::NewTag}}, P::NewTag, {P::NewTag, {}}},
        {"a progress its result replaces, while it waits", {P::NewTag, {P::FetchEvents, P::WifiResult}},
         P::FetchEvents, {P::NewTag, {P::WifiResult}}},
        {"one neither shown nor waiting", {P::NewTag, {P::WifiResult}}, P::UpdateProgress,
         {P::NewTag, {P::WifiResult}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(popup_line_closed(c.before, c.closed), c.after);
    }
}

TEST(PopupLine, APagesPopupOpeningOrClosing) {
    const struct {
        const char* what;
        PopupLine before;
        // True when the popup has opened and false when it has closed; the count goes up or down
        // by one.
        bool opened;
        // Picks the count that changes: true for a form, which holds back reports and tag
        // questions alike, false for a panel, which lets reports through.
        bool holds_reports;
        PopupLine after;
    } cases[] = {
        {"the last form closed: the first waiting is shown", {{}, {P::CsvImportDone, P::WifiResult}, 1}, false, true,
         {P::CsvImportDone, {P::WifiResult}, 0}},
        {"one form of two closed: they still wait", {{}, {P::CsvImportDone}, 2}, false, true,
         {{}, {P::CsvImportDone}, 1}},
        {"the form closed under a question: the question stays", {P::NewTag, {P::WifiResult}, 1}, false, true,
         {P::NewTag, {P::WifiResult}, 0}},
        {"a form opened", {P::NewTag, {}, 0}, true, true, {P::NewTag, {}, 1}},
        {"the form closed, a panel still open: the tag's question waits", {{}, {P::NewTag}, 1, 1}, false, true,
         {{}, {P::NewTag}, 0, 1}},
        {"the panel closed: the tag's question is shown", {{}, {P::NewTag}, 0, 1}, false, false, {P::NewTag, {}, 0, 0}},
    };
    // Nothing is shown until the last form is gone: with two open, closing one takes the count
    // from 2 to 1 and CsvImportDone still waits; from 1 to 0 it is shown. The tag's question needs
    // both counts at 0, so it still waits after the form has closed while a panel is open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(popup_line_page_popup(c.before, c.opened, c.holds_reports), c.after);
    }
}

TEST(PopupLine, TheTypingIntoAPagesFieldBeginningOrEnding) {
    const struct {
        const char* what;
        PopupLine before;
        // The new state of the typing, not a toggle. Passing false clears the field, which is why
        // the lines expected after it leave the fifth value out.
        bool typing;
        PopupLine after;
    } cases[] = {
        {"the typing ended: the question is shown", {{}, {P::NewTag, P::KeyboardReaderConfig}, 0, 0, true},
         false, {P::NewTag, {P::KeyboardReaderConfig}}},
        {"the typing ended, a form still open: the question waits", {{}, {P::NewTag}, 1, 0, true}, false,
         {{}, {P::NewTag}, 1}},
        {"the typing ended under a question: the next one waits", {P::ExportDb, {P::NewTag}, 0, 0, true},
         false, {P::ExportDb, {P::NewTag}}},
        {"the typing began", {{}, {}}, true, {{}, {}, 0, 0, true}},
    };
    // The end of typing shows one popup at most: with NewTag and KeyboardReaderConfig waiting,
    // NewTag comes up and the other stays in the queue. An open form or a question already shown
    // keeps the queue waiting all the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(popup_line_typing(c.before, c.typing), c.after);
    }
}

// The popup that tells refused changes over a tag popup: the new tag's question shown, or a page's
// tag popup open (a page popup that holds the reports but for the refusals).
PopupLine over_new_tag(std::vector<MainPopup> waiting = {}) {
    // The refusal goes into a field of its own, so NewTag stays the popup shown and the waiting
    // ones keep their places. Given WifiResult, the line has NewTag shown, WifiResult waiting and
    // ChangeNotStored over them.
    PopupLine line{P::NewTag, std::move(waiting)};
    line.over = P::ChangeNotStored;
    return line;
}
// Works on its own copy of the line. The tag popup is counted in both numbers, so 1 and 1 means
// that it is the only page popup open. With page_popups at 2 the second one is the add-worker
// popup, which is not in refusal_page_popups and therefore holds the refusals back.
PopupLine with_tag_popup(PopupLine line, int page_popups = 1) {
    line.page_popups = page_popups;
    line.refusal_page_popups = 1;
    return line;
}

TEST(PopupLine, TheRefusalsAreToldOverATagPopup) {
    // The refusal has two places. Over NewTag it goes into over, because shown is taken; over a
    // page's tag popup no window popup is up, so it becomes the one shown. A page popup that is
    // not a tag popup makes it wait, so counts of 1 and 0 or of 2 and 1 hold it back while 1 and 1
    // does not. In the last row NewTag is dropped, and the refusal that lay over it moves to the
    // front of the queue, ahead of WifiResult.
    const AskedCase cases[] = {
        {"over the new tag's question, which stays", {P::NewTag, {P::WifiResult}}, P::ChangeNotStored,
         over_new_tag({P::WifiResult})},
        {"over a page's tag popup", with_tag_popup({}), P::ChangeNotStored, with_tag_popup({P::ChangeNotStored, {}})},
        {"asked for again while over: it stays", over_new_tag(), P::ChangeNotStored, over_new_tag()},
        {"another report waits for the new tag's question", over_new_tag(), P::ExportFailed,
         over_new_tag({P::ExportFailed})},
        {"another report waits for a page's tag popup", with_tag_popup({}), P::ImportDbDone,
         with_tag_popup({{}, {P::ImportDbDone}})},
        {"a tag's question waits for a page's tag popup", with_tag_popup({}), P::NewTag,
         with_tag_popup({{}, {P::NewTag}})},
        {"it waits for the add-worker popup over the new tag's question", {P::NewTag, {}, 1}, P::ChangeNotStored,
         {P::NewTag, {P::ChangeNotStored}, 1}},
        {"it waits for the add-worker popup over a page's tag popup", with_tag_popup({}, 2), P::ChangeNotStored,
         with_tag_popup({{}, {P::ChangeNotStored}}, 2)},
        {"it waits for the reader's question", {P::KeyboardReaderConfig, {}}, P::ChangeNotStored,
         {P::KeyboardReaderConfig, {P::ChangeNotStored}}},
        {"it waits for a page's form", {{}, {}, 1}, P::ChangeNotStored, {{}, {P::ChangeNotStored}, 1}},
        {"a question the user asked for replaces the new tag's question: it waits first", over_new_tag({P::WifiResult}),
         P::CloseUpdate, {P::CloseUpdate, {P::ChangeNotStored, P::WifiResult}}},
    };
    expect_asked(cases);
}

// In the first line the count of page popups falls from 1 to 0 and ChangeNotStored is taken from
// second place, past WifiResult, because NewTag still holds the reports back. The last call passes
// false as its fourth argument, for a tag popup, so both page_popups and refusal_page_popups go
// from 1 to 0 and ImportDbDone can be shown.
TEST(PopupLine, APopupClosingUnderOrOverTheRefusals) {
    // The add-worker popup closed over a tag popup: the refusal that waited for it is told over the
    // tag popup, ahead of the reports that wait for that.
    EXPECT_EQ(popup_line_page_popup({P::NewTag, {P::WifiResult, P::ChangeNotStored}, 1}, false),
              over_new_tag({P::WifiResult}));
    // Here page_popups goes from 2 to 1 and still equals refusal_page_popups, which is enough for
    // the refusal but not for WifiResult. The refusal ends up in shown and not in over, as no
    // window popup lies beneath it.
    EXPECT_EQ(popup_line_page_popup(with_tag_popup({{}, {P::WifiResult, P::ChangeNotStored}}, 2), false),
              with_tag_popup({P::ChangeNotStored, {P::WifiResult}}));
    // The refusal closed: the new tag's question stays, the reports still wait for it.
    EXPECT_EQ(popup_line_closed(over_new_tag({P::WifiResult}), P::ChangeNotStored),
              (PopupLine{P::NewTag, {P::WifiResult}}));
    // After the close nothing is shown although WifiResult waits: the tag popup is still open and
    // holds the reports back.
    EXPECT_EQ(popup_line_closed(with_tag_popup({P::ChangeNotStored, {P::WifiResult}}), P::ChangeNotStored),
              with_tag_popup({{}, {P::WifiResult}}));
    // The new tag's question gone from under it: the refusal is the one shown.
    EXPECT_EQ(popup_line_closed(over_new_tag({P::WifiResult}), P::NewTag),
              (PopupLine{P::ChangeNotStored, {P::WifiResult}}));
    // The page's tag popup closed: the reports that waited for it come in turn.
    EXPECT_EQ(popup_line_page_popup(with_tag_popup({{}, {P::ImportDbDone}}), false, true, false),
              (PopupLine{P::ImportDbDone, {}}));
}

TEST(PopupLine, TheNewTagClosedOverAFormLeavesTheResultsWaiting) {
    // The 1 is an open form beneath the new tag's question. Closing the question frees the place,
    // but FetchFailed is a report and the form still holds it, so the line ends with nothing
    // shown. Taking the first waiting popup without looking at the counts would put the result on
    // top of the form.
    const PopupLine line{P::NewTag, {P::FetchFailed}, 1};
    EXPECT_EQ(popup_line_closed(line, P::NewTag), (PopupLine{{}, {P::FetchFailed}, 1}));
}

}  // namespace
}  // namespace quorv
