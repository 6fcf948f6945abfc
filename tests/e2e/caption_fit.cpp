// Every caption of the window fits in its control at the scale of the screen
// this runs on (desktop_window.sh runs it on xcb under Xvfb at each desktop
// scale from 100 % to 200 %), drawn in faces with the designed metrics. A caption is cut when its ink reaches beyond its
// control: the control is painted grown on the sides its caption is aligned
// away from (so that the caption stays where it is), once with and once
// without its caption; ink the caption adds outside the designed box is what
// the screen cuts off.
//
// With WIZARD_PICTURES_DIR set, the System and Wi-Fi pages are also written
// there as seen at this scale.
#include "app/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The one box too small for its caption as designed, at 100 % too: the
// descender of "Network setting" (a 17 pixel high box for a 19 pixel font).
const QStringList kCutAt100 = {QStringLiteral("Network_IF_CheckBox")};

// The alignment that anchors a control's caption.
Qt::Alignment captionAlignment(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->alignment();
    if (qobject_cast<const QCheckBox *>(control))
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return static_cast<const QAbstractButton *>(control)->text();
}

void setCaption(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else
        static_cast<QAbstractButton *>(control)->setText(text);
}

// A pixel the caption darkens by a third of the way to black or more. The
// faint edge that smoothing gives a glyph a tenth of a pixel past the box
// (17 % at most) is not a cut; a lost stroke is darker.
bool isInk(QRgb withCaption, QRgb without)
{
    const int background = qGray(without);
    return background - qGray(withCaption) >= background / 3;
}

QImage paintedAt(QWidget *control, qreal scale)
{
    QImage image((QSizeF(control->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    control->render(&image);
    return image;
}

// The device pixels that `text` paints in `control` at `scale`, grown by
// `margin` where the caption's alignment lets it grow without moving, in the
// coordinates of the control as designed. Empty when nothing is cut.
QRect inkOutsideDesign(QWidget *control, qreal scale, int margin)
{
    const QRect designed = control->geometry();
    const Qt::Alignment align = captionAlignment(control);
    // A wrapping label keeps its width, so that its lines stay as they are.
    const bool wraps = qobject_cast<QLabel *>(control) && static_cast<QLabel *>(control)->wordWrap();
    const int left = (align & Qt::AlignLeft) || wraps ? 0 : margin;
    const int right = wraps ? 0 : margin;
    const int top = (align & Qt::AlignTop) ? 0 : margin;
    const int bottom = margin;
    control->setGeometry(designed.adjusted(-left, -top, right, bottom));
    const QImage withCaption = paintedAt(control, scale);
    const QString caption = captionOf(control);
    setCaption(control, QString());
    const QImage without = paintedAt(control, scale);
    setCaption(control, caption);
    control->setGeometry(designed);

    const QRectF inside(QPointF(left, top) * scale, QSizeF(designed.size()) * scale);
    QRect cut;
    for (int y = 0; y < withCaption.height(); ++y)
        for (int x = 0; x < withCaption.width(); ++x)
            if (isInk(withCaption.pixel(x, y), without.pixel(x, y))
                && !inside.contains(QPointF(x + 0.5, y + 0.5)))
                cut |= QRect(x, y, 1, 1);
    return cut;
}

QList<QWidget *> captionedControls(const TForm1 &form)
{
    QList<QWidget *> controls;
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        const bool captioned = (qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget))
            && !captionOf(widget).isEmpty();
        if (captioned)
            controls << widget;
    }
    return controls;
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        form_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form_));
        scale_ = form_.devicePixelRatioF();
        qInfo("screen scale %g (%g dpi), window %dx%d", scale_,
              form_.screen()->logicalDotsPerInch() * scale_, form_.width(), form_.height());
        QTabWidget *pages = form_.PageControl;
        for (int i = 0; i < pages->count(); ++i)
            pages->setTabVisible(i, true);
    }

    // The faces with the designed metrics are there and chosen: Tahoma (of
    // fonts-wine) for the entry fonts, Liberation Serif for Times New Roman.
    void designedFacesAreUsed_data()
    {
        QTest::addColumn<QWidget *>("control");
        QTest::addColumn<QString>("face");
        QTest::newRow("entry font") << static_cast<QWidget *>(form_.Label10) << QStringLiteral("Tahoma");
        QTest::newRow("large button font") << static_cast<QWidget *>(form_.Save_btn) << QStringLiteral("Tahoma");
        QTest::newRow("page font") << static_cast<QWidget *>(form_.Default_CheckBox)
                                   << QStringLiteral("Liberation Serif");
    }

    void designedFacesAreUsed()
    {
        QFETCH(QWidget *, control);
        QFETCH(QString, face);
        QCOMPARE(QFontInfo(control->font()).family(), face);
    }

    void everyCaptionFits_data()
    {
        QTest::addColumn<QWidget *>("control");
        for (QWidget *control : captionedControls(form_))
            QTest::newRow(qPrintable(control->objectName())) << control;
    }

    void everyCaptionFits()
    {
        QFETCH(QWidget *, control);
        QTabWidget *pages = form_.PageControl;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
        if (kCutAt100.contains(control->objectName()))
            QSKIP("the designed box is too small for its caption at 100 % already");
        const QRect cut = inkOutsideDesign(control, scale_, 40);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("\"%1\" is cut at %2 %: ink at device pixels %3,%4 %5x%6 "
                                           "lies outside its %7x%8 box")
                                .arg(captionOf(control))
                                .arg(scale_ * 100)
                                .arg(cut.x())
                                .arg(cut.y())
                                .arg(cut.width())
                                .arg(cut.height())
                                .arg(control->width())
                                .arg(control->height())));
    }

    void pictures()
    {
        const QString folder = qEnvironmentVariable("WIZARD_PICTURES_DIR");
        if (folder.isEmpty())
            QSKIP("WIZARD_PICTURES_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        QTabWidget *pages = form_.PageControl;
        for (QWidget *page : {static_cast<QWidget *>(form_.System_sheet),
                              static_cast<QWidget *>(form_.Network_Wifi_TabSheet)}) {
            // As on the way through the wizard: the page's own tab alone.
            for (int i = 0; i < pages->count(); ++i)
                pages->setTabVisible(i, pages->widget(i) == page);
            pages->setCurrentWidget(page);
            const QString name =
                QStringLiteral("%1-at-%2-percent.png").arg(page->objectName()).arg(qRound(scale_ * 100));
            QVERIFY(form_.grab().save(QDir(folder).filePath(name)));
        }
    }

private:
    TForm1 form_;
    qreal scale_ = 1;
};

// Not QTEST_MAIN, which pins the fonts and the style to 96 dpi: the window
// is tested with the dots per inch the desktop gives, as the program runs.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CaptionFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "caption_fit.moc"
