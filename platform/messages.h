// Message boxes and the application's error report.
//
// Every message of the program goes through messageBox(), askQuestion() or
// ShowException(), so that a test (or an unattended run) can watch them
// through an observer, and answer the questions, instead of a person.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace platform {

enum class MessageKind {
    Plain,  // text, title, OK only, no icon, no owner window
    Error,  // the application's error report: error icon, titled with the application's name
    Question,  // text, title, a button that goes ahead and Cancel, no icon, no owner window
};

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    bool operator==(const ShownMessage &) const = default;
};

using MessageObserver = std::function<void(const ShownMessage &)>;

// While an observer is installed it receives every message in place of a
// modal box. Returns the observer that was installed before.
MessageObserver setMessageObserver(MessageObserver observer);

// A modal box with no owner window, an OK button only and no icon.
void messageBox(const QString &text, const QString &title);

// A modal question with no owner window and no icon: a button captioned
// `goAhead` and Cancel, which Enter and Escape press. True for `goAhead`.
bool askQuestion(const QString &text, const QString &title, const QString &goAhead);

// While an answerer is installed it answers every question in place of a
// person, once the observer, if any, has seen it; while an observer is
// installed without one, every question is answered Cancel, so that nothing
// waits for a person. Returns the answerer that was installed before.
using QuestionAnswerer = std::function<bool(const ShownMessage &)>;
QuestionAnswerer setQuestionAnswerer(QuestionAnswerer answerer);

// The application's error report: the message, with a period added when it
// does not end with one, in an error box titled with the application's name.
void ShowException(const QString &message);

// Reports the exception in flight; call only from a catch block.
void reportCurrentException();

// Runs one event method. An exception that leaves it abandons the method, is
// reported by the error report and never unwinds into the toolkit.
template <typename Handler>
void runEvent(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace platform
