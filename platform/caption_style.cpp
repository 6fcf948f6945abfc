#include "platform/caption_style.h"

#include "platform/fusion_frame_pixels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QWidget>
#include <cmath>

namespace platform {
namespace {

class WholePixelCaptions final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        const bool oneCentredLine = (flags & Qt::AlignVCenter) && !(flags & Qt::TextWordWrap)
            && !text.contains(u'\n');
        if (!oneCentredLine) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        painter->save();
        // Glyph heights snapped to whole device pixels, as at 100 %: Qt
        // leaves them unhinted on a scaled screen, a fraction longer. At
        // 100 % they are snapped already, and the control's own font keeps
        // its glyphs, already rasterised.
        QFont font = painter->font();
        if (painter->device()->devicePixelRatio() != 1.0) {
            font.setHintingPreference(QFont::PreferVerticalHinting);
            painter->setFont(font);
        }
        // Where the centred line's baseline falls, and the whole pixel that
        // painting at 100 % rounds it to.
        const QFontMetricsF metrics(font);
        const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter->translate(0, std::floor(baseline + 0.5) - baseline);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->restore();
    }
};

// Fusion draws a group box's frame from an image of its own that it loads by
// name, and loading by name guesses the format with every image-format plugin
// (dlopened, with libjpeg) before it tries PNG. Put in Qt's pixmap cache under
// the key a load by name looks for (the file's path, time, size and pixmap
// type, each number in hexadecimal, low nibble first), Fusion finds it there.
// The pixels were decoded from this Qt's image while building, so that the
// first frame needs no PNG decoder; a Qt whose image is not that one has it
// read here as the PNG it is. Should the key ever differ, Fusion loads the
// image itself as before.
QString hexLowNibbleFirst(const void *value, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    const auto *byte = static_cast<const unsigned char *>(value);
    for (std::size_t i = 0; i < size; ++i)
    {
        text += QLatin1Char(digits[byte[i] & 0xf]);
        text += QLatin1Char(digits[byte[i] >> 4]);
    }
    return text;
}

QImage fusionFrameImage(const QFileInfo &file)
{
    namespace built = fusion_frame;
    if (built::found && file.size() == built::fileSize && file.lastModified().toSecsSinceEpoch() == built::fileTime)
        return QImage(built::pixels, built::width, built::height, built::bytesPerLine, QImage::Format(built::format));
    QImageReader reader(file.filePath(), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void cacheFusionFrameImage()
{
    const QFileInfo file(QString::fromLatin1(fusion_frame::resource));
    const QImage image = fusionFrameImage(file);
    if (image.isNull())
        return;
    const auto time = uint(file.lastModified().toSecsSinceEpoch());
    const auto size = quint64(file.size());
    const uint type = 0;  // a pixmap, not a bitmap
    QPixmapCache::insert(QStringLiteral("qt_pixmap") + file.absoluteFilePath() + hexLowNibbleFirst(&time, sizeof time)
                             + hexLowNibbleFirst(&size, sizeof size) + hexLowNibbleFirst(&type, sizeof type),
                         QPixmap::fromImage(image));
}

} // namespace

void keepCaptionsOnWholePixels(QWidget *form)
{
    // Controls added later below a prepared form share its style.
    auto *style = dynamic_cast<WholePixelCaptions *>(form->style());
    if (!style) {
        cacheFusionFrameImage();
        style = new WholePixelCaptions();
        style->setParent(form);
        form->setStyle(style);
    }
    for (QWidget *widget : form->findChildren<QWidget *>())
        widget->setStyle(style);
}

} // namespace platform
