// The toolkit's own dialogs in the language of the program's texts.
#include "contract/shared_globals.h"
#include "language/apply_language.h"
#include "support/log_capture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QStringList>
#include <gtest/gtest.h>

namespace quorv {
namespace {

// The captions of the toolkit's own save dialog: its title, its labels and its buttons.
QStringList save_dialog_captions() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList captions{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) captions << button->text();
    return captions;
}

TEST(ToolkitLanguage, TheSaveDialogSpeaksTheLanguageOfTheTexts) {
    SharedGlobals globals;
    test::LogCapture log;
    struct Case {
        const char* code;
        QStringList shown;
        QStringList absent;
    };
    const Case cases[] = {
        {"pl", {"Zachowaj jako", "Szukaj w:", "Nazwa &pliku:", "Pliki rodzaju:", "&Zachowaj", "Anuluj"}, {"Save As", "Look in:"}},
        // No toolkit translation: its built-in English texts, not the previous language's.
        {"xx", {"Save As", "Look in:", "File &name:", "Files of type:", "&Save", "Cancel"}, {"Zachowaj jako"}},
    };
    for (const Case& c : cases) {
        apply_language(globals.get<UiTexts>(), c.code);
        const QStringList captions = save_dialog_captions();
        for (const QString& caption : c.shown) EXPECT_TRUE(captions.contains(caption)) << c.code << " " << caption.toStdString();
        for (const QString& caption : c.absent) EXPECT_FALSE(captions.contains(caption)) << c.code << " " << caption.toStdString();
    }
    EXPECT_TRUE(log.contains("No toolkit translation for language xx"));
    EXPECT_FALSE(log.contains("No toolkit translation for language pl"));
}

}  // namespace
}  // namespace quorv
