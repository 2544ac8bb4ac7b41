// The about view in the real window under offscreen: its rows from a company-info.json fixture,
// the version line, the colours of both schemes, the centred logo and link box, and the link click.
#include "contract/shared_globals.h"
#include "language/apply_language.h"
#include "support/page_window.h"
#include "support/user_folders.h"
#include "vendor_contact/apply_company_info.h"

#include <QDesktopServices>
#include <QQuickWindow>
#include <QUrl>
#include <gtest/gtest.h>

namespace quorv {
namespace {

// Receives the addresses QDesktopServices is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were opened; the tests check the count to see that one action
    // opens one address.
    QList<QUrl> opened;
public slots:
    // Must remain a slot taking a QUrl, because QDesktopServices calls it by the name "open".
    void open(const QUrl& url) { opened.push_back(url); }
};

// Each test calls start() first, which loads the window, fills in the company data and version,
// and opens the about view. The named items and texts can be looked up after that.
struct AboutPageTest : test::UserFolders, test::PageWindow {
    UrlRecorder urls;

    void start(const char* scheme) {
        // Has to be written before apply_company_info() reads it. The shown address (www) and the
        // opened one (url) differ on purpose, so a test can tell which of them the page uses.
        write(lang_folder().parent_path() / "company-info.json",  // the working folder: none beside the test
              R"({"name":"Brannomark Sp. z o.o.","address":"ul. Polna 1, 00-001 Warszawa","phone":"+48 22 000 00 00",)"
              R"("email":"biuro@example.com","www":"www.example.com","url":"https://www.example.com/kontakt"})");
        ASSERT_NO_FATAL_FAILURE(load_window(scheme));
        apply_company_info(app->global<CompanyContact>());
        app->global<UiUpdate>().set_app_version("4.1.16");
        ASSERT_NO_FATAL_FAILURE(show_window());
        app->navigate(6);
        // The handler is registered for the whole process, so https links go to urls and no
        // browser starts.
        QDesktopServices::setUrlHandler("https", &urls, "open");
    }
    void TearDown() override {
        // Removed first, while urls still exists, so that no later test reaches a recorder that is
        // gone.
        QDesktopServices::unsetUrlHandler("https");
        close_window();
        test::UserFolders::TearDown();
    }
    QColor colour_of(const char* name, const char* property = "color") {
        QQuickItem* item = named(name);
        // A missing item gives an invalid colour, which equals none of the expected ones, so the
        // check fails without dereferencing null.
        return item ? item->property(property).value<QColor>() : QColor();
    }
};

TEST_F(AboutPageTest, ShowsTheVendorsRowsAndOpensTheWebAddress) {
    start("dark");
    EXPECT_EQ(text_of("about_title"), "System Ewidencji Czasu Pracy");
    EXPECT_EQ(text_of("about_version"), "Wersja: 4.1.16");
    EXPECT_EQ(text_of("about_company"), "Brannomark Sp. z o.o.");
    EXPECT_EQ(text_of("about_address"), "ul. Polna 1, 00-001 Warszawa");
    // The fixture holds the bare number; the page adds the prefix, as it does for the e-mail and
    // web rows.
    EXPECT_EQ(text_of("about_phone"), "Tel: +48 22 000 00 00");
    EXPECT_EQ(text_of("about_email"), "E-mail: biuro@example.com");
    EXPECT_EQ(text_of("about_web"), "WWW: www.example.com");
    EXPECT_EQ(text_of("about_link_caption"), "Przejdź na stronę ");
    EXPECT_EQ(text_of("about_link_address"), "www.example.com");

    // The link shows the text but opens the address.
    click(named("about_link_area"));
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl("https://www.example.com/kontakt"));

    // Tab reaches it, framed, and Space opens it too.
    QQuickItem* box = named("about_link_box");
    // The limit of 20 turns a box that Tab cannot reach into a failure instead of an endless loop.
    for (int i = 0; i < 20 && !box->hasActiveFocus(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(box->hasActiveFocus());
    // The border is a grouped property, so its width is read through the object it returns.
    EXPECT_EQ(box->property("border").value<QObject*>()->property("width").toInt(), 2);
    key(Qt::Key_Space);
    EXPECT_EQ(urls.opened.size(), 2);
}

TEST_F(AboutPageTest, LogoAndLinkBoxAreCentredAndTheUnderlineSpansTheAddress) {
    start("dark");
    QQuickItem* column = named("about_column");
    ASSERT_NE(column, nullptr);
    QQuickItem* page = column->parentItem();
    const qreal w = page->width();
    for (const char* name : {"about_logo", "about_link_box"}) {
        SCOPED_TRACE(name);
        QQuickItem* item = named(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->width(), 300);
        // With 20 px margins on both sides, a 300 px item has (w - 340) / 2 free on its left. For
        // w = 1000 that gives 20 + 330 = 350, the same as the space on its right.
        EXPECT_NEAR(item->mapToItem(page, QPointF(0, 0)).x(), 20 + (w - 340) / 2, 0.5);
    }
    // The logo keeps its 620 to 130 proportions: 300 px wide makes it about 62.9 px high.
    EXPECT_NEAR(item("about_logo")->height(), 300.0 * 130 / 620, 0.05);
    EXPECT_NEAR(item("about_logo")->mapToItem(page, QPointF(0, 0)).y(), 20, 0.01);
    EXPECT_EQ(item("about_link_box")->height(), 36);
    QQuickItem* address = named("about_link_address");
    QQuickItem* underline = named("about_link_underline");
    // The underline follows the width of the text itself, so it stays right for a longer or
    // shorter address, and sits 1 px below it.
    EXPECT_EQ(underline->width(), address->implicitWidth());
    EXPECT_NEAR(underline->y(), address->y() + address->implicitHeight() + 1, 0.01);
    // Caption and address centred as one run in the 288 px inside the box's padding.
    QQuickItem* caption = named("about_link_caption");
    const qreal run = caption->implicitWidth() + address->implicitWidth();
    // The box is 300 px wide with 6 px of padding on each side. A run of 200 px would leave 88, so
    // the caption would start at 6 + 44 = 50.
    EXPECT_NEAR(caption->mapToItem(named("about_link_box"), QPointF(0, 0)).x(), 6 + (288 - run) / 2, 0.5);
}

struct SchemeCase {
    const char* scheme;
    QColor text, version, border, background;
};

TEST_F(AboutPageTest, ColoursFollowTheScheme) {
    // The backgrounds are white with an alpha of 0x0F in the dark scheme and 0xB3 in the light
    // one. They need fromRgba, because building a QColor straight from such a number ignores the
    // alpha.
    for (const SchemeCase& c : {SchemeCase{"dark", QColor("#E8E8E8"), QColor("#9E9E9E"), QColor("#9E9E9E"),
                                           QColor::fromRgba(0x0FFFFFFF)},
                                SchemeCase{"light", QColor("#000000"), QColor("#000000"), QColor("#000000"),
                                           QColor::fromRgba(0xB3FFFFFF)}}) {
        SCOPED_TRACE(c.scheme);
        start(c.scheme);
        EXPECT_EQ(colour_of("about_title"), c.text);
        EXPECT_EQ(colour_of("about_phone"), c.text);
        EXPECT_EQ(colour_of("about_version"), c.version);
        EXPECT_EQ(item("about_link_box")->property("border").value<QObject*>()->property("color").value<QColor>(),
                  c.border);
        EXPECT_EQ(colour_of("about_link_box"), c.background);
        // The link keeps the same blue in both schemes, so it is compared with a constant and not
        // with the case.
        EXPECT_EQ(colour_of("about_link_address"), QColor("#1A6FCF"));
        EXPECT_EQ(colour_of("about_link_underline"), QColor("#1A6FCF"));
        // Lets go of this scheme's window before the next pass loads a new one.
        app.reset();
    }
}

TEST_F(AboutPageTest, ALanguageFileChangesOnlyTheVersionPrefix) {
    write(lang_folder() / "pl.json", R"({"about_version_prefix":"Wersja: "})");
    write(lang_folder() / "en.json", R"({"about_version_prefix":"Version: "})");
    start("light");
    // Applied with the window already open, so the version line must update in place and keep its
    // number. The remaining texts stay Polish.
    apply_language(app->global<UiTexts>(), "en");
    EXPECT_EQ(text_of("about_version"), "Version: 4.1.16");
    EXPECT_EQ(text_of("about_title"), "System Ewidencji Czasu Pracy");
    EXPECT_EQ(text_of("about_link_caption"), "Przejdź na stronę ");
    EXPECT_EQ(text_of("about_phone"), "Tel: +48 22 000 00 00");
}

}  // namespace
}  // namespace quorv

#include "about_page_test.moc"
