#include "platform/designed_faces.h"

#include <QFontDatabase>
#include <QString>

namespace platform {

void addDesignedFaces()
{
    static const bool added [[maybe_unused]] =
        QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile)) >= 0;
}

} // namespace platform
