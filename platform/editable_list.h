// The combo box of the wizard's forms: every list of the window is editable
// and completes typed text itself (controls.h), so its text field is made
// without the completer Qt would build for it.
#pragma once

#include <QComboBox>

namespace platform {

// An editable combo box from the start, as the forms design every list. Qt
// gives a text field that comes without a completer one of its own, which
// the window's completion would then only remove; this text field comes
// without any. The same field, font, palette and popup as setEditable(true)
// gives. No Q_OBJECT: the list is a QComboBox to Qt (its class name,
// accessibility, style), only made differently.
class EditableList : public QComboBox {
public:
    explicit EditableList(QWidget *parent = nullptr);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    bool popupMade() const;
    // Lets QComboBox take the font and style changes that came before its
    // popup was made, as it takes them when they come.
    void passChangesOn();

    bool fontChanged_ = false;
    bool styleChanged_ = false;
};

} // namespace platform
