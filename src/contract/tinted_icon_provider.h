#pragma once

#include <QQuickImageProvider>

namespace quorv {

// Serves the embedded single-colour icons recoloured: "image://tinted/<rrggbb or
// aarrggbb>/<name>" draws ui/icons/<name>.svg stretched to the requested size with
// every visible pixel in that colour.
class TintedIconProvider : public QQuickImageProvider {
public:
    TintedIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
};

}  // namespace quorv
