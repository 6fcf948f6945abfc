// The field table against the form files the window is built from: every
// field's controls and label as designed, and no control of the form left
// out of the table; the limit, digits-only rule and start text of each edit
// come from the table alone, the form file setting none of them. And the
// untouched window's snapshot is the default one.
#include "app/field_widgets.h"
#include "core/fields.h"
#include "core/sections.h"
#include "core/spelling.h"
#include "wizard_actions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct DesignedControl {
    QString className;
    QHash<QString, QString> properties;  // name: text of its value
};

// The widgets of one form file, by object name; a page's sheet, named in the
// frame's file and again as the top of its page's file, keeps the frame's entry.
void readDesignedControls(QFile &file, QHash<QString, DesignedControl> &controls)
{
    QList<QString> open;  // the widgets being read, innermost last
    QString property;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            if (!controls.contains(name))
                controls.insert(name, {xml.attributes().value(QStringLiteral("class")).toString(), {}});
            open << name;
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            open.removeLast();
        } else if (xml.isStartElement() && xml.name() == u"property" && !open.isEmpty()) {
            property = xml.attributes().value(QStringLiteral("name")).toString();
        } else if (xml.isCharacters() && !xml.isWhitespace() && !property.isEmpty()) {
            controls[open.last()].properties.insert(property, xml.text().toString());
        } else if (xml.isEndElement() && xml.name() == u"property") {
            property.clear();
        }
    }
}

// The class of every list in the forms.
const QString kListClass = QStringLiteral("platform::EditableList");

// Every widget of the form files (the frame's and each page's), by object name.
QHash<QString, DesignedControl> designedControls()
{
    QHash<QString, DesignedControl> controls;
    const QDir forms(QStringLiteral(WIZARD_FORMS_DIR));
    // The wizard's forms (TForm1's), not the depot window's, which asks no field.
    for (const QString &name : forms.entryList({QStringLiteral("Unit1*.ui")}, QDir::Files)) {
        QFile file(forms.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        readDesignedControls(file, controls);
    }
    return controls;
}

} // namespace

class FieldsTest : public QObject {
    Q_OBJECT
private slots:
    void formFileHoldsTheField_data()
    {
        QTest::addColumn<int>("id");
        for (int id = 0; id < FieldCount; ++id)
            QTest::newRow(kFields[std::size_t(id)].name) << id;
    }

    void formFileHoldsTheField()
    {
        QFETCH(int, id);
        const FieldRules &field = kFields[std::size_t(id)];
        const FieldWidgetNames &names = kFieldWidgets[std::size_t(id)];
        const QHash<QString, DesignedControl> form = designedControls();
        QVERIFY(!form.isEmpty());

        // Its label: the check box's text, or a label of the form.
        if (names.checkBox) {
            const DesignedControl box = form.value(QLatin1String(names.checkBox));
            QCOMPARE(box.className, QStringLiteral("QCheckBox"));
            QCOMPARE(box.properties.value(QStringLiteral("text")), QLatin1String(field.name));
        } else {
            bool labelled = false;
            for (const DesignedControl &control : form)
                labelled = labelled || (control.className == u"QLabel"
                                        && control.properties.value(QStringLiteral("text")) == QLatin1String(field.name));
            QVERIFY2(labelled, field.name);
        }
        if (field.index)
            QCOMPARE(form.value(QLatin1String(names.control)).className, kListClass);

        QStringList edits;
        QStringList startTexts;
        const WizardChoices start;
        if (field.text) {
            edits << QLatin1String(names.control);
            startTexts << start.*field.text;
        }
        for (int octet = 0; field.address && octet < 4; ++octet) {
            edits << octetEditName(FieldId(id), octet);
            startTexts << (start.*field.address)[std::size_t(octet)];
        }
        Wizard wizard;
        if (!edits.isEmpty())
            reachPage(wizard, field.page);
        for (qsizetype i = 0; i < edits.size(); ++i) {
            const DesignedControl designed = form.value(edits[i]);
            QCOMPARE(designed.className, QStringLiteral("QLineEdit"));
            for (const char *rule : {"maxLength", "digitsOnly", "text"})
                QVERIFY2(!designed.properties.contains(QLatin1String(rule)),
                         qPrintable(edits[i] + " sets " + rule + " in the form file; the field table sets it"));
            const auto *edit = wizard->findChild<QLineEdit *>(edits[i]);
            QVERIFY(edit);
            QCOMPARE(edit->maxLength(), field.maxLength);
            QCOMPARE(edit->property("digitsOnly").toBool(), digitsOnly(field));
            QCOMPARE(edit->text(), startTexts[i]);
            // A plan of changes hides exactly the answers whose edit hides what is typed.
            QCOMPARE(edit->echoMode() == QLineEdit::Password, field.secret);
        }
    }

    // Every list and edit of the form is a field's (or a known other one).
    void everyControlIsInTheTable()
    {
        QSet<QString> named;
        for (const FieldWidgetNames &names : kFieldWidgets) {
            if (names.checkBox)
                named << QLatin1String(names.checkBox);
            if (kFields[names.field].address) {
                for (int octet = 0; octet < 4; ++octet)
                    named << octetEditName(names.field, octet);
            } else if (names.control) {
                named << QLatin1String(names.control);
            }
        }
        const QHash<QString, DesignedControl> form = designedControls();
        for (auto control = form.cbegin(); control != form.cend(); ++control) {
            const QString className = control->className;
            // A plain combo box would get the completer the lists do without.
            QVERIFY2(className != u"QComboBox", qPrintable(control.key()));
            if (className == u"QLineEdit" || className == kListClass)
                QVERIFY2(named.contains(control.key()), qPrintable(control.key()));
        }
    }

    // A field left out of the sections would be neither asked for nor
    // written: each is in one section of its own page, and an address has
    // the alert for an octet out of range beside the one for an empty octet.
    void everyFieldIsInOneSectionOfItsPage()
    {
        for (int id = 0; id < FieldCount; ++id) {
            const FieldRules &field = kFields[std::size_t(id)];
            int sections = 0;
            for (const Section &section : kSections) {
                for (const AskedField &asked : section.fields) {
                    if (asked.field != id)
                        continue;
                    ++sections;
                    QCOMPARE(section.page, field.page);
                    if (asked.unanswered)
                        QCOMPARE(asked.outOfRange != nullptr, field.address != nullptr);
                }
            }
            // "Reset To Factory:1" is a whole file of its own, never asked for.
            QVERIFY2(sections == (id == FieldResetToDefault ? 0 : 1), field.name);
        }
    }

    // An answer names a list's item compared loosely (case, blanks, '-'
    // and '_' aside), so no two items a field offers may be alike that way,
    // nor like the "Yes" and "No" a ticked list also takes.
    void listItemsToldApartLoosely()
    {
        for (const FieldRules &field : kFields) {
            QStringList items = optionTexts(field.items);
            if (field.kind == FieldKind::TickedChoice)
                items << optionTexts(Yes_No_Items);
            for (qsizetype i = 0; i < items.size(); ++i) {
                for (qsizetype j = i + 1; j < items.size(); ++j) {
                    const QByteArray other = items[j].toLatin1();
                    QVERIFY2(!looselyEqual(items[i], QLatin1StringView(other)),
                             qPrintable(QStringLiteral("%1: %2, %3").arg(QLatin1String(field.name), items[i], items[j])));
                }
            }
        }
    }

    void untouchedWindowHoldsTheDefaultSnapshot()
    {
        Wizard wizard;
        QVERIFY(wizard->Choices() == WizardChoices());
    }
};

QTEST_MAIN(FieldsTest)
#include "tst_fields.moc"
