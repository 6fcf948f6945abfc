// Entering a snapshot of choices through the controls, as a user would make
// them: ticks and picks raise the controls' own events, so every dependent
// control ends as those clicks leave it (lists refilled, rows uncovered,
// panels shown, edits enabled, the System page locked for a reset).
#include "app/Unit1.h"

#include "core/fields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// A toggle by the user: the check box raises its click.
void tick(QAbstractButton *box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

// A pick from the drop-down list: the index changes, then the list reports
// the user's activation, which runs its click and change events.
void pick(QComboBox *combo, int index)
{
    if (index < 0 || index >= combo->count() || index == combo->currentIndex())
        return;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Typed text replacing the edit's: select all, then insert, which raises the
// edit's change as typing does (and runs its guard).
void enter(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    edit->selectAll();
    edit->insert(text);
}

void enter(const std::array<QLineEdit *, 4> &octets, const Octets &texts)
{
    for (std::size_t i = 0; i < octets.size(); ++i)
        enter(octets[i], texts[i]);
}

// When a field is answered: page by page, each in the table's order (a box
// before its list, the RFID choice before the modes it lists). The System
// page's two reset boxes wait: the connector count's closes its page, and
// the reset to default, which locks that page, comes after every page.
std::pair<int, int> entryRank(FieldId id)
{
    if (id == FieldResetToDefault)
        return {int(WizardPage::Finish), 0};
    return {int(kFields[std::size_t(id)].page), id == FieldResetConnectorCount ? 1 : 0};
}

} // namespace

void TForm1::EnterChoices(const WizardChoices &c)
{
    // The octet guards move the focus on as digits arrive; it stays where it was.
    QWidget *const focus = focusWidget();
    BuildAllPages();
    std::array<int, FieldCount> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return entryRank(FieldId(a)) < entryRank(FieldId(b)); });
    for (int id : order) {
        const FieldRules &field = kFields[std::size_t(id)];
        const FieldControls &controls = FieldControlsOf[std::size_t(id)];
        if (field.tick)
            tick(controls.checkBox, c.*field.tick);
        if (field.index)
            pick(controls.list, c.*field.index);
        if (field.text)
            enter(controls.edit, c.*field.text);
        if (field.address)
            enter(controls.octets, c.*field.address);
    }

    if (focus)
        focus->setFocus();
    else if (QWidget *moved = focusWidget())
        moved->clearFocus();
}
