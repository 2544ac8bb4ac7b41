/*
 * Draws an embedded SVG icon in one colour, both named by the id: the shape is rendered first,
 * then the colour is laid over it.
 */
#include "contract/tinted_icon_provider.h"

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>

namespace quorv {

namespace {

const QSize default_size(30, 40);

}  // namespace

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedIconProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size) {
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    // "ff8800/gear" has its slash at 6 and gives #ff8800 and "gear". Without a slash, `left(-1)`
    // returns the whole id; the check on `slash` below catches that.
    const QColor colour(QLatin1Char('#') + id.left(slash));
    const QString name = id.mid(slash + 1);
    const QSize out = requested_size.isValid() && !requested_size.isEmpty() ? requested_size : default_size;
    if (size) *size = out;

    QImage image(out, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/Quorv/ui/icons/") + name + QStringLiteral(".svg"));
    // A malformed id or an icon that does not load yields a transparent image of the full size,
    // not a null one.
    if (slash < 0 || !colour.isValid() || !renderer.isValid()) return image;
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&image);
    renderer.render(&painter);
    // SourceIn keeps the alpha already drawn and replaces only the colour, so smoothed edges stay
    // smooth; a translucent colour thins the whole icon.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

}  // namespace quorv
