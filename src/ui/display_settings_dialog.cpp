#include "ui/display_settings_dialog.h"

#include "engine/number_text.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

QString resText(unsigned id)
{
    const char* text = loadResString(id);
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

DisplaySettingsDialog::DisplaySettingsDialog(const DisplaySettings& settings, QWidget* parent)
    : TemplateDialog(*findDialogTemplate(IDD_DISPLAY_SETTINGS), parent), m_settings(settings)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control(IDC_EDIT_SKIP)))
        edit->setText(QString::number(settings.skip));
    const unsigned shading = settings.shading == Shading::Density ? IDC_RADIO_DENSITY : IDC_RADIO_POINTS;
    if (auto* radio = qobject_cast<QAbstractButton*>(control(shading)))
        radio->setChecked(true);
    if (auto* box = qobject_cast<QAbstractButton*>(control(IDC_CHECK_LYAPUNOV)))
        box->setChecked(settings.lyapunov);
}

void DisplaySettingsDialog::accept()
{
    const auto* edit = qobject_cast<QLineEdit*>(control(IDC_EDIT_SKIP));
    long long skip = 0;
    QString message;
    if (!edit || !parseDialogInteger(edit->text().toStdString(), &skip))
        message = resText(IDS_PARSE_INT);
    else if (skip < 0 || static_cast<unsigned long long>(skip) > kMaxSkippedIterates)
        message = QString::fromStdString(formatRangeMessage(resText(IDS_PARSE_INT_RANGE).toStdString(), 0.0,
                                                            static_cast<double>(kMaxSkippedIterates)));
    if (!message.isEmpty()) {
        showWarning(this, message);
        focusControl(IDC_EDIT_SKIP);
        return;
    }
    DisplaySettings read;
    read.skip = static_cast<std::uint64_t>(skip);
    const auto* density = qobject_cast<const QAbstractButton*>(control(IDC_RADIO_DENSITY));
    read.shading = density && density->isChecked() ? Shading::Density : Shading::Points;
    const auto* lyapunov = qobject_cast<const QAbstractButton*>(control(IDC_CHECK_LYAPUNOV));
    read.lyapunov = lyapunov && lyapunov->isChecked();
    m_settings = read;
    TemplateDialog::accept();
}
