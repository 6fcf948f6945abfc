// The shape of a workbook's XML, bounded before the XML reader holds any of
// it: a device between the unpacked part and QXmlStreamReader that follows
// the markup byte by byte and refuses, where it passes a bound, a text, an
// attribute, a tag, a comment or a processing instruction longer than a
// cell may be, elements nested or attributes piled up past any spreadsheet's,
// and a document type declaration or an entity other than XML's own five,
// so that no entity is ever expanded. The reader then never holds a token
// larger than a cell, whatever the part claims.
#pragma once

#include "sheets/csv.h"

#include <QIODevice>
#include <QString>

namespace cli {

// A workbook's elements nest a dozen deep and carry a few attributes each
// (a part's root its namespaces, a few dozen).
inline constexpr int kMostXmlDepth = 256;
inline constexpr int kMostXmlAttributes = 1024;
// A text, an attribute's value, a comment or a processing instruction holds
// at most a cell's bytes, its character references counted as the
// characters they stand for; a tag, with all its attributes, at most two.
inline constexpr qint64 kMostXmlTextBytes = kMostCsvCellBytes;
inline constexpr qint64 kMostXmlTagBytes = 2 * kMostCsvCellBytes;

class XmlBoundsDevice : public QIODevice {
public:
    // Reads `inner`, which stays open and owned by the caller.
    explicit XmlBoundsDevice(QIODevice &inner);

    // Why the XML was refused, with the line it was refused at; empty while
    // it keeps within its bounds.
    QString refusal() const;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 most) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State {
        Text, Open, Bang, Comment, CData, Instruction, Tag, Value, EndTag, Reference,
    };
    bool take(char c);
    bool takeText(char c);
    bool takeOpen(char c);
    bool takeBang(char c);
    bool takeComment(char c);
    bool takeCData(char c);
    bool takeInstruction(char c);
    bool takeTag(char c);
    bool takeValue(char c);
    bool takeEndTag(char c);
    bool takeReference(char c);
    bool refuse(QString why);
    bool textGrows(qint64 bytes);
    bool referenceEnds();
    bool declarationEnds();

    QIODevice &inner_;
    QString refusal_;
    State state_ = State::Text;
    State afterReference_ = State::Text;
    qint64 line_ = 1;
    qint64 text_ = 0;        // bytes of character data since the last tag
    qint64 markup_ = 0;      // bytes of the current comment, instruction or tag
    qint64 value_ = 0;       // bytes of the current attribute's value
    int attributes_ = 0;
    int depth_ = 0;
    char quote_ = 0;
    char last_ = 0, beforeLast_ = 0;  // the two bytes before the current one, in a comment, CDATA or tag
    QByteArray pending_;     // "<!" markup's first bytes, a reference's name, the XML declaration
    bool declaration_ = false;
};

} // namespace cli
