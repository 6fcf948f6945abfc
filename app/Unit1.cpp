#include "app/Unit1.h"

#include "app/field_widgets.h"
#include "core/choices.h"
#include "core/navigation.h"
#include "platform/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <utility>
#include <vector>

TForm1::TForm1(QWidget *owner) : QWidget(owner)
{
    setupUi(this);
    FindFieldControls();
    platform::prepareControls(this);
    // A dialog frame of the designed size: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(width(), height());
    WireEvents();

    for (QWidget *sheet : {Auth_OCPP_sheet, Auth_SNMP_sheet, Network_3G_sheet,
                           Network_Wifi_TabSheet, End_TabSheet})
        PageControl->setTabVisible(PageControl->indexOf(sheet), false);
    Back_btn->hide();
    Comm_IF_ComboBox->setEnabled(false);
    Auth_Mode_ComboBox->setEnabled(false);
    System_Max_Charging_GroupBox->move(System_Max_Charging_GroupBox->x(), 180);
    CurrentStep = StepSystem;
    FillChoiceLists();
    PageControl->setCurrentIndex(0);
}

TForm1::~TForm1() = default;

void TForm1::FillChoiceLists()
{
    for (int id = 0; id < FieldCount; ++id) {
        if (QComboBox *list = FieldControlsOf[std::size_t(id)].list) {
            list->clear();
            list->addItems(optionTexts(kFields[std::size_t(id)].items));
            list->setCurrentIndex(-1);  // Qt selects the first item of a filled empty list
        }
    }
    for (QLineEdit *edit : WifiAddressEdits())
        edit->setEnabled(false);
}

// Each edit gets its field's limit, digits-only rule and start text (the
// default snapshot's), so that the window and the core cannot disagree.
void TForm1::FindFieldControls()
{
    const WizardChoices start;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldRules &field = kFields[id];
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

WizardChoices TForm1::Choices() const
{
    WizardChoices c;
    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldRules &field = kFields[id];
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

void TForm1::WireEvents()
{
    using platform::bindChange;
    using platform::bindClick;
    auto method = [this](void (TForm1::*event)()) { return [this, event] { (this->*event)(); }; };

    bindClick(Back_btn, method(&TForm1::Back_btnClick));
    bindClick(Next_btn, method(&TForm1::Next_btnClick));
    bindClick(Save_btn, method(&TForm1::Save_btnClick));

    bindChange(RFID_ComboBox, method(&TForm1::RFID_ComboBoxChange));
    bindClick(Auth_Mode_CheckBox, method(&TForm1::Auth_Mode_CheckBoxClick));
    bindChange(Auth_Mode_ComboBox, method(&TForm1::Auth_Mode_ComboBoxChange));
    bindClick(Network_IF_CheckBox, method(&TForm1::Network_IF_CheckBoxClick));
    bindClick(Max_Charger_Current_CheckBox, method(&TForm1::Max_Charger_Current_CheckBoxClick));
    bindClick(Max_Charge_Time_CheckBox, method(&TForm1::Max_Charge_Time_CheckBoxClick));
    bindClick(Default_CheckBox, method(&TForm1::Default_CheckBoxClick));
    bindChange(OCPP_Local_List_ComboBox, method(&TForm1::OCPP_Local_List_ComboBoxChange));
    bindChange(Wifi_Network_Mode_ComboBox, method(&TForm1::Wifi_Network_Mode_ComboBoxChange));
    bindClick(Wifi_Network_Mode_ComboBox, method(&TForm1::Wifi_Network_Mode_ComboBoxClick));
    bindChange(Wifi_Protocol_ComboBox, method(&TForm1::Wifi_Protocol_ComboBoxChange));
    bindChange(Wifi_Auth_ComboBox, method(&TForm1::Wifi_Auth_ComboBoxChange));

    for (std::size_t id = 0; id < kFields.size(); ++id) {
        const FieldControls &controls = FieldControlsOf[id];
        const auto field = FieldId(id);
        if (guardedMost(kFields[id]) == 0)
            continue;
        if (kFields[id].address) {
            for (int octet = 0; octet < 4; ++octet)
                bindChange(controls.octets[std::size_t(octet)], [this, field, octet] { OctetGuard(field, octet); });
        } else {
            bindChange(controls.edit, [this, field] { PortGuard(field); });
        }
    }
    for (const FieldControls &controls : FieldControlsOf) {
        if (controls.octets[0])
            platform::bindAddress(controls.octets);
    }
}
