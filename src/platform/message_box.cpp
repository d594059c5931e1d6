/*
 * Shows a modal box over the active modal dialog, or over the main window when none is open, and
 * returns IDOK because OK is the only button.
 */
#include "platform/message_box.h"

#include "platform/app.h"
#include "res/resource.h"

#include <QApplication>
#include <QMessageBox>

int AfxMessageBox(const std::string& text, UINT type)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = AfxGetMainWindow();
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromStdString(AfxGetAppName()));
    box.setText(QString::fromStdString(text));
    // Only the icon field is compared, so MB_ICONEXCLAMATION (0x0030) with other flags still gets
    // the warning icon; any other icon value shows none.
    if ((type & 0x00F0) == MB_ICONEXCLAMATION)
        box.setIcon(QMessageBox::Warning);
    else if ((type & 0x00F0) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return static_cast<int>(IDOK);
}
