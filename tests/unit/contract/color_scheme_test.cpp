// The shell's colours in the dark and the light scheme, chosen by QUORV_COLOR_SCHEME.
#include "shell_fixture.h"

#include <QColor>
#include <QFont>

namespace quorv::test {
namespace {

// The parameter is true for the dark scheme and false for the light one.
class ColorSchemeTest : public ::testing::TestWithParam<bool> {
protected:
    // The variable belongs to the whole process, so it is removed here, which also happens after a
    // failed ASSERT. Otherwise the scheme would leak into later tests.
    void TearDown() override { qunsetenv("QUORV_COLOR_SCHEME"); }
};

// Searches depth first through the visual children, the starting item included, and gives the
// first match or null.
QQuickItem* find_item(QQuickItem* from, const QString& name) {
    if (from->objectName() == name) return from;
    for (auto* child : from->childItems()) {
        if (auto* hit = find_item(child, name)) return hit;
    }
    return nullptr;
}

TEST_P(ColorSchemeTest, ShellColoursFollowTheScheme) {
    const bool dark = GetParam();
    // Set ahead of create, so that the window is built with the scheme already chosen.
    qputenv("QUORV_COLOR_SCHEME", dark ? "dark" : "light");
    std::string error;
    auto app = AppWindow::create(error);
    ASSERT_TRUE(app) << error;
    QQuickItem* content = app->window()->contentItem();
    const auto colour_of = [&](const char* name, const char* property) {
        return find_item(content, name)->property(property).value<QColor>();
    };

    EXPECT_EQ(app->window()->color(), QColor(dark ? "#333333" : "#CCCBC9"));
    EXPECT_EQ(colour_of("separator", "color"), QColor(dark ? "#292828" : "#7C7B71"));
    EXPECT_EQ(colour_of("connected_devices_text", "color"), QColor(dark ? "#E8E8E8" : "#000000"));
    EXPECT_EQ(colour_of("scan_countdown_text", "color"), QColor(dark ? "#9E9E9E" : "#000000"));
    EXPECT_EQ(colour_of("nav_workers", "color"), QColor(dark ? "#60CDFF" : "#005FB8")) << "active entry";
    // The comparison covers the alpha channel too: both schemes use white here and differ in
    // opacity alone.
    EXPECT_EQ(colour_of("nav_tags", "color"), dark ? QColor(255, 255, 255, 0x0F) : QColor(255, 255, 255, 0xB3));

    app->global<UiFirmware>().set_any_update_available(true);
    EXPECT_EQ(colour_of("nav_devices", "color"), QColor(dark ? "#6E2B22" : "#F1B9B0")) << "badge";

    // The title strip of a popup.
    app->invoke_show_import_db_done();
    // QML may append a generated suffix to a type's class name, so the popup is recognised by the
    // start of the name.
    QObject* popup = nullptr;
    for (auto* child : content->children()) {
        if (QString(child->metaObject()->className()).startsWith("ImportDbDonePopup")) popup = child;
    }
    ASSERT_TRUE(popup);
    auto* title = popup->findChild<QQuickItem*>("title");
    auto* rule = popup->findChild<QQuickItem*>("rule");
    ASSERT_TRUE(title && rule);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(dark ? "#E8E8E8" : "#000000"));
    EXPECT_EQ(title->property("text").toString(), "Import zakończony");
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 15);
    EXPECT_EQ(title->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(rule->property("color").value<QColor>(), QColor(dark ? "#292828" : "#7C7B71"));
    // The rule is the bottom pixel row of the strip: 29 above it and its own 1 make the height of
    // 30.
    EXPECT_EQ(rule->y(), 29);
    EXPECT_EQ(rule->height(), 1);
    EXPECT_EQ(rule->width(), rule->parentItem()->width());
    EXPECT_EQ(rule->parentItem()->height(), 30);
}

// Names the two runs, so a failure shows which scheme it came from.
INSTANTIATE_TEST_SUITE_P(DarkAndLight, ColorSchemeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace quorv::test
