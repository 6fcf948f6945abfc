#include "platform/designed_faces.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace platform {
namespace {

// The family of the added Tahoma file; empty when the file is missing.
const QString &designedFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

} // namespace

// QGuiApplication's setter, not QApplication's: existing widgets get no font
// events, and the per-class fonts the desktop gives stay as they are.
ControlsInDesignedFace::ControlsInDesignedFace() : desktop_(QGuiApplication::font())
{
    if (designedFamily().isEmpty() || desktop_.family() == designedFamily())
        return;
    QFont designed = desktop_;
    designed.setFamily(designedFamily());
    QGuiApplication::setFont(designed);
    changed_ = true;
}

ControlsInDesignedFace::~ControlsInDesignedFace()
{
    if (changed_)
        QGuiApplication::setFont(desktop_);
}

} // namespace platform
