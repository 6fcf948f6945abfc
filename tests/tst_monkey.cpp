// Random-input robustness: a seeded run of random user actions on the real
// widgets of a shown window, in a scratch working directory: what a keyboard
// and a mouse can send (every kind of key with and without Ctrl, Shift and
// Alt to the control that has the focus; clicks, double clicks and wheel
// turns at random points of the window, the tab row included), besides
// picks, typing, pastes and presses of the buttons. After every action it
// checks what must always hold:
// - exactly one page tab is visible, it is the page on display, and it is the
//   page of CurrentStep (1 to 4);
// - Next reads "Done" exactly on the Finish step, Back is hidden exactly on
//   the System step;
// - the window builds its pages as the program does, each when first shown:
//   a built page's fields have all their controls, a page not built has
//   none and its fields hold their start values;
// - no exception escapes, and the error report only ever shows a failed
//   integer conversion;
// - no edit or list holds a character its field refuses: a line break, a
//   NUL, or a non-digit in a digits-only field that did not come from a
//   paste; a menu key (Alt with a character) changes no text, choice or
//   step, and Ctrl with a character (keypad keys included; Ctrl+Alt is
//   AltGr) types nothing into an edit or a list;
// - the window closes only by Done on the Finish step with the file saved;
// - every saved file was saved from the Finish page, has the shape the
//   chargers parse, holds the bytes composed from the window's choices at
//   that moment, and passes the file check of the command line
//   (oskel-wizard --check).
// - every saved file comes back: opened in a new window and saved again it
//   is the same file, and its answers (--to-answers) give it back through
//   --answers; at the end all saved files, as a depot, go through --to-fleet
//   and --fleet and come back as the same tree.
//
//   WIZARD_MONKEY_SEED     the seed (default: a fixed one, so a run repeats)
//   WIZARD_MONKEY_ACTIONS  the number of actions (default: a few seconds' worth)
// A failure names the seed, the action and the actions before it.
#include "testsupport.h"

#include "app/open_configuration.h"
#include "cliprocess.h"
#include "config_invariants.h"
#include "round_trip.h"
#include "core/navigation.h"
#include "core/config_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

constexpr quint32 kDefaultSeed = 20261215;
constexpr int kDefaultActions = 2500;

// What a user may type: digits most often (the address and port edits take
// nothing else), letters, blanks, characters the file format must carry
// unchanged, and text beyond ASCII and beyond Windows-1252.
const QStringList kTypable = {
    "0", "1", "2", "5", "9", "0", "1", "2", "5", "9", "a", "Z", "q", " ", "%", ":", ".", "-",
    "é", "€", "ß", "漢", "😀"};

// Pasted texts: several lines, line ends of every kind, digits and not,
// control characters the edits keep, and NULs, where a paste ends.
const QStringList kPastes = {
    "192\n168", "12\r\n34", "abc\rdef", "\n", "255", "WPA2", "Static IP", "x\ny\nz", "1%2:3",
    "Norvo\r\nCharging", "a\tb", "\x1b[31mred\x07", "\x7f\x01", "\u20ac\u00ff\u0081",
    QStringLiteral("ab\0cd"), QStringLiteral("\0" "80")};

QString describe(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

class Monkey {
public:
    explicit Monkey(quint32 seed) : random_(seed) {}

    // One random action among those the window offers now; returns what it
    // did, in words. The weights keep runs going past the System page: a
    // pick or typing there more often completes a page than it spoils one.
    QString act(Wizard &wizard)
    {
        TForm1 &form = *wizard.form;
        const QList<QWidget *> usable = usableControls(form);
        const auto has = [&](auto *kind) {
            using T = std::remove_pointer_t<decltype(kind)>;
            return std::any_of(usable.cbegin(), usable.cend(),
                               [](QWidget *control) { return qobject_cast<T *>(control); });
        };
        const bool boxes = has(static_cast<QCheckBox *>(nullptr));
        const bool lists = has(static_cast<QComboBox *>(nullptr));
        const bool fields = !fieldsOf(usable).isEmpty();
        const bool save = form.Save_btn && form.Save_btn->isVisible();  // built with the Finish page
        const bool back = form.Back_btn->isVisible();

        enum Action { Toggle, Pick, TypeField, TypeList, Erase, Paste, Next, Back, Save, Key, Click, Wheel };
        const std::pair<Action, int> weighted[] = {
            {Toggle, boxes ? 3 : 0}, {Pick, lists ? 6 : 0},   {TypeField, fields ? 6 : 0},
            {TypeList, lists ? 1 : 0}, {Erase, fields ? 2 : 0}, {Paste, fields ? 1 : 0},
            {Next, 3},               {Back, back ? 1 : 0},    {Save, save ? 2 : 0},
            {Key, 6},                {Click, 3},              {Wheel, 2}};
        int total = 0;
        for (const auto &[action, weight] : weighted)
            total += weight;
        int draw = among(total);
        Action chosen = Next;
        for (const auto &[action, weight] : weighted) {
            if (draw < weight) {
                chosen = action;
                break;
            }
            draw -= weight;
        }
        // Keys go to an open drop-down list; anything else is done with the
        // mouse, whose first click outside the list closes it.
        if (chosen != Key)
            closeOpenList();
        switch (chosen) {
        case Toggle:
            return toggleSome(usable);
        case Pick:
            return pickSome(usable);
        case TypeField:
            return typeIntoField(usable);
        case TypeList:
            return typeIntoList(usable);
        case Erase:
            return eraseSome(usable);
        case Paste:
            return pasteSome(usable);
        case Next:
            return pressButton(form.Next_btn);
        case Back:
            return pressButton(form.Back_btn);
        case Save:
            return pressButton(form.Save_btn);
        case Key:
            return pressSomeKey(form);
        case Click:
            return clickSomewhere(form);
        case Wheel:
            return turnWheelSomewhere(form);
        }
        return {};
    }

    // The fields that something was pasted into, by the paste action or by
    // a key (Ctrl+V, and undo and redo, which may bring a paste back): only
    // these may hold what typing cannot bring in.
    QSet<const QLineEdit *> pastedInto;

private:
    static void closeOpenList()
    {
        if (QWidget *list = QApplication::activePopupWidget())
            QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(-5, -5));
    }

    int among(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    template <typename T>
    T *oneOf(const QList<QWidget *> &controls)
    {
        QList<T *> kind;
        for (QWidget *control : controls) {
            if (auto *typed = qobject_cast<T *>(control))
                kind << typed;
        }
        return kind.isEmpty() ? nullptr : kind[among(int(kind.size()))];
    }

    // Controls a user can reach now: shown, enabled, on the page on display
    // or below the pages (Back, Next).
    static QList<QWidget *> usableControls(TForm1 &form)
    {
        QList<QWidget *> controls;
        const auto consider = [&](QWidget *control) {
            if (control->isVisible() && control->isEnabled())
                controls << control;
        };
        for (QWidget *control : form.PageControl->currentWidget()->findChildren<QWidget *>())
            consider(control);
        consider(form.Back_btn);
        consider(form.Next_btn);
        return controls;
    }

    // The single-line edits, without the text fields of the lists.
    static QList<QWidget *> fieldsOf(const QList<QWidget *> &usable)
    {
        QList<QWidget *> fields;
        for (QWidget *control : usable) {
            if (qobject_cast<QLineEdit *>(control)
                && !qobject_cast<QComboBox *>(control->parentWidget()))
                fields << control;
        }
        return fields;
    }

    QString toggleSome(const QList<QWidget *> &usable)
    {
        QCheckBox *box = oneOf<QCheckBox>(usable);
        click(box);
        return QStringLiteral("toggle %1").arg(describe(box));
    }

    QString pickSome(const QList<QWidget *> &usable)
    {
        QComboBox *combo = oneOf<QComboBox>(usable);
        if (among(4) == 0) {  // from the drop-down list
            const int index = among(combo->count());
            pick(combo, index);
            return QStringLiteral("pick %1 from the list of %2").arg(index).arg(describe(combo));
        }
        // With the keyboard: Down, Up, Home or End on the closed list.
        static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home,
                                       Qt::Key_End};
        const Qt::Key key = keys[among(int(std::size(keys)))];
        combo->setFocus();
        QTest::keyClick(combo, key);
        return QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), describe(combo));
    }

    QString randomText(int maxLength)
    {
        QString text;
        for (int n = 1 + among(maxLength); n > 0; --n)
            text += kTypable[among(int(kTypable.size()))];
        return text;
    }

    // Types key by key, each key to the control that has the focus, as a
    // keyboard does (a guard may move the focus on between two keys).
    void typeKeys(const QString &text)
    {
        for (const uint codePoint : text.toUcs4()) {
            const QString typed = QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1);
            Qt::Key key = Qt::Key_unknown;
            if (codePoint >= '0' && codePoint <= '9')
                key = Qt::Key(Qt::Key_0 + (codePoint - '0'));
            else if (codePoint >= 'a' && codePoint <= 'z')
                key = Qt::Key(Qt::Key_A + (codePoint - 'a'));
            else if (codePoint >= 'A' && codePoint <= 'Z')
                key = Qt::Key(Qt::Key_A + (codePoint - 'A'));
            else if (codePoint == ' ')
                key = Qt::Key_Space;
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                return;
            auto *edit = qobject_cast<QLineEdit *>(focused);
            const bool digitsOnly = edit && edit->property("digitsOnly").toBool();
            const QString before = edit ? edit->text() : QString();
            QTest::sendKeyEvent(QTest::Click, focused, key, typed, Qt::NoModifier);
            if (digitsOnly && !(codePoint >= '0' && codePoint <= '9') && edit->text() != before)
                fault = QStringLiteral("typing \"%1\" changed the digits-only %2 from \"%3\" to \"%4\"")
                            .arg(typed, describe(edit), before, edit->text());
        }
    }

    // A click into a control's text, at a random place: the caret goes there.
    void clickInto(QWidget *control, int textWidth)
    {
        const QPoint at(2 + among(std::max(1, textWidth - 4)), control->height() / 2);
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    QString typeIntoList(const QList<QWidget *> &usable)
    {
        const QString text = randomText(6);
        QComboBox *combo = oneOf<QComboBox>(usable);
        clickInto(combo, combo->lineEdit()->width());
        typeKeys(text);
        return QStringLiteral("type \"%1\" into %2").arg(text, describe(combo));
    }

    QString typeIntoField(const QList<QWidget *> &usable)
    {
        const QString text = randomText(6);
        auto *edit = oneOf<QLineEdit>(fieldsOf(usable));
        clickInto(edit, edit->width());
        typeKeys(text);
        return QStringLiteral("type \"%1\" into %2").arg(text, describe(edit));
    }

    // A key of any kind, sent to the control that has the focus (to an open
    // drop-down list, to the window when no control has the focus), as a
    // keyboard sends it.
    QString pressSomeKey(TForm1 &form)
    {
        struct Pressable {
            Qt::Key key;
            const char *text;
        };
        static const Pressable keys[] = {
            {Qt::Key_Tab, ""}, {Qt::Key_Backtab, ""}, {Qt::Key_PageUp, ""}, {Qt::Key_PageDown, ""},
            {Qt::Key_Left, ""}, {Qt::Key_Right, ""}, {Qt::Key_Up, ""}, {Qt::Key_Down, ""},
            {Qt::Key_Home, ""}, {Qt::Key_End, ""}, {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"},
            {Qt::Key_Escape, "\x1b"}, {Qt::Key_Space, " "}, {Qt::Key_Backspace, "\b"},
            {Qt::Key_Delete, "\x7f"}, {Qt::Key_Insert, ""}, {Qt::Key_Period, "."}, {Qt::Key_Comma, ","},
            {Qt::Key_Minus, "-"}, {Qt::Key_Plus, "+"}, {Qt::Key_F1, ""}, {Qt::Key_F2, ""},
            {Qt::Key_F4, ""}, {Qt::Key_F5, ""}, {Qt::Key_F10, ""}, {Qt::Key_F12, ""},
            {Qt::Key_A, "a"}, {Qt::Key_C, "c"}, {Qt::Key_N, "n"}, {Qt::Key_S, "s"}, {Qt::Key_V, "v"},
            {Qt::Key_X, "x"}, {Qt::Key_Y, "y"}, {Qt::Key_Z, "z"}, {Qt::Key_0, "0"}, {Qt::Key_1, "1"},
            {Qt::Key_5, "5"}, {Qt::Key_9, "9"}};
        const Pressable &chosen = keys[among(int(std::size(keys)))];
        // Keypad keys (digits, "." and the arrows) come with the keypad modifier.
        const bool keypad = among(6) == 0
                         && (std::string_view(chosen.text).find_first_of("0123456789.") == 0
                             || (chosen.key >= Qt::Key_Left && chosen.key <= Qt::Key_Down));
        static const Qt::KeyboardModifiers held[] = {
            Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
            Qt::ControlModifier | Qt::ShiftModifier, Qt::AltModifier, Qt::AltModifier | Qt::ShiftModifier};
        Qt::KeyboardModifiers modifiers = held[among(int(std::size(held)))];
        if (keypad)
            modifiers |= Qt::KeypadModifier;
        QString text = QString::fromLatin1(chosen.text);
        if (modifiers.testFlag(Qt::ShiftModifier) && text.size() == 1 && text[0].isLetter())
            text = text.toUpper();
        // Ctrl with a letter carries a control character, as the keyboard gives it.
        if (modifiers.testFlag(Qt::ControlModifier) && text.size() == 1 && text[0].isLetter())
            text = QChar(text[0].toUpper().unicode() - u'@');
        QWidget *target = QApplication::focusWidget();
        if (QWidget *list = QApplication::activePopupWidget())
            target = list->focusWidget() ? list->focusWidget() : list;
        if (!target)
            target = &form;
        const QString before = textsOf(form);
        const WizardChoices choices = form.Choices();
        const int step = form.CurrentStep;
        const QKeyEvent asKey(QEvent::KeyPress, chosen.key, modifiers & ~Qt::KeypadModifier, text);
        if (asKey.matches(QKeySequence::Paste) || asKey.matches(QKeySequence::Undo)
            || asKey.matches(QKeySequence::Redo)) {
            if (auto *edit = qobject_cast<QLineEdit *>(target))
                pastedInto.insert(edit);
        }
        QTest::sendKeyEvent(QTest::Click, target, chosen.key, text, modifiers);
        const QString name = QKeySequence(int(modifiers & ~Qt::KeypadModifier) | chosen.key).toString();
        const bool character = !text.isEmpty() && text[0].isPrint();
        const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
        const bool alt = modifiers.testFlag(Qt::AltModifier);
        if (character && alt && !ctrl
            && (textsOf(form) != before || !(form.Choices() == choices) || form.CurrentStep != step))
            fault = QStringLiteral("the menu key %1 changed a text, a choice or the step").arg(name);
        const bool takesText = qobject_cast<QLineEdit *>(target) || qobject_cast<QComboBox *>(target);
        if (character && ctrl && !alt && takesText && textsOf(form) != before)
            fault = QStringLiteral("the key %1%2 typed").arg(keypad ? "keypad " : "", name);
        return QStringLiteral("key %1%2 to %3").arg(keypad ? "keypad " : "", name, describe(target));
    }

    // Every edit's and list's text, to see whether a key changed any.
    static QString textsOf(const TForm1 &form)
    {
        QStringList texts;
        for (const QLineEdit *edit : form.findChildren<QLineEdit *>())
            texts << edit->text();
        return texts.join(u'\x1f');
    }

    // A point of the window: one time in four on the tab row.
    QPoint somePoint(TForm1 &form)
    {
        if (among(4) == 0) {
            const QTabBar *tabRow = form.PageControl->tabBar();
            const QPoint origin = tabRow->mapTo(&form, QPoint(0, 0));
            return {among(form.width()), origin.y() + among(std::max(1, tabRow->height()))};
        }
        return {among(form.width()), among(form.height())};
    }

    QString clickSomewhere(TForm1 &form)
    {
        const QPoint at = somePoint(form);
        QWidget *under = form.childAt(at);
        QWidget *target = under ? under : &form;
        const bool twice = among(3) == 0;
        const QPoint local = target->mapFrom(&form, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
        if (twice) {  // the second press arrives as the double click, then its release
            QTest::mouseDClick(target, Qt::LeftButton, {}, local);
            QTest::mouseRelease(target, Qt::LeftButton, {}, local);
        }
        return QStringLiteral("%1 at %2,%3 (%4)")
            .arg(twice ? "double click" : "click").arg(at.x()).arg(at.y()).arg(describe(target));
    }

    QString turnWheelSomewhere(TForm1 &form)
    {
        const QPoint at = somePoint(form);
        const int notches = among(2) == 0 ? -(1 + among(3)) : 1 + among(3);
        turnWheel(&form, at, notches);
        QWidget *under = form.childAt(at);
        return QStringLiteral("wheel %1 at %2,%3 (%4)")
            .arg(notches).arg(at.x()).arg(at.y()).arg(describe(under ? under : &form));
    }

    QString eraseSome(const QList<QWidget *> &usable)
    {
        // Now and then the text field of a list, mostly a plain field.
        auto *edit = among(4) == 0 ? oneOf<QLineEdit>(usable) : oneOf<QLineEdit>(fieldsOf(usable));
        edit->setFocus();
        if (among(3) == 0) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            return QStringLiteral("erase all of %1").arg(describe(edit));
        }
        const int count = 1 + among(3);
        for (int n = 0; n < count; ++n)
            QTest::keyClick(edit, Qt::Key_Backspace);
        return QStringLiteral("%1 x Backspace in %2").arg(count).arg(describe(edit));
    }

    QString pasteSome(const QList<QWidget *> &usable)
    {
        auto *edit = oneOf<QLineEdit>(fieldsOf(usable));
        pastedInto.insert(edit);
        const QString text = kPastes[among(int(kPastes.size()))];
        pasteText(edit, text);
        return QStringLiteral("paste \"%1\" into %2")
            .arg(QString(text).replace(u'\r', "\\r").replace(u'\n', "\\n").replace(QChar(0), "\\0"), describe(edit));
    }

    static QString pressButton(QPushButton *button)
    {
        const QString caption = button->text();
        click(button);
        return QStringLiteral("press %1 \"%2\"").arg(describe(button), caption);
    }

    std::mt19937 random_;

public:
    // A rule of the controls themselves that the last action broke, if any.
    QString fault;
};

quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("WIZARD_MONKEY_SEED").toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("WIZARD_MONKEY_ACTIONS", &ok);
    return ok && actions > 0 ? actions : kDefaultActions;
}

QWidget *sheetOfPage(const TForm1 &form, WizardPage page)
{
    switch (page) {
    case WizardPage::System:
        return form.System_sheet;
    case WizardPage::Wifi:
        return form.Network_Wifi_TabSheet;
    case WizardPage::ThreeG:
        return form.Network_3G_sheet;
    case WizardPage::Ocpp:
        return form.Auth_OCPP_sheet;
    case WizardPage::Snmp:
        return form.Auth_SNMP_sheet;
    case WizardPage::Finish:
        return form.End_TabSheet;
    }
    return nullptr;
}

// A page is built once shown: each of its fields then has all its controls;
// a page not built yet has none, and the snapshot holds its start values.
QString unbuiltPageFault(const TForm1 &form)
{
    if (!form.PageBuilt(pageOf(form.CurrentStep, form.Choices())))
        return QStringLiteral("the page on display is not built");
    const WizardChoices now = form.Choices();
    const WizardChoices start;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldRules &field = kFields[id];
        const TForm1::FieldControls &controls = form.FieldControlsOf[id];
        const bool built = form.PageBuilt(field.page);
        const bool found = (!field.tick || controls.checkBox) && (!field.index || controls.list)
                        && (!field.text || controls.edit)
                        && (!field.address || std::all_of(controls.octets.cbegin(), controls.octets.cend(),
                                                          [](const QLineEdit *octet) { return octet; }));
        const bool none = !controls.checkBox && !controls.list && !controls.edit && !controls.octets[0];
        if (built ? !found : !none)
            return QStringLiteral("%1: its page is %2 built, and it has %3 controls")
                .arg(field.name, built ? "" : "not", found ? "all its" : none ? "no" : "some");
        if (!built && !sameAnswer(field, now, start))
            return QStringLiteral("%1, on a page not built, is not at its start value").arg(field.name);
    }
    return {};
}

// What must hold after every action; an empty string when it all does.
QString brokenInvariant(const Wizard &wizard)
{
    const TForm1 &form = *wizard.form;
    const int step = form.CurrentStep;
    if (step < StepSystem || step > StepFinish)
        return QStringLiteral("CurrentStep is %1").arg(step);
    const QStringList tabs = wizard.visibleTabs();
    if (tabs.size() != 1)
        return QStringLiteral("visible tabs: %1").arg(tabs.join(", "));
    if (tabs.front() != wizard.currentPage())
        return QStringLiteral("tab %1 is visible, page %2 is on display")
            .arg(tabs.front(), wizard.currentPage());
    const QWidget *expected = sheetOfPage(form, pageOf(step, form.Choices()));
    if (form.PageControl->currentWidget() != expected)
        return QStringLiteral("step %1 shows %2 instead of %3")
            .arg(step).arg(wizard.currentPage(), expected->objectName());
    if ((form.Next_btn->text() == QStringLiteral("Done")) != (step == StepFinish))
        return QStringLiteral("Next reads \"%1\" on step %2").arg(form.Next_btn->text()).arg(step);
    if (form.Next_btn->isHidden())
        return QStringLiteral("Next is hidden");
    if (form.Back_btn->isHidden() != (step == StepSystem))
        return QStringLiteral("Back is %1 on step %2")
            .arg(form.Back_btn->isHidden() ? "hidden" : "shown").arg(step);
    return unbuiltPageFault(form);
}

// No edit or list holds a character its field refuses: no line break or NUL
// anywhere, and digits only in a digits-only field that nothing was pasted into.
QString refusedCharacter(const TForm1 &form, const QSet<const QLineEdit *> &pastedInto)
{
    for (const QLineEdit *edit : form.findChildren<QLineEdit *>()) {
        const QString text = edit->text();
        const QString name = describe(edit->parentWidget() && qobject_cast<QComboBox *>(edit->parentWidget())
                                          ? edit->parentWidget() : edit);
        if (text.contains(u'\r') || text.contains(u'\n'))
            return QStringLiteral("%1 holds a line break").arg(name);
        if (text.contains(QChar(0)))
            return QStringLiteral("%1 holds a NUL").arg(name);
        const bool digits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (edit->property("digitsOnly").toBool() && !digits && !pastedInto.contains(edit))
            return QStringLiteral("the digits-only %1 holds \"%2\", and nothing was pasted into it").arg(name, text);
    }
    return {};
}

// Every message shown so far is one the wizard has: a plain box with a known
// title, or the error report of a failed integer conversion.
QString unexpectedMessage(const MessageLog &log)
{
    static const QStringList titles = {"Alert!!", "Warning", "Information"};
    for (const platform::ShownMessage &message : log.messages) {
        const bool known = message.kind == platform::MessageKind::Plain
                             ? titles.contains(message.title)
                             : message.text.endsWith(QStringLiteral("'' is not a valid integer value."));
        if (!known)
            return QStringLiteral("unexpected message \"%1\": %2").arg(message.title, message.text);
    }
    return {};
}

// After a press of Save: the report, and the file on disk.
QString brokenSave(const Wizard &wizard)
{
    const auto saved = std::find_if(wizard.log.messages.cbegin(), wizard.log.messages.cend(),
                                    [](const platform::ShownMessage &message) {
                                        return message.title == QStringLiteral("Information");
                                    });
    if (saved == wizard.log.messages.cend())
        return QStringLiteral("Save did not report success: %1")
            .arg(wizard.log.messages.isEmpty() ? QStringLiteral("no message")
                                               : wizard.log.messages.last().text);
    if (saved->text != QStringLiteral("Save configuration file success!!"))
        return QStringLiteral("Save reported \"%1\"").arg(saved->text);
    if (wizard->ConfigSaved != 1)
        return QStringLiteral("ConfigSaved is %1 after a save").arg(wizard->ConfigSaved);
    QFile file(QString::fromLatin1(kConfigFileName));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file after a successful save");
    const QByteArray bytes = file.readAll();
    if (const QString fault = config_invariants::fault(bytes); !fault.isEmpty())
        return QStringLiteral("saved file: %1").arg(fault);
    if (bytes != composeConfigFile(wizard->Choices()))
        return QStringLiteral("the saved file differs from the bytes composed from the window");
    // The command line's file check reads it back: the window wrote it, so it
    // may hold warnings (a port above 65535) but nothing the wizard could not write.
    QStringList findings;
    for (const ConfigFinding &finding : readConfigFile(bytes).findings) {
        if (!finding.warning)
            findings << QStringLiteral("line %1: %2").arg(finding.line).arg(finding.text);
    }
    if (!findings.isEmpty())
        return QStringLiteral("the file check finds fault with the saved file:\n  %1\nthe file:\n%2")
            .arg(findings.join("\n  "), QString::fromLatin1(bytes));
    return {};
}

// What the pages of the route show a user: each shown, enabled control of
// theirs with what it holds.
QStringList shownChoices(const TForm1 &form, const QStringList &route)
{
    QStringList shown;
    for (const QString &name : route) {
        const auto *page = form.findChild<const QWidget *>(name);
        for (const QWidget *w : page ? page->findChildren<const QWidget *>() : QList<const QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") || !w->isVisibleTo(page)
                || !w->isEnabled())
                continue;
            if (const auto *box = qobject_cast<const QCheckBox *>(w))
                shown << w->objectName() + (box->isChecked() ? " checked" : " clear");
            else if (const auto *combo = qobject_cast<const QComboBox *>(w))
                shown << QStringLiteral("%1 #%2 \"%3\"").arg(w->objectName()).arg(combo->currentIndex()).arg(combo->currentText());
            else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
                shown << QStringLiteral("%1 \"%2\"").arg(w->objectName(), edit->text());
        }
    }
    return shown;
}

// A saved file read back: opened in a new window as oskel-wizard FILE opens
// it, its pages show what the saving window's showed, and saved again it is
// the same file; told as answers, the answers give it back.
QString brokenRoundTrip(const QByteArray &bytes, const QString &folder, const Wizard &saving)
{
    if (const QString fault = round_trip::fault(bytes); !fault.isEmpty())
        return fault;
    const QString path = QDir(folder).filePath(QStringLiteral("reopened"));
    if (!writeFile(path, bytes))
        return QStringLiteral("cannot write %1").arg(path);
    const MessageLog log;
    TForm1 reopened(nullptr, TForm1::Pages::BuildWhenNeeded);
    if (!openConfiguration(reopened, path))
        return QStringLiteral("the saved file does not open: %1").arg(log.messages.value(0).text);
    const QStringList route = saving.visibleTabs();
    if (const QStringList was = shownChoices(*saving.form, route), is = shownChoices(reopened, route); was != is) {
        QStringList differences;
        for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i) {
            if (was.value(i) != is.value(i))
                differences << QStringLiteral("  saved: %1\n  shown: %2").arg(was.value(i), is.value(i));
        }
        return QStringLiteral("reopened, the pages show other choices:\n%1").arg(differences.join(u'\n'));
    }
    reopened.Save_btn->click();
    if (log.messages.isEmpty() || log.messages.last().title != QStringLiteral("Information"))
        return QStringLiteral("the reopened file was not saved");
    if (readFile(path) != bytes)
        return QStringLiteral("opened and saved again, the file changes:\n%1")
            .arg(QString::fromLatin1(readFile(path)));
    return {};
}

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void randomActionsKeepTheInvariants()
    {
        const quint32 seed = seedFromEnvironment();
        const int actions = actionsFromEnvironment();
        qInfo("seed %u, %d actions (WIZARD_MONKEY_SEED, WIZARD_MONKEY_ACTIONS)", seed, actions);

        // Qt's offscreen platform warns at every drop-down list it opens.
        static QtMessageHandler forward = nullptr;
        forward = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context,
                                            const QString &text) {
            if (!text.startsWith(QStringLiteral("This plugin does not support")))
                forward(type, context, text);
        });
        const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(forward); });

        Monkey monkey(seed);
        QMap<QString, int> pagesSeen;
        // Which buttons an action pressed, whatever way it pressed them (a
        // click at a random point, Space on the focused button...).
        bool savePressed = false, nextPressed = false;
        // Save comes with the Finish page, built when first shown.
        bool saveWatched = false;
        const auto watchSave = [&](const Wizard &window) {
            if (saveWatched || !window->Save_btn)
                return;
            QObject::connect(window->Save_btn, &QAbstractButton::clicked, [&] { savePressed = true; });
            saveWatched = true;
        };
        const auto openWindow = [&] {
            auto opened = std::make_unique<Wizard>();
            QObject::connect((*opened)->Next_btn, &QAbstractButton::clicked, [&] { nextPressed = true; });
            saveWatched = false;
            watchSave(*opened);
            monkey.pastedInto.clear();
            return opened;
        };
        auto wizard = openWindow();
        std::deque<QString> recent;
        int saves = 0, windows = 1;
        // Each different saved file; those without warnings also in a depot,
        // each in a charger's folder of its own.
        const QTemporaryDir scratch;
        const QString depot = QDir(scratch.path()).filePath(QStringLiteral("depot"));
        QSet<QByteArray> savedFiles;
        for (int n = 1; n <= actions; ++n) {
            wizard->log.clear();
            savePressed = nextPressed = false;
            const int stepBefore = wizard->form->CurrentStep;
            QString action;
            QString broken;
            try {
                action = monkey.act(*wizard);
                if (QTest::currentTestFailed())
                    broken = QStringLiteral("a user action failed (see above)");
            } catch (const std::exception &e) {
                broken = QStringLiteral("an exception escaped: %1").arg(e.what());
            } catch (...) {
                broken = QStringLiteral("an exception escaped");
            }
            watchSave(*wizard);
            recent.push_back(action);
            if (recent.size() > 12)
                recent.pop_front();

            if (broken.isEmpty())
                broken = std::exchange(monkey.fault, QString());
            if (broken.isEmpty())
                broken = unexpectedMessage(wizard->log);
            if (broken.isEmpty() && savePressed) {
                broken = stepBefore == StepFinish ? brokenSave(*wizard)
                                                  : QStringLiteral("Save was pressed on step %1").arg(stepBefore);
                ++saves;
                const QByteArray saved = readFile(QString::fromLatin1(kConfigFileName));
                if (broken.isEmpty() && !savedFiles.contains(saved)) {
                    savedFiles.insert(saved);
                    broken = brokenRoundTrip(saved, scratch.path(), *wizard);
                    // A file with a value the window only warns about has no answers, nor a row.
                    const QString bay = QStringLiteral("%1/bay-%2/").arg(depot).arg(savedFiles.size());
                    if (readConfigFile(saved).findings.empty()
                        && !(QDir().mkpath(bay) && writeFile(bay + QString::fromLatin1(kConfigFileName), saved)))
                        broken = QStringLiteral("cannot write %1").arg(bay);
                }
            }
            const bool closed = !wizard->form->isVisible();
            if (broken.isEmpty() && closed) {
                // Done closes the window only once the file is saved.
                if (!nextPressed || stepBefore != StepFinish || wizard->form->ConfigSaved != 1)
                    broken = QStringLiteral("the window closed");
            }
            if (broken.isEmpty() && !closed)
                broken = brokenInvariant(*wizard);
            if (broken.isEmpty())
                broken = refusedCharacter(*wizard->form, monkey.pastedInto);

            if (!broken.isEmpty()) {
                QStringList lines;
                for (const QString &earlier : recent)
                    lines << "  " + earlier;
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2 of %3: %4\n"
                                                "last actions, the failing one last:\n%5")
                                     .arg(seed).arg(n).arg(actions)
                                     .arg(broken, lines.join(u'\n'))));
            }
            if (!closed)
                ++pagesSeen[wizard->currentPage()];
            if (closed) {  // the user starts the wizard again
                wizard.reset();
                wizard = openWindow();
                ++windows;
            }
        }
        // The depot of the saved files through a sheet and back.
        if (QFileInfo::exists(depot)) {
            const WizardRun sheet = runWizard({"--to-fleet", depot, "--output", "depot.csv"}, scratch.path());
            QVERIFY2(sheet.exitCode == 0, sheet.err.constData());
            const WizardRun again = runWizard({"--fleet", "depot.csv", "--output", "again"}, scratch.path());
            QVERIFY2(again.exitCode == 0, again.err.constData());
            QCOMPARE(filesOf(QDir(scratch.path()).filePath(QStringLiteral("again"))), filesOf(depot));
        }
        QStringList seen;
        for (auto page = pagesSeen.cbegin(); page != pagesSeen.cend(); ++page)
            seen << QStringLiteral("%1 %2").arg(page.key()).arg(page.value());
        qInfo("%d saves (%lld different files), %d windows; actions ending on each page: %s", saves,
              savedFiles.size(), windows,
              qPrintable(seen.join(", ")));
    }
};

} // namespace

WIZARD_TEST_MAIN_IN_SCRATCH_FOLDER(MonkeyTest)

#include "tst_monkey.moc"
