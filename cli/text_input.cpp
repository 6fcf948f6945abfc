#include "cli/text_input.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

namespace cli {

bool readInput(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file;
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString inputName(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : path;
}

int firstNonUtf8Line(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString whole = decoder.decode(bytes);
    if (!decoder.hasError())
        return 0;
    // Find the line: decode line by line until one fails.
    int line = 1;
    qsizetype begin = 0;
    while (begin <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', begin);
        if (end < 0)
            end = bytes.size();
        QStringDecoder lineDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = lineDecoder.decode(QByteArrayView(bytes).sliced(begin, end - begin));
        if (lineDecoder.hasError())
            return line;
        begin = end + 1;
        ++line;
    }
    return line;
}

QString decodeUtf8(const QByteArray &bytes)
{
    const QByteArrayView view = bytes.startsWith(kUtf8Bom) ? QByteArrayView(bytes).sliced(3)
                                                           : QByteArrayView(bytes);
    return QString::fromUtf8(view);
}

} // namespace cli
