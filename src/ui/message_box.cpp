#include "ui/message_box.h"

#include "res/resource.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QMessageBox>

void showWarning(QWidget* owner, const QString& text)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        owner = modal;
    else if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromUtf8(loadResString(IDS_APP_TITLE)));
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
