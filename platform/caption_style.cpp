#include "platform/caption_style.h"

#include <QFontMetricsF>
#include <QPainter>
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
        // leaves them unhinted on a scaled screen, a fraction longer.
        QFont font = painter->font();
        font.setHintingPreference(QFont::PreferVerticalHinting);
        painter->setFont(font);
        // Where the centred line's baseline falls, and the whole pixel that
        // painting at 100 % rounds it to.
        const QFontMetricsF metrics(font);
        const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter->translate(0, std::floor(baseline + 0.5) - baseline);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->restore();
    }
};

} // namespace

void keepCaptionsOnWholePixels(QWidget *form)
{
    // Controls added later below a prepared form share its style.
    auto *style = dynamic_cast<WholePixelCaptions *>(form->style());
    if (!style) {
        style = new WholePixelCaptions();
        style->setParent(form);
        form->setStyle(style);
    }
    for (QWidget *widget : form->findChildren<QWidget *>())
        widget->setStyle(style);
}

} // namespace platform
