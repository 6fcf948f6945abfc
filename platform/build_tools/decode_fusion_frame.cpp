// Run while building: decodes the image Fusion draws a group box's frame
// from, out of the Qt library the program is built against, and writes its
// pixels as a C++ header, so that the window draws its first frame without
// decoding a PNG (caption_style.cpp).
//
//   decode_fusion_frame OUTPUT_HEADER
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_fusion_frame OUTPUT_HEADER\n");
        return 2;
    }
    // Links Qt Widgets, whose resources hold the image.
    if (QStyleFactory::keys().isEmpty())
        std::fprintf(stderr, "decode_fusion_frame: Qt offers no styles\n");
    static constexpr char resource[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
    const QFileInfo file(QString::fromLatin1(resource));
    QImageReader reader(file.filePath(), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    // In the format a pixmap keeps it in, so that the window's pixmap can
    // use the built-in pixels where they lie instead of a converted copy.
    QImage image = reader.read();
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "decode_fusion_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    QByteArray text = "// Made while building by decode_fusion_frame: do not edit.\n#pragma once\n\n"
                      "namespace platform::fusion_frame {\n";
    // An image Qt did not have leaves the header empty-handed: the window
    // then decodes the image itself.
    const bool found = !image.isNull();
    text += "constexpr char resource[] = \"" + QByteArray(resource) + "\";\n";
    text += "constexpr bool found = " + QByteArray(found ? "true" : "false") + ";\n";
    text += "constexpr long long fileSize = " + QByteArray::number(file.size()) + ";\n";
    text += "constexpr long long fileTime = " + QByteArray::number(file.lastModified().toSecsSinceEpoch()) + ";\n";
    text += "constexpr int width = " + QByteArray::number(image.width()) + ";\n";
    text += "constexpr int height = " + QByteArray::number(image.height()) + ";\n";
    text += "constexpr long long bytesPerLine = " + QByteArray::number(image.bytesPerLine()) + ";\n";
    text += "constexpr int format = " + QByteArray::number(int(image.format())) + ";\n";
    text += "alignas(4) constexpr unsigned char pixels[] = {";
    const qsizetype bytes = found ? image.sizeInBytes() : 1;
    for (qsizetype i = 0; i < bytes; ++i) {
        text += i % 24 == 0 ? "\n    " : " ";
        text += QByteArray::number(found ? image.constBits()[i] : 0) + ',';
    }
    text += "\n};\n} // namespace platform::fusion_frame\n";
    if (out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "decode_fusion_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
