/*
 * Sends messages and questions to installed callbacks, or to modal Qt boxes when there are none.
 * Two process-wide slots, empty at the start, hold the callbacks. Plain messages and error reports
 * share one path, on which an observer replaces the box. A question is shown to the observer
 * first, then answered by the answerer, and opens a box only when neither is installed.
 */
#include "platform/messages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace platform {
namespace {
MessageObserver &observer()
{
    // Made at the first call, so that a callback can be installed even from another file's static
    // initializer.
    static MessageObserver installed;
    return installed;
}

QuestionAnswerer &answerer()
{
    static QuestionAnswerer installed;
    return installed;
}

void show(const ShownMessage &message)
{
    if (observer()) {
        observer()(message);
        return;
    }
    const auto icon = message.kind == MessageKind::Error ? QMessageBox::Critical
                                                         : QMessageBox::NoIcon;
    QMessageBox box(icon, message.title, message.text, QMessageBox::Ok);
    box.exec();
}
} // namespace

MessageObserver setMessageObserver(MessageObserver next)
{
    return std::exchange(observer(), std::move(next));
}

QuestionAnswerer setQuestionAnswerer(QuestionAnswerer next)
{
    return std::exchange(answerer(), std::move(next));
}

void messageBox(const QString &text, const QString &title)
{
    show({MessageKind::Plain, title, text});
}

bool askQuestion(const QString &text, const QString &title, const QString &goAhead)
{
    const ShownMessage question{MessageKind::Question, title, text};
    if (observer())
        observer()(question);
    if (answerer())
        return answerer()(question);
    if (observer())
        return false;
    QMessageBox box(QMessageBox::NoIcon, title, text);
    QPushButton *const ahead = box.addButton(goAhead, QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    // Escape or closing the box leaves another button or none as the clicked one, which counts as
    // a refusal.
    return box.clickedButton() == ahead;
}

void ShowException(const QString &message)
{
    QString text = message;
    // An empty text stays empty and does not become a lone period.
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    show({MessageKind::Error, QCoreApplication::applicationName(), text});
}

void reportCurrentException()
{
    try {
        // Rethrowing lets the handlers below sort the exception by type; with none in flight it
        // would end the program.
        throw;
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
}

} // namespace platform
