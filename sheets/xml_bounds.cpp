/*
 * Stands between a byte source and the XML reader and refuses XML that would make the reader hold
 * too much. Each byte read passes through a small state machine that tells text, tags, attribute
 * values, comments, CDATA, instructions and references apart, and counts the size, number or depth
 * of each against its bound. The bytes themselves are passed on unchanged. The first breach
 * records a reason, and from then on reads fail.
 */
#include "sheets/xml_bounds.h"

#include <QRegularExpression>

namespace cli {

namespace {

QString longerThan(const char *what, qint64 bytes, const char *than)
{
    return QStringLiteral("%1 longer than %2 KiB, far more than %3; refused")
        .arg(QLatin1String(what)).arg(bytes / 1024).arg(QLatin1String(than));
}

// The bytes of UTF-8 a character reference's number ("#233", "#xE9")
// stands for; one for a number no character has, which the XML reader
// refuses anyway.
qint64 utf8BytesOf(QByteArrayView reference)
{
    const bool hex = reference.startsWith("#x");
    qint64 code = 0;
    for (const char c : reference.sliced(hex ? 2 : 1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // A character that is no digit in the number's base ends the count with the fallback of
        // one byte.
        if (digit < 0)
            return 1;
        // Held at 0x110000, one past the last character, so that a long row of digits cannot
        // overflow. For #xE9 the code runs 14, then 233, which is two bytes in UTF-8.
        code = std::min<qint64>(code * (hex ? 16 : 10) + digit, 0x110000);
    }
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : code < 0x110000 ? 4 : 1;
}

// Long enough for any of XML's five entities and any character reference
// written sensibly.
constexpr qsizetype kMostReferenceBytes = 32;

QString otherEntity()
{
    return QStringLiteral("a reference to an entity other than XML's own five (&lt; &gt; &amp; &quot; &apos;), "
                          "which no workbook has; refused");
}

} // namespace

XmlBoundsDevice::XmlBoundsDevice(QIODevice &inner) : inner_(inner)
{
    // Opens this device only; the inner one must already be open for reading and must outlive it.
    open(ReadOnly);
}

QString XmlBoundsDevice::refusal() const
{
    // No byte is taken after a refusal, so line_ still names the line where it happened.
    return refusal_.isEmpty() ? QString() : QStringLiteral("line %1: %2").arg(line_).arg(refusal_);
}

qint64 XmlBoundsDevice::readData(char *data, qint64 most)
{
    if (!refusal_.isEmpty())
        return -1;
    const qint64 got = inner_.read(data, most);
    // An end or error of the inner device (0 or -1) skips the loop and is returned as it is. If
    // one byte is refused the whole read fails, so the accepted bytes before it are not reported
    // either.
    for (qint64 i = 0; i < got; ++i) {
        if (!take(data[i]))
            return -1;
    }
    return got;
}

bool XmlBoundsDevice::refuse(QString why)
{
    // The false result lets callers write a bound and its refusal as one expression.
    refusal_ = std::move(why);
    return false;
}

// Character data between two tags, a CDATA section's included: what the XML
// reader hands on as one text.
bool XmlBoundsDevice::textGrows(qint64 bytes)
{
    // Only a tag sets this back to 0, so text split up by comments or CDATA sections still counts
    // as one.
    text_ += bytes;
    return text_ <= kMostXmlTextBytes || refuse(longerThan("a text", kMostXmlTextBytes, "any cell"));
}

bool XmlBoundsDevice::referenceEnds()
{
    // Counts what the reference turns into and not its spelling: each of the five entities is one
    // byte, and #8364 is three.
    qint64 bytes = 1;
    if (pending_.startsWith('#'))
        bytes = utf8BytesOf(pending_);
    else if (pending_ != "lt" && pending_ != "gt" && pending_ != "amp" && pending_ != "quot" && pending_ != "apos")
        return refuse(otherEntity());
    state_ = afterReference_;
    if (state_ == State::Text)
        return textGrows(bytes);
    value_ += bytes;
    return value_ <= kMostXmlTextBytes || refuse(longerThan("an attribute", kMostXmlTextBytes, "any cell"));
}

// The XML declaration names the encoding of what follows; the bounds are
// kept on UTF-8's bytes, the encoding of every spreadsheet program.
bool XmlBoundsDevice::declarationEnds()
{
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch named = encoding.match(QString::fromLatin1(pending_));
    // A declaration that names no encoding passes, as UTF-8 is then XML's default.
    if (!named.hasMatch() || named.captured(1).compare(u"UTF-8", Qt::CaseInsensitive) == 0
        || named.captured(1).compare(u"UTF8", Qt::CaseInsensitive) == 0) {
        return true;
    }
    return refuse(QStringLiteral("in an encoding other than UTF-8, which spreadsheet programs write; refused"));
}

bool XmlBoundsDevice::takeText(char c)
{
    if (c == '<') {
        state_ = State::Open;
        return true;
    }
    if (c == '&') {
        afterReference_ = State::Text;
        pending_.clear();
        state_ = State::Reference;
        return true;
    }
    return textGrows(1);
}

bool XmlBoundsDevice::takeOpen(char c)
{
    markup_ = 1;
    // Forgets the characters of earlier markup, so that they cannot help to end this one.
    last_ = beforeLast_ = 0;
    pending_.clear();
    if (c == '!') {
        state_ = State::Bang;
    } else if (c == '?') {
        declaration_ = true;
        state_ = State::Instruction;
    } else {
        text_ = 0;  // a tag ends the text before it
        attributes_ = 0;
        state_ = c == '/' ? State::EndTag : State::Tag;
        last_ = c;
    }
    return true;
}

bool XmlBoundsDevice::takeBang(char c)
{
    // Goes on while the bytes are still the start of a comment or a CDATA section; the first that
    // fits neither, such as the D of DOCTYPE, is refused at once.
    pending_ += c;
    constexpr QByteArrayView comment("--"), cdata("[CDATA[");
    if (pending_ == comment || pending_ == cdata) {
        state_ = pending_ == comment ? State::Comment : State::CData;
        markup_ = 0;
        return true;
    }
    if (comment.startsWith(pending_) || cdata.startsWith(pending_))
        return true;
    return refuse(QStringLiteral("a document type declaration (<!DOCTYPE>), which no workbook has; refused"));
}

bool XmlBoundsDevice::takeComment(char c)
{
    // The dashes that open a comment are not put in last_, so a > straight after them does not
    // close it.
    if (c == '>' && last_ == '-' && beforeLast_ == '-') {
        state_ = State::Text;
        return true;
    }
    beforeLast_ = std::exchange(last_, c);
    return ++markup_ <= kMostXmlTextBytes || refuse(longerThan("a comment", kMostXmlTextBytes, "any workbook's"));
}

bool XmlBoundsDevice::takeCData(char c)
{
    if (c == '>' && last_ == ']' && beforeLast_ == ']') {
        state_ = State::Text;
        return true;
    }
    beforeLast_ = std::exchange(last_, c);
    return textGrows(1);
}

bool XmlBoundsDevice::takeInstruction(char c)
{
    if (c == '>' && last_ == '?') {
        state_ = State::Text;
        // The text gathered in pending_ is looked at only for an XML declaration.
        return !declaration_ || declarationEnds();
    }
    last_ = c;
    if (declaration_) {
        // Four bytes settle it: "xml" and a blank is the declaration, while "xml-" of
        // xml-stylesheet is not, and pending_ then stops growing.
        pending_ += c;
        // The declaration's target is "xml"; another instruction is let through unread.
        if (pending_.size() == 4 && !(pending_.startsWith("xml") && QByteArrayView(" \t\r\n").contains(c)))
            declaration_ = false;
    }
    return ++markup_ <= kMostXmlTextBytes
        || refuse(longerThan("a processing instruction", kMostXmlTextBytes, "any workbook's"));
}

bool XmlBoundsDevice::takeTag(char c)
{
    if (c == '"' || c == '\'') {
        quote_ = c;
        value_ = 0;
        state_ = State::Value;
    } else if (c == '=') {
        // Attributes are counted by their equals signs; one inside quotes goes to takeValue and
        // does not count.
        if (++attributes_ > kMostXmlAttributes)
            return refuse(QStringLiteral("more than %1 attributes on one element, far more than any "
                                         "workbook's; refused").arg(kMostXmlAttributes));
    } else if (c == '>') {
        state_ = State::Text;
        // A slash just before the > marks an element that is closed at once and adds no depth. A
        // slash inside a value cannot be mistaken for it, as last_ holds the quote by then.
        if (last_ != '/' && ++depth_ > kMostXmlDepth)
            return refuse(QStringLiteral("elements nested more than %1 deep, far more than any workbook's; "
                                         "refused").arg(kMostXmlDepth));
    }
    last_ = c;
    return true;
}

bool XmlBoundsDevice::takeValue(char c)
{
    // Only the kind of quote that opened the value ends it; the other kind is part of the value.
    if (c == quote_) {
        state_ = State::Tag;
        last_ = c;
        return true;
    }
    if (c == '&') {
        afterReference_ = State::Value;
        pending_.clear();
        state_ = State::Reference;
        return true;
    }
    return ++value_ <= kMostXmlTextBytes || refuse(longerThan("an attribute", kMostXmlTextBytes, "any cell"));
}

bool XmlBoundsDevice::takeEndTag(char c)
{
    if (c == '>') {
        state_ = State::Text;
        // Held at 0, so surplus end tags cannot earn extra depth for later elements.
        depth_ = std::max(0, depth_ - 1);
    }
    return true;
}

bool XmlBoundsDevice::takeReference(char c)
{
    if (c == ';')
        return referenceEnds();
    pending_ += c;
    // Keeps pending_ small when an ampersand is never followed by a semicolon: the 33rd byte is
    // refused.
    return pending_.size() <= kMostReferenceBytes || refuse(otherEntity());
}

bool XmlBoundsDevice::take(char c)
{
    if (c == '\n')
        ++line_;
    // No byte of UTF-8 is 0xFE or 0xFF, and XML holds no NUL: text in
    // UTF-16 or UTF-32, whose markup these bounds would not see.
    if (c == '\0' || c == '\xFE' || c == '\xFF')
        return refuse(QStringLiteral("not UTF-8, which spreadsheet programs write; refused"));
    // A tag's bound takes in its values and the references in them, so many attributes that are
    // each short enough still add up. A reference in text is left to the text's own bound.
    const bool inTag = state_ == State::Tag || state_ == State::Value || state_ == State::EndTag
        || (state_ == State::Reference && afterReference_ == State::Value);
    if (inTag && ++markup_ > kMostXmlTagBytes)
        return refuse(longerThan("a tag", kMostXmlTagBytes, "any workbook's"));
    switch (state_) {
    case State::Text:
        return takeText(c);
    case State::Open:
        return takeOpen(c);
    case State::Bang:
        return takeBang(c);
    case State::Comment:
        return takeComment(c);
    case State::CData:
        return takeCData(c);
    case State::Instruction:
        return takeInstruction(c);
    case State::Tag:
        return takeTag(c);
    case State::Value:
        return takeValue(c);
    case State::EndTag:
        return takeEndTag(c);
    case State::Reference:
        return takeReference(c);
    }
    return true;
}

} // namespace cli
