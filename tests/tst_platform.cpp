// The platform layer the rules rely on: integer and code-page conversion, the
// event semantics of the controls, pasted line breaks and the error report.
#include "testsupport.h"

#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/editable_list.h"
#include "platform/messages.h"
#include "platform/window_scale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A small window with one control of each kind, prepared like the wizard's.
struct Controls {
    // `listFromStart`: the list is made as the window's lists are
    // (platform::EditableList), else as any editable combo box.
    explicit Controls(bool listFromStart = false)
        : combo(listFromStart ? new platform::EditableList : new QComboBox)
    {
        // The layout is installed on the window, and each addWidget below makes its control a
        // child of the window. Until then the controls have no parent.
        auto *layout = new QVBoxLayout(&window);
        combo->setEditable(true);
        combo->addItems({"Yes", "No", "Not sure"});
        // Filling an empty combo box makes its first item current, so the choice is taken back
        // here. The tests rely on starting with index -1 and no text.
        combo->setCurrentIndex(-1);
        // Set before prepareControls is called, and on this edit only: the plain edit must keep
        // taking letters, which other tests type or set.
        digits->setProperty("digitsOnly", true);
        for (QWidget *control : std::initializer_list<QWidget *>{combo, check, edit, digits, button})
            layout->addWidget(control);
        // It is handed only the window, so every control has to be in the window's tree by now.
        platform::prepareControls(&window);
        window.show();
        window.activateWindow();
        // Key presses and focusWidget() depend on an active window. A window that stays inactive
        // only gives a warning, and the test still runs and may then fail on its own checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("test window did not become active");
    }
    // Owns the controls below once the layout has taken them in and deletes them with itself, so
    // the raw pointers are good exactly as long as this struct.
    QWidget window;
    // Made in the constructor's initializer, as its type depends on listFromStart; the other
    // controls are the same in both cases.
    QComboBox *combo;
    QCheckBox *check = new QCheckBox("box");
    QLineEdit *edit = new QLineEdit;
    QLineEdit *digits = new QLineEdit;
    QPushButton *button = new QPushButton("button");
    // Filled by the handlers a test binds, in the order they run, so that a comparison checks both
    // the number and the order of events.
    QStringList events;
};
} // namespace

// Each slot with a matching _data slot runs once per row. Tests that need controls make their own
// window, so no choice, text or handler is carried from one row to the next. The user's side is
// played by the helpers pick, click, typeText and pasteText, while direct calls on a control stand
// for changes made by code.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void strToInt_data()
    {
        // Rows with valid set to false still have to fill the value column; their 0 is never read,
        // because the test takes the exception branch for them.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading zeros") << "099" << true << 99;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // 2147483648 does not fit in an int, so the smallest value is reached by a subtraction
        // that stays in range.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("blank") << " 1" << false << 0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0;
        QTest::newRow("one past largest") << "2147483648" << false << 0;
        QTest::newRow("one past smallest") << "-2147483649" << false << 0;
        // Too large for 64 bits as well, so that a conversion through a wider type cannot wrap
        // round to an accepted number.
        QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
        // U+0663 is a digit to Unicode, but only 0 to 9 count here.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        if (valid) {
            QTEST(StrToInt(text), "value");
            return;
        }
        // QFAIL is reached only when StrToInt returns, and a different exception type is not
        // caught, so the row passes only for an EConvertError.
        try {
            StrToInt(text);
            QFAIL("no error raised");
        } catch (const EConvertError &error) {
            // The text stands between doubled apostrophes, so "abc" gives ''abc'' in the message.
            // There is no closing period here; the error report adds it.
            QCOMPARE(error.message(), "''" + text + "'' is not a valid integer value");
        }
    }

    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii unchanged") << "Depot-Net 5%:x" << QByteArray("Depot-Net 5%:x");
        // A hex escape takes in every hex digit that follows it. Here the blank ends \xE9; a
        // letter from a to f in its place would become part of the escape.
        QTest::newRow("latin-1 range") << QString::fromUtf8("Café ß") << QByteArray("Caf\xE9 \xDF");
        // These four characters lie in the range 0x80 to 0x9F, which Latin-1 gives to control
        // characters, so a plain Latin-1 conversion would lose them.
        QTest::newRow("cp1252 extras") << QString::fromUtf8("€‰“”") << QByteArray("\x80\x89\x93\x94");
        QTest::newRow("not in the code page") << QString::fromUtf8("Ωк") << QByteArray("??");
        // The emoji is a surrogate pair, two QChars, yet must give one question mark: four QChars
        // in, three bytes out.
        QTest::newRow("one mark per character") << QString::fromUtf8("a🔌b") << QByteArray("a?b");
        // Code page 1252 assigns no character to 0x81, so it must not pass through as the byte
        // 0x81.
        QTest::newRow("unassigned control range") << QString(QChar(0x81)) << QByteArray("?");
    }
    void codePage()
    {
        QFETCH(QString, text);
        QTEST(toAnsi(text), "bytes");
    }

    void handlersRunOnlyForTheUser()
    {
        Controls c;
        platform::bindClick(c.combo, [&] { c.events << "combo click"; });
        platform::bindChange(c.combo, [&] { c.events << "combo change"; });
        platform::bindClick(c.check, [&] { c.events << "check click"; });
        platform::bindChange(c.edit, [&] { c.events << "edit change"; });

        // Everything down to setText is done by code and must log nothing. Qt's own
        // currentIndexChanged, toggled and textChanged signals do fire for such changes, so
        // handlers tied straight to them would fail here.
        c.combo->setCurrentIndex(1);
        c.combo->clear();
        c.combo->addItems({"Yes", "No", "Not sure"});
        c.combo->setCurrentIndex(-1);
        c.check->setChecked(true);
        c.edit->setText("by code");
        QCOMPARE(c.events, QStringList());

        pick(c.combo, "No");
        click(c.check);
        typeText(c.edit, "ab");
        // One pick gives a click and then a change, in that order; two typed letters give two
        // changes.
        QCOMPARE(c.events, QStringList({"combo click", "combo change", "check click", "edit change",
                                        "edit change"}));
        QCOMPARE(c.combo->currentIndex(), 1);
        // The box was checked by code above, so the user's single click cleared it.
        QVERIFY(!c.check->isChecked());
    }

    // The window's lists are made editable from the start, without the
    // completer Qt would build; every input a user has must still do to one
    // what it does to a combo box made editable afterwards.
    void listFromStartTakesInputAsAnyEditableList_data()
    {
        QTest::addColumn<QString>("input");
        // The names are also the instructions: the test compares them whole, looks at how they
        // start, or takes the first word as a key sequence. A new key row therefore has to begin
        // with the key, as "Alt+Down opens the list" does.
        for (const char *input : {"wheel towards the user", "wheel away", "Down", "Up", "PgDown", "End",
                                  "Alt+Down opens the list", "F4 opens the list", "double click on the text",
                                  "Ctrl+A, then a letter", "typed and completed", "Ctrl+Backspace", "Tab",
                                  "Shift+Tab", "Ctrl+Tab", "a click on the arrow"})
            QTest::newRow(input) << QString::fromLatin1(input);
    }
    void listFromStartTakesInputAsAnyEditableList()
    {
        QFETCH(QString, input);
        // Performs the input on one kind of list and returns all that can be observed afterwards.
        // The window belongs to the call, so the two runs never share a window or its focus.
        const auto outcome = [&](bool listFromStart) {
            Controls c(listFromStart);
            // The middle item leaves room to move both ways: up to "Yes" and down to "Not sure".
            c.combo->setCurrentIndex(1);  // "No", set before anything listens
            platform::bindClick(c.combo, [&] { c.events << "click"; });
            platform::bindChange(c.combo, [&] { c.events << "change"; });
            c.combo->setFocus();
            QLineEdit *text = c.combo->lineEdit();
            if (input.startsWith(u"wheel")) {
                // The wheel is turned at the list's centre in window coordinates; -1 is towards
                // the user, 1 away.
                turnWheel(&c.window, c.combo->mapTo(&c.window, c.combo->rect().center()),
                          input.endsWith(u"user") ? -1 : 1);
            } else if (input == u"double click on the text") {
                // Four pixels from the left edge, so that the click meets the start of the text
                // and not the empty space behind it.
                QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
            } else if (input == u"Ctrl+A, then a letter") {
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_Y);
            } else if (input == u"typed and completed") {
                typeText(c.combo, QStringLiteral("Not"));
            } else if (input == u"a click on the arrow") {
                // Six pixels in from the right edge is on the arrow; a click on the text would
                // only place the cursor.
                QTest::mouseClick(c.combo, Qt::LeftButton, {}, QPoint(c.combo->width() - 6, c.combo->height() / 2));
            } else {
                // The first word holds the whole key sequence, so "Alt+Down opens the list" gives
                // Alt+Down. It goes to the widget that has the focus, as a real key press would.
                const QKeySequence keys(input.section(u' ', 0, 0));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
            }
            const QWidget *popup = QApplication::activePopupWidget();
            // Taken while a popup is still open, since closing it could change the focus. The
            // class name of the focus widget shows where Tab and its variants led.
            const QStringList seen{QString::number(c.combo->currentIndex()), c.combo->currentText(),
                                   text->selectedText(), QString::number(text->cursorPosition()),
                                   popup ? QStringLiteral("list open") : QStringLiteral("list closed"),
                                   QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                               : QStringLiteral("no focus"),
                                   c.events.join(u',')};
            // An open popup would otherwise still be there when the window goes away and the
            // second run begins.
            if (popup)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return seen;
        };
        // No expected values are written down: the combo box made editable afterwards is the
        // reference, whatever the style makes of an input.
        QCOMPARE(outcome(true), outcome(false));
    }

    // The window's lists get their font and style before their popups are
    // made; whichever way a popup comes (opened, or made by the wheel before
    // it opens) and whenever the font changes, the popup and the list must
    // show what a combo box made editable afterwards shows.
    void listPopupShowsTheFontAndStyleTheListWasGiven_data()
    {
        QTest::addColumn<QString>("input");
        // The rows are told apart below by their whole name or its beginning, and "larger" in a
        // name also makes the test expect 16 points instead of 12.
        for (const char *input : {"F4", "a click on the arrow", "the wheel, then F4",
                                  "F4, Escape, a larger font, F4", "its size asked, a larger font, F4",
                                  "disabled and enabled again, then F4"})
            QTest::newRow(input) << QString::fromLatin1(input);
    }
    void listPopupShowsTheFontAndStyleTheListWasGiven()
    {
        QFETCH(QString, input);
        // What one run leaves to compare. The popup's image and font stay at their defaults if no
        // popup opened.
        struct Seen {
            QImage list;
            QImage popup;
            QFont popupFont;
            QFont listFont;
            QSize sizeHint;
        };
        const auto seen = [&](bool listFromStart) -> Seen {
            QWidget window;
            // Fixed sizes for the window and the list make the images of both runs comparable
            // pixel by pixel.
            window.resize(240, 60);
            QComboBox *list = listFromStart ? new platform::EditableList(&window) : new QComboBox(&window);
            list->setEditable(true);
            list->setGeometry(10, 10, 200, 30);
            list->setFont(QFont(QStringLiteral("Tahoma"), 12));  // as the forms set it
            list->addItems({"Yes", "No", "Not sure"});
            platform::prepareControls(&window);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("test window was not shown");
            list->setFocus();
            const auto f4 = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); };
            if (input == u"a click on the arrow") {
                QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
            } else if (input == u"the wheel, then F4") {
                turnWheel(&window, list->mapTo(&window, list->rect().center()), -1);
                f4();
            } else if (input.startsWith(u"disabled")) {
                list->setEnabled(false);
                list->setEnabled(true);
                // Disabling a widget takes its focus away and enabling does not give it back;
                // without this line F4 would not reach the list.
                list->setFocus();
                f4();
            } else if (input.startsWith(u"its size asked")) {
                list->sizeHint();  // kept by the list until its font or style changes
                list->setFont(QFont(QStringLiteral("Tahoma"), 16));
                f4();
            } else if (input.startsWith(u"F4, Escape")) {
                // The first opening makes the popup with the 12-point font, so the larger one has
                // to reach a popup that already exists.
                f4();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                list->setFont(QFont(QStringLiteral("Tahoma"), 16));
                f4();
            } else {
                f4();
            }
            QWidget *popup = QApplication::activePopupWidget();
            // The list is grabbed while its popup is open, in both runs alike, so a pressed look
            // of the arrow cannot make a difference.
            Seen s{list->grab().toImage(), popup ? popup->grab().toImage() : QImage(),
                   popup ? popup->findChild<QAbstractItemView *>()->font() : QFont(), list->font(),
                   list->sizeHint()};
            if (popup)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return s;
        };
        const Seen fromStart = seen(true);
        const Seen madeEditable = seen(false);
        // Two null images are equal, so without this check the comparison of the popups would pass
        // even if neither list had opened.
        QVERIFY2(!fromStart.popup.isNull(), "the list did not open");
        // Checked against the list's own font too, as both popups could agree on a wrong one.
        QCOMPARE(fromStart.popupFont, fromStart.listFont);
        // QFontInfo tells the size really used, not only the one asked for, so this proves that
        // the font set last took effect.
        QCOMPARE(QFontInfo(fromStart.listFont).pointSize(), input.contains(u"larger") ? 16 : 12);
        QCOMPARE(fromStart.sizeHint, madeEditable.sizeHint);
        QVERIFY(fromStart.list == madeEditable.list);
        QVERIFY(fromStart.popup == madeEditable.popup);
    }

    // The window hands Fusion the image of a group box's frame, decoded while
    // building; a group box must look as Fusion draws it from its own image.
    void groupBoxFrameIsFusionsOwn()
    {
        if (QApplication::style()->name() != u"fusion")
            QSKIP("the frame image is Fusion's");
        const auto picture = [](bool prepared) {
            // The pixmap cache is shared by the whole program. Anything the first picture left
            // there could be drawn again in the second and hide a difference.
            QPixmapCache::clear();
            QWidget window;
            window.resize(260, 120);
            auto *box = new QGroupBox(QStringLiteral("Max charging"), &window);
            box->setGeometry(10, 10, 240, 100);
            if (prepared)
                platform::prepareControls(&window);
            return box->grab().toImage();
        };
        const QImage fusionsOwn = picture(false);
        QVERIFY(picture(true) == fusionsOwn);
    }

    void typedComboTextSelectsTheItemItNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Both "No" and "Not sure" begin with N; the first in the list is taken.
        QTest::newRow("completed from a prefix") << "N" << 1 << "No";
        QTest::newRow("completion is case-blind") << "y" << 0 << "Yes";
        // After "N" the text is "No" with the "o" selected, so the typed "o" replaces it and the
        // choice stays.
        QTest::newRow("typing over the completion") << "No" << 1 << "No";
        // "No" is matched on the way, and the "t" moves the choice on to index 2.
        QTest::newRow("longer item") << "Not" << 2 << "Not sure";
        QTest::newRow("no item") << "Maybe" << -1 << "Maybe";
    }
    void typedComboTextSelectsTheItemItNames()
    {
        QFETCH(QString, typed);
        Controls c;
        int changes = 0;
        platform::bindChange(c.combo, [&] { ++changes; });
        typeText(c.combo, typed);
        QTEST(c.combo->currentIndex(), "index");
        QTEST(c.combo->currentText(), "text");
        // One change per key: the text filled in by completion adds none, so "Not" gives three.
        QCOMPARE(changes, typed.size());
    }

    void deletingTheCompletionLeavesNoChoice()
    {
        Controls c;
        typeText(c.combo, "Y");  // "Yes", with "es" selected
        QCOMPARE(c.combo->currentIndex(), 0);
        // Removes only the selected "es". The remaining "Y" must not be completed again at once,
        // or a user could never delete a completion; being no item's full text, it also leaves no
        // choice.
        QTest::keyClick(c.combo->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(c.combo->currentText(), "Y");
        QCOMPARE(c.combo->currentIndex(), -1);
        typeText(c.combo, "es");
        QCOMPARE(c.combo->currentIndex(), 0);
    }

    void enterAddsNoItem()
    {
        Controls c;
        typeText(c.combo, "Maybe");
        // By Qt's default an editable combo box adds the typed text as a new item on Return, which
        // would make four items here and select the last.
        QTest::keyClick(c.combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(c.combo->count(), 3);
        QCOMPARE(c.combo->currentIndex(), -1);
        QCOMPARE(c.combo->currentText(), "Maybe");
    }

    // A paste ends at its first line break or NUL.
    void pasteEndsAtALineBreakOrANul_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("LF") << "" << 0 << "abc\ndef" << "abc";
        QTest::newRow("CR LF") << "" << 0 << "abc\r\nRFID:0" << "abc";
        QTest::newRow("lone CR") << "" << 0 << "abc\rdef" << "abc";
        // Only the "X" before the first break goes in at the cursor, and the "b" behind the cursor
        // is kept: "a", "X", "b".
        QTest::newRow("into the middle") << "ab" << 1 << "X\r\nY\nZ" << "aXb";
        QTest::newRow("break first") << "ab" << 2 << "\nrest" << "ab";
        // QStringLiteral takes its length from the literal and so keeps the NUL; a conversion from
        // a plain char pointer would stop there and leave nothing to test. The character after \0
        // must not be an octal digit, or it would join the escape.
        QTest::newRow("NUL") << "" << 0 << QStringLiteral("ab\0cd") << "ab";
        QTest::newRow("NUL into the middle") << "ab" << 1 << QStringLiteral("X\0Y") << "aXb";
        QTest::newRow("NUL before a line break") << "" << 0 << QStringLiteral("a\0b\nc") << "a";
        QTest::newRow("NUL first") << "ab" << 2 << QStringLiteral("\0rest") << "ab";
    }
    void pasteEndsAtALineBreakOrANul()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        Controls c;
        c.edit->setText(before);
        // setText leaves the cursor at the end, so it is placed afterwards.
        c.edit->setCursorPosition(cursor);
        pasteText(c.edit, pasted);
        QTEST(c.edit->text(), "after");
    }

    void digitsOnlyRefusesTypedLettersNotPastedOnes()
    {
        Controls c;
        // The "x", the blank and the minus sign are refused one by one, while the digits around
        // them get in.
        typeText(c.digits, "1x2 -3");
        QCOMPARE(c.digits->text(), "123");
        // Pasted at the end and kept whole, letter included. Code that reads such a field must
        // still expect StrToInt to raise an error.
        pasteText(c.digits, "4a");
        QCOMPARE(c.digits->text(), "1234a");
    }

    void anExceptionInAHandlerIsReportedAndTheProgramGoesOn()
    {
        Controls c;
        MessageLog log;
        int runs = 0;
        // Counts on entry and logs only after the conversion. Three runs with one event thus show
        // that the two errors ended their handler early and that the button went on working.
        platform::bindClick(c.button, [&] {
            ++runs;
            StrToInt(c.edit->text());
            c.events << "after the conversion";
        });
        c.edit->setText("12x");
        click(c.button);
        c.edit->clear();
        click(c.button);
        c.edit->setText("12");
        click(c.button);

        QCOMPARE(runs, 3);
        QCOMPARE(c.events, QStringList{"after the conversion"});
        const QString title = QCoreApplication::applicationName();
        // One report for each failed click, in order, with the period that the exception's own
        // message lacks. The empty field is reported as well, with nothing between the
        // apostrophes.
        QCOMPARE(log.messages,
                 QList<platform::ShownMessage>({
                     {platform::MessageKind::Error, title, "''12x'' is not a valid integer value."},
                     {platform::MessageKind::Error, title, "'''' is not a valid integer value."},
                 }));
    }

    void errorReportAddsOnePeriod()
    {
        // A text that already ends in a period gets no second one, and an empty text stays empty
        // instead of becoming a lone period.
        MessageLog log;
        platform::ShowException("Already ends.");
        platform::ShowException(QString());
        QCOMPARE(log.takeTexts(), QStringList({"Already ends.", ""}));
    }

    // A question is a box of its own with the two buttons, Cancel the
    // default: only the button that goes ahead answers yes.
    void questionIsAskedInABox_data()
    {
        QTest::addColumn<QString>("answer");  // a button's caption to click, or a key to press
        QTest::addColumn<bool>("goesAhead");
        QTest::newRow("Save anyway") << "Save anyway" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("Escape") << "Escape" << false;
    }

    void questionIsAskedInABox()
    {
        QFETCH(QString, answer);
        QFETCH(bool, goesAhead);
        QString title;
        QString text;
        QStringList buttons;
        // askQuestion does not return until the box is answered, so the answer has to come from a
        // timer that runs inside the box's own event loop. No MessageLog is made in this test,
        // since with one the box would not be shown.
        QTimer answering;
        answering.setInterval(10);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box may not be up yet at this tick; the timer simply tries again 10 ms later.
            if (!box || !box->isVisible())
                return;
            // Stopped before answering, so that a later tick cannot collect the captions twice or
            // answer again.
            answering.stop();
            title = box->windowTitle();
            text = box->text();
            // Captions may carry an & that marks the shortcut letter; it is removed here and in
            // the search below.
            for (QAbstractButton *button : box->buttons())
                buttons << button->text().remove(u'&');
            // The order of the buttons depends on the platform's style, so they are compared
            // sorted.
            buttons.sort();
            if (answer == u"Enter" || answer == u"Escape") {
                // The key goes to the box itself, which leaves the choice of button to its default
                // and escape buttons.
                QTest::keyClick(box, answer == u"Enter" ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box->buttons()) {
                if (button->text().remove(u'&') == answer)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        answering.start();
        const bool answered = platform::askQuestion("The file has changed.", "Warning", "Save anyway");
        QCOMPARE(answered, goesAhead);
        QCOMPARE(title, QStringLiteral("Warning"));
        QCOMPARE(text, QStringLiteral("The file has changed."));
        QCOMPARE(buttons, (QStringList{"Cancel", "Save anyway"}));
    }

    // Watched by an observer, a question is answered by the answerer, or
    // Cancel without one: no box waits for a person.
    void observedQuestionIsNeverShown()
    {
        MessageLog log;
        QVERIFY(!platform::askQuestion("Go on?", "Warning", "Go on"));
        // Used up from the front, one for each question: the first call below gets true, the
        // second false.
        log.answers = {true, false};
        QVERIFY(platform::askQuestion("Go on?", "Warning", "Go on"));
        QVERIFY(!platform::askQuestion("Go on?", "Warning", "Go on"));
        QCOMPARE(log.messages, QList<platform::ShownMessage>(3, {platform::MessageKind::Question, "Warning", "Go on?"}));
        // With the answerer taken away, the log still observes, and the question must come back as
        // Cancel without a box. The previous answerer is put back afterwards.
        const platform::QuestionAnswerer previous = platform::setQuestionAnswerer({});
        QVERIFY(!platform::askQuestion("Go on?", "Warning", "Go on"));
        platform::setQuestionAnswerer(previous);
    }

    // The window of 509 x 557 with its frame (8 x 40 at the desktop's scale)
    // on screens whose available area is given in device pixels.
    void windowScaleFitsTheScreen_data()
    {
        QTest::addColumn<double>("desktop");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("scale");
        QTest::newRow("100 % on 1920x1080") << 1.0 << QSize(1920, 1080) << 1.0;
        QTest::newRow("200 % on 3840x2160") << 2.0 << QSize(3840, 2160) << 2.0;
        // With its frame the window takes 517 x 597 at 100 %. At 200 % that is 1194 high, more
        // than 1080; at 175 % it is 1044.75 and fits.
        QTest::newRow("200 % on 1920x1080: 175 %") << 2.0 << QSize(1920, 1080) << 1.75;
        QTest::newRow("200 % on 1920x1080 less a 64-pixel panel: 150 %") << 2.0 << QSize(1920, 1016) << 1.5;
        // 597 x 1.5 = 895.5 is too high for 768, while 597 x 1.25 = 746.25 fits.
        QTest::newRow("150 % on 1366x768: 125 %") << 1.5 << QSize(1366, 768) << 1.25;
        QTest::newRow("125 % on 1366x768 fits") << 1.25 << QSize(1366, 768) << 1.25;
        // The whole window at 175 %: 557 x 1.75 + 40 x 1.75 = 1044.75 high.
        QTest::newRow("175 % just fits") << 1.75 << QSize(1920, 1045) << 1.75;
        QTest::newRow("175 % one pixel short: 150 %") << 1.75 << QSize(1920, 1044) << 1.5;
        // A desktop scale between the steps keeps to the steps below it.
        QTest::newRow("190 % on 1920x1080: 175 %") << 1.9 << QSize(1920, 1080) << 1.75;
        // The height of 1194 would fit, but the width of 517 x 2 = 1034 does not; 517 x 1.75 =
        // 904.75 does.
        QTest::newRow("width decides: 200 % on 1000x2000") << 2.0 << QSize(1000, 2000) << 1.75;
        // Even at 100 % the height of 597 exceeds 480, but the scale goes no lower.
        QTest::newRow("never below 100 %: 200 % on 640x480") << 2.0 << QSize(640, 480) << 1.0;
        QTest::newRow("100 % on 640x480 stays") << 1.0 << QSize(640, 480) << 1.0;
        // The lower limit of 100 % must not enlarge a desktop that is itself set below it.
        QTest::newRow("a desktop below 100 % stays") << 0.75 << QSize(640, 480) << 0.75;
    }

    void windowScaleFitsTheScreen()
    {
        QFETCH(double, desktop);
        QFETCH(QSize, available);
        QFETCH(double, scale);
        // Only the size without the frame is passed; the 8 x 40 for the frame is fittingScale's
        // own allowance, on which the rows at 1045 and 1044 pixels depend.
        QCOMPARE(platform::fittingScale(desktop, QSize(509, 557), available), scale);
    }
};

// Makes the QApplication that widgets need before any test runs. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
