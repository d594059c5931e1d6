/*
 * Wraps a QFileDialog in the open or save mode chosen at construction. DoModal takes the title and
 * filter from the resources, with fallbacks when they are missing. It returns IDOK and stores the
 * first selected path, or IDCANCEL.
 */
#include "platform/file_dialog.h"

#include "platform/app.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QFileDialog>
#include <QFileSystemModel>

CFileDialog::CFileDialog(BOOL openFileDialog) : m_open(openFileDialog) {}

int CFileDialog::DoModal()
{
    const char* title = LoadResString(m_open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE);
    const char* filter = LoadResString(AFX_IDS_ALLFILTER);
    QFileDialog dialog(AfxGetMainWindow(), QString::fromUtf8(title ? title : ""));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QString::fromUtf8(filter ? filter : "*"));
    if (m_open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    dialog.setObjectName(m_open ? QStringLiteral("openDialog") : QStringLiteral("saveDialog"));
    // The filter keeps its old text, but "*.*" here matches only names with
    // a dot; it stands for every file, so the list shows every file.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({QStringLiteral("*")});
    // On cancel, m_path keeps the value from any earlier call.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return static_cast<int>(IDCANCEL);
    // Only the first selected file is kept.
    m_path = dialog.selectedFiles().front().toStdString();
    return static_cast<int>(IDOK);
}
