#include "app/Unit1.h"

#include "app/field_widgets.h"
#include "core/choices.h"
#include "core/navigation.h"
#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/designed_faces.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Builds a page's controls on its sheet from its Designer form.
template <class Form>
void buildFrom(TForm1 &window, QWidget *sheet)
{
    static_cast<Form &>(window).setupUi(sheet);
}

// The window's side of each page, in the order of its tab: the tab sheet it
// is shown on, the Designer form its controls are built from (the System
// page's come with the frame, Unit1.ui) and the step check Next runs for it.
struct PageForm {
    WizardPage page;
    QWidget *Ui::TForm1::*sheet;
    void (*setupUi)(TForm1 &window, QWidget *sheet);
    int (TForm1::*check)();
};

const PageForm kPageForms[] = {
    {WizardPage::System, &Ui::TForm1::System_sheet, nullptr, &TForm1::CheckSystemStep},
    {WizardPage::Ocpp, &Ui::TForm1::Auth_OCPP_sheet, &buildFrom<Ui::OcppPage>, &TForm1::CheckOcppStep},
    {WizardPage::ThreeG, &Ui::TForm1::Network_3G_sheet, &buildFrom<Ui::ThreeGPage>, &TForm1::Check3GStep},
    {WizardPage::Snmp, &Ui::TForm1::Auth_SNMP_sheet, &buildFrom<Ui::SnmpPage>, &TForm1::CheckSnmpStep},
    {WizardPage::Wifi, &Ui::TForm1::Network_Wifi_TabSheet, &buildFrom<Ui::WifiPage>, &TForm1::CheckWifiStep},
    {WizardPage::Finish, &Ui::TForm1::End_TabSheet, &buildFrom<Ui::FinishPage>, nullptr},
};

const PageForm &formOf(WizardPage page)
{
    return *std::find_if(std::begin(kPageForms), std::end(kPageForms),
                         [page](const PageForm &form) { return form.page == page; });
}

// The event methods bound to the pages' controls, found by name once their
// page is built; a list's Click is a pick from it.
enum class Event { Click, Change };
struct EventBinding {
    WizardPage page;
    const char *control;
    Event event;
    void (TForm1::*method)();
};

const EventBinding kEventBindings[] = {
    {WizardPage::System, "Back_btn", Event::Click, &TForm1::Back_btnClick},
    {WizardPage::System, "Next_btn", Event::Click, &TForm1::Next_btnClick},
    {WizardPage::System, "RFID_ComboBox", Event::Change, &TForm1::RFID_ComboBoxChange},
    {WizardPage::System, "Auth_Mode_CheckBox", Event::Click, &TForm1::Auth_Mode_CheckBoxClick},
    {WizardPage::System, "Auth_Mode_ComboBox", Event::Change, &TForm1::Auth_Mode_ComboBoxChange},
    {WizardPage::System, "Network_IF_CheckBox", Event::Click, &TForm1::Network_IF_CheckBoxClick},
    {WizardPage::System, "Max_Charger_Current_CheckBox", Event::Click, &TForm1::Max_Charger_Current_CheckBoxClick},
    {WizardPage::System, "Max_Charge_Time_CheckBox", Event::Click, &TForm1::Max_Charge_Time_CheckBoxClick},
    {WizardPage::System, "Default_CheckBox", Event::Click, &TForm1::Default_CheckBoxClick},
    {WizardPage::Ocpp, "OCPP_Local_List_ComboBox", Event::Change, &TForm1::OCPP_Local_List_ComboBoxChange},
    {WizardPage::Wifi, "Wifi_Network_Mode_ComboBox", Event::Change, &TForm1::Wifi_Network_Mode_ComboBoxChange},
    {WizardPage::Wifi, "Wifi_Network_Mode_ComboBox", Event::Click, &TForm1::Wifi_Network_Mode_ComboBoxClick},
    {WizardPage::Wifi, "Wifi_Protocol_ComboBox", Event::Change, &TForm1::Wifi_Protocol_ComboBoxChange},
    {WizardPage::Wifi, "Wifi_Auth_ComboBox", Event::Change, &TForm1::Wifi_Auth_ComboBoxChange},
    {WizardPage::Finish, "Save_btn", Event::Click, &TForm1::Save_btnClick},
};

} // namespace

TForm1::TForm1(QWidget *owner, Pages pages)
    : QWidget(owner), Ui::TForm1(), Ui::OcppPage(), Ui::ThreeGPage(), Ui::SnmpPage(),
      Ui::WifiPage(), Ui::FinishPage()
{
    platform::installAccessibility();
    const platform::ControlsInDesignedFace designedFace;
    Ui::TForm1::setupUi(this);
    built_[std::size_t(WizardPage::System)] = true;
    FindFieldControls(WizardPage::System);
    platform::prepareControls(this);
    // A dialog frame of the designed size: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(DesignedSize);
    WireEvents(WizardPage::System);

    for (const PageForm &form : kPageForms) {
        if (form.page != WizardPage::System)
            PageControl->setTabVisible(PageControl->indexOf(this->*form.sheet), false);
    }
    Back_btn->hide();
    Comm_IF_ComboBox->setEnabled(false);
    Auth_Mode_ComboBox->setEnabled(false);
    System_Max_Charging_GroupBox->move(System_Max_Charging_GroupBox->x(), 180);
    CurrentStep = StepSystem;
    FillChoiceLists(WizardPage::System);
    PageControl->setCurrentIndex(0);
    for (int page = 0; page < PageControl->count(); ++page)
        PageControl->widget(page)->setAccessibleName(PageControl->tabText(page));
    PageControl->setAccessibleName(PageControl->tabText(PageControl->currentIndex()));
    PrepareAccessibility(System_sheet);
    if (pages == Pages::BuildAll)
        BuildAllPages();
}

QWidget *TForm1::SheetOf(WizardPage page) const
{
    return this->*formOf(page).sheet;
}

int TForm1::RunCheckOf(WizardPage page)
{
    return (this->*formOf(page).check)();
}

bool TForm1::PageBuilt(WizardPage page) const
{
    return built_[std::size_t(page)];
}

// A page's controls are made as the whole form once made them: from its
// Designer form, with the field table's rules, the controls' behaviour, the
// events, the lists and what a screen reader hears.
void TForm1::BuildPage(WizardPage page)
{
    if (PageBuilt(page))
        return;
    built_[std::size_t(page)] = true;
    const platform::ControlsInDesignedFace designedFace;
    QWidget *sheet = SheetOf(page);
    if (const auto setupUi = formOf(page).setupUi)
        setupUi(*this, sheet);
    PlaceInTabOrder(sheet);
    FindFieldControls(page);
    platform::prepareControls(sheet);
    WireEvents(page);
    FillChoiceLists(page);
    PrepareAccessibility(sheet);
}

void TForm1::BuildAllPages()
{
    for (const PageForm &form : kPageForms)
        BuildPage(form.page);
}

// Tab moves through the pages' controls in the order of the tab sheets, then
// to the buttons below them: a page built late has its controls added at the
// end of the window's chain, so they move to follow the last control of the
// nearest page before it.
void TForm1::PlaceInTabOrder(QWidget *sheet)
{
    const int index = PageControl->indexOf(sheet);
    auto takesTab = [](const QWidget *widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty();
    };
    QWidget *previous = nullptr;
    QList<QWidget *> controls;
    for (QWidget *widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (!takesTab(widget))
            continue;
        if (sheet->isAncestorOf(widget)) {
            controls << widget;
            continue;
        }
        for (int before = 0; before < index; ++before) {
            if (PageControl->widget(before)->isAncestorOf(widget))
                previous = widget;
        }
    }
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

TForm1::~TForm1() = default;

void TForm1::FillChoiceLists(WizardPage page)
{
    for (int id = 0; id < FieldCount; ++id) {
        if (kFields[std::size_t(id)].page != page)
            continue;
        if (QComboBox *list = FieldControlsOf[std::size_t(id)].list) {
            list->clear();
            list->addItems(optionTexts(kFields[std::size_t(id)].items));
            list->setCurrentIndex(-1);  // Qt selects the first item of a filled empty list
        }
    }
    if (page == WizardPage::Wifi) {
        for (QLineEdit *edit : WifiAddressEdits())
            edit->setEnabled(false);
    }
}

// Each edit gets its field's limit, digits-only rule and start text (the
// default snapshot's), so that the window and the core cannot disagree.
void TForm1::FindFieldControls(WizardPage page)
{
    const WizardChoices start;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldRules &field = kFields[id];
        if (field.page != page)
            continue;
        FieldControls &controls = FieldControlsOf[id];
        const FieldWidgetNames &names = kFieldWidgets[id];
        const QString control = QLatin1String(names.control);
        if (names.checkBox)
            controls.checkBox = findChild<QAbstractButton *>(QLatin1String(names.checkBox));
        if (field.index)
            controls.list = findChild<QComboBox *>(control);
        std::vector<std::pair<QLineEdit *, QString>> edits;
        if (field.text) {
            controls.edit = findChild<QLineEdit *>(control);
            edits.emplace_back(controls.edit, start.*field.text);
        }
        for (int octet = 0; field.address && octet < 4; ++octet) {
            QLineEdit *edit = findChild<QLineEdit *>(octetEditName(FieldId(id), octet));
            controls.octets[std::size_t(octet)] = edit;
            edits.emplace_back(edit, (start.*field.address)[std::size_t(octet)]);
        }
        for (const auto &[edit, text] : edits) {
            edit->setMaxLength(field.maxLength);
            edit->setProperty("digitsOnly", digitsOnly(field));
            edit->setText(text);
        }
        // A list beside its check box and the octets of an address have no
        // row label of their own for a screen reader to read.
        const QString name = QLatin1String(field.name);
        if (controls.checkBox && controls.list)
            controls.list->setAccessibleName(name);
        static const char *const ordinals[] = {"first", "second", "third", "fourth"};
        for (int octet = 0; field.address && octet < 4; ++octet)
            controls.octets[std::size_t(octet)]->setAccessibleName(
                QStringLiteral("%1, %2 number").arg(name, QLatin1String(ordinals[octet])));
    }
}

std::array<QLineEdit *, 12> TForm1::WifiAddressEdits() const
{
    std::array<QLineEdit *, 12> edits{};
    std::size_t next = 0;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        if (kFields[id].page == WizardPage::Wifi && kFields[id].address) {
            for (QLineEdit *octet : FieldControlsOf[id].octets)
                edits.at(next++) = octet;
        }
    }
    return edits;
}

// A page not built yet holds what its controls start with: the default snapshot's.
WizardChoices TForm1::Choices() const
{
    WizardChoices c;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldRules &field = kFields[id];
        if (!PageBuilt(field.page))
            continue;
        const FieldControls &controls = FieldControlsOf[id];
        if (field.tick)
            c.*field.tick = controls.checkBox->isChecked();
        if (field.index)
            c.*field.index = controls.list->currentIndex();
        if (field.text)
            c.*field.text = controls.edit->text();
        if (field.address) {
            for (std::size_t octet = 0; octet < 4; ++octet)
                (c.*field.address)[octet] = controls.octets[octet]->text();
        }
    }
    return c;
}

void TForm1::WireEvents(WizardPage page)
{
    using platform::bindChange;
    using platform::bindClick;
    auto method = [this](void (TForm1::*event)()) { return [this, event] { (this->*event)(); }; };

    for (const EventBinding &binding : kEventBindings) {
        if (binding.page != page)
            continue;
        const QString name = QLatin1String(binding.control);
        QComboBox *list = findChild<QComboBox *>(name);
        if (binding.event == Event::Change)
            bindChange(list, method(binding.method));
        else if (list)
            bindClick(list, method(binding.method));
        else
            bindClick(findChild<QAbstractButton *>(name), method(binding.method));
    }

    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldControls &controls = FieldControlsOf[id];
        const auto field = FieldId(id);
        if (kFields[id].page != page || guardedMost(kFields[id]) == 0)
            continue;
        if (kFields[id].address) {
            for (int octet = 0; octet < 4; ++octet)
                bindChange(controls.octets[std::size_t(octet)], [this, field, octet] { OctetGuard(field, octet); });
        } else {
            bindChange(controls.edit, [this, field] { PortGuard(field); });
        }
    }
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        if (kFields[id].page == page && FieldControlsOf[id].octets[0])
            platform::bindAddress(FieldControlsOf[id].octets);
    }
}
