#include "ui/about_dialog.h"

#include "res/dialog_templates.h"

#include <QLabel>
#include <QPixmap>

AboutDialog::AboutDialog(QWidget* parent) : TemplateDialog(aboutDialogTemplate(), parent)
{
    // The icon's place in dialog units is a few pixels narrower than the
    // 32-pixel icon with small fonts: the label grows to the whole picture.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("icon"))) {
        const QSize picture = icon->pixmap().deviceIndependentSize().toSize();
        icon->resize(icon->size().expandedTo(picture));
    }
}
