/*
 * Builds modal dialogs from dialog templates at run time and moves values between their edit
 * fields and doubles. DoModal finds the template and makes a TemplateDialog that sends Qt's accept
 * and reject back to the CDialog. Build turns each template control into a Qt widget placed in
 * dialog units, and records every control that has an id in m_controls. OnInitDialog then fills
 * the fields with UpdateData(FALSE), and OnOK reads them back with UpdateData(TRUE), ending the
 * dialog only when no exchange step failed. m_pWindow and m_controls hold the dialog's widgets
 * only while DoModal runs.
 */
#include "platform/dialog.h"

#include "engine/number_text.h"
#include "platform/app.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Qt calls accept() and reject() for its keys and the close box; routing them to the owner lets
// OnOK validate before anything closes. Finish calls QDialog::done directly, because going through
// accept() would lead back into OnOK.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void accept() override { m_owner->OnOK(); }
    void reject() override { m_owner->OnCancel(); }
    void Finish(int result) { QDialog::done(result); }

private:
    CDialog* m_owner;
};

namespace {

struct BaseUnits {
    int x;
    int y;
};

// total/26 is twice the average width of the 52 letters, so adding one and halving rounds that
// average to the nearest pixel; a total of 338 px gives 13, then (13+1)/2 = 7.
BaseUnits DialogBaseUnits(const QFont& font)
{
    // The average width of the Latin letters, rounded as the old system did,
    // and the font's height.
    const QFontMetrics fm(font);
    const int total = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(total / 26 + 1) / 2, fm.height()};
}

// Dialog units are a quarter of bu.x across and an eighth of bu.y down, each truncated on its own;
// with bu = {7, 16}, x = 10 gives 70/4 = 17 px and y = 20 gives 320/8 = 40 px.
QRect ToPixels(const BaseUnits& bu, int x, int y, int cx, int cy)
{
    return QRect(x * bu.x / 4, y * bu.y / 8, cx * bu.x / 4, cy * bu.y / 8);
}

} // namespace

// The guard keeps one bad field from producing two boxes, for example a DDV check after a DDX that
// already failed. With no dialog, only the message is shown.
void CDataExchange::Fail(UINT controlId, const std::string& message)
{
    if (m_failed)
        return;
    m_failed = true;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    if (m_pDlg)
        m_pDlg->GotoDlgCtrl(controlId);
}

CDialog::CDialog(UINT templateId) : m_templateId(templateId) {}

CDialog::~CDialog() = default;

QDialog* CDialog::Window() const
{
    return m_pWindow;
}

void CDialog::Build(const DialogTemplateRes& res)
{
    // The template's point size overrides the application font only when it is positive, and the
    // base units come from this same font, so the layout scales with it.
    QFont font = QApplication::font();
    if (res.pointSize > 0)
        font.setPointSize(res.pointSize);
    m_pWindow->setFont(font);
    m_pWindow->setWindowTitle(QString::fromUtf8(res.caption));
    const BaseUnits bu = DialogBaseUnits(font);
    const QRect client = ToPixels(bu, 0, 0, res.cx, res.cy);
    m_pWindow->setFixedSize(client.size());

    // These trace the chain of focusable controls in template order, for the tab order and the
    // initial focus.
    QWidget* previousFocusable = nullptr;
    QWidget* firstFocusable = nullptr;
    QList<QGroupBox*> groups;
    for (const DialogControlRes& c : res.controls) {
        const QString text = QString::fromUtf8(c.text ? c.text : "");
        QWidget* w = nullptr;
        switch (c.kind) {
        // An icon control always shows the program's 32-pixel icon; its template text is ignored.
        case DialogControlRes::Icon: {
            auto* label = new QLabel(m_pWindow);
            label->setPixmap(QIcon(QString::fromUtf8(AppIcon32Path)).pixmap(32, 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case DialogControlRes::Static:
        case DialogControlRes::CenteredStatic: {
            auto* label = new QLabel(m_pWindow);
            label->setTextFormat(Qt::PlainText);
            // Unless the control has the NoPrefix style, every "&" is removed from the label text.
            QString shown = text;
            if (!(c.style & DialogControlRes::NoPrefix))
                shown.replace(QStringLiteral("&"), QString()); // a label's mnemonic leads nowhere here
            label->setText(shown);
            label->setAlignment((c.kind == DialogControlRes::CenteredStatic ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            w = label;
            break;
        }
        case DialogControlRes::DefPushButton:
        case DialogControlRes::PushButton: {
            auto* button = new QPushButton(text, m_pWindow);
            button->setAutoDefault(true);
            button->setDefault(c.kind == DialogControlRes::DefPushButton);
            button->setFocusPolicy(Qt::StrongFocus);
            const UINT id = c.id;
            // Only IDOK and IDCANCEL act; a click on any other push button does nothing here. The
            // id is captured by value, and the dialog serves as the connection's context, so the
            // connection goes away with it.
            QObject::connect(button, &QPushButton::clicked, m_pWindow, [this, id] {
                if (id == IDOK)
                    OnOK();
                else if (id == IDCANCEL)
                    OnCancel();
            });
            w = button;
            break;
        }
        case DialogControlRes::GroupBox: {
            auto* group = new QGroupBox(text, m_pWindow);
            group->setFocusPolicy(Qt::NoFocus);
            // The frame line runs through the middle of the title, at the
            // box's top edge plus half a line, where the template's controls
            // expect it; Qt's own group box puts the whole title above the
            // line and so pushes the line into the first row of controls.
            group->setStyleSheet(QStringLiteral(
                "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                " left: 0.5em; padding: 0 0.2em; }"));
            // Group boxes are collected so they can be lowered once every control exists.
            groups.append(group);
            w = group;
            break;
        }
        case DialogControlRes::Edit: {
            auto* edit = new QLineEdit(m_pWindow);
            edit->setAlignment((c.style & DialogControlRes::RightAlign) ? Qt::AlignRight : Qt::AlignLeft);
            edit->setFocusPolicy(Qt::StrongFocus);
            w = edit;
            break;
        }
        }
        // Position and size come from the template, converted with the same base units as the
        // client area.
        w->setGeometry(ToPixels(bu, c.x, c.y, c.cx, c.cy));
        // Controls with IDC_STATIC are not registered, so GetDlgItem and the text accessors cannot
        // reach them.
        if (c.id != IDC_STATIC) {
            w->setObjectName(QStringLiteral("control%1").arg(c.id));
            m_controls[c.id] = w;
        }
        // Only widgets that accept Tab focus join the chain, meaning buttons and edits with
        // StrongFocus; labels and group boxes are left out.
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previousFocusable)
                QWidget::setTabOrder(previousFocusable, w);
            else
                firstFocusable = w;
            previousFocusable = w;
        }
    }
    // Group boxes frame the controls drawn over them.
    for (QGroupBox* g : groups)
        g->lower();
    if (firstFocusable)
        firstFocusable->setFocus(Qt::OtherFocusReason);
}

int CDialog::DoModal()
{
    // An unknown template id returns -1 and shows nothing.
    const DialogTemplateRes* res = FindDialogTemplate(m_templateId);
    if (!res)
        return -1;
    // The dialog lives on this stack frame, and m_pWindow points to it only until exec returns.
    // Build must come before OnInitDialog, because the exchange needs the controls in m_controls.
    TemplateDialog window(this, AfxGetMainWindow());
    window.setObjectName(QStringLiteral("dialog%1").arg(m_templateId));
    m_pWindow = &window;
    Build(*res);
    OnInitDialog();
    // exec returns whatever EndDialog passed to Finish, normally IDOK or IDCANCEL.
    const int result = window.exec();
    // Once these are cleared, a later EndDialog does nothing and GetDlgItem returns null.
    m_pWindow = nullptr;
    m_controls.clear();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    // DoModal ignores the returned value.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed read keeps the dialog open; Fail has already shown the message and focused the
    // field.
    if (!UpdateData(TRUE))
        return;
    EndDialog(static_cast<int>(IDOK));
}

void CDialog::OnCancel()
{
    // Cancel reads nothing back, so the bound variables keep their values.
    EndDialog(static_cast<int>(IDCANCEL));
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // A new exchange object on each call starts with the failed flag cleared.
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::EndDialog(int result)
{
    if (m_pWindow)
        m_pWindow->Finish(result);
}

QWidget* CDialog::GetDlgItem(UINT id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Returns the text of an edit, label or button, and an empty string for a group box or an unknown
// id.
std::string CDialog::GetDlgItemText(UINT id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text().toStdString();
    return {};
}

// Only edits and labels take text; buttons, group boxes and unknown ids are left unchanged.
void CDialog::SetDlgItemText(UINT id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    const QString s = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(s);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(s);
}

void CDialog::GotoDlgCtrl(UINT id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    if (!w->isActiveWindow())
        w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

// Recording the control lets a DDV_MinMaxDouble that follows report against this field, so
// DoDataExchange must call DDX_Text before the range check for the same field.
void DDX_Text(CDataExchange* pDX, UINT controlId, double& value)
{
    if (pDX->Failed())
        return;
    pDX->m_idLastControl = controlId;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlg->SetDlgItemText(controlId, ShowDialogNumber(value));
        return;
    }
    double read = 0.0;
    // When parsing fails, value keeps its old content.
    if (!ParseDialogNumber(pDX->m_pDlg->GetDlgItemText(controlId), &read)) {
        const char* text = LoadResString(AFX_IDP_PARSE_REAL);
        pDX->Fail(controlId, text ? text : "");
        return;
    }
    value = read;
}

// This checks the variable that DDX_Text has just written, and only when saving. The bounds are
// inclusive: with 0 and 100, a value of 100 passes and 100.5 fails, and the focus goes to
// m_idLastControl.
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minValue || value > maxValue)
        pDX->Fail(pDX->m_idLastControl, FormatRangeMessage(LoadResString(AFX_IDP_PARSE_REAL_RANGE), minValue, maxValue));
}
