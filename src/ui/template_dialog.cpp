/*
 * Builds a fixed-size dialog from a template resource whose control positions and sizes are in
 * dialog units, turned into pixels from the dialog font's average letter width and height.
 * Controls are created in template order, which also becomes the tab order. Adjacent radio buttons
 * share one exclusive group, group boxes are lowered beneath the controls they frame, and buttons
 * named as OK or Cancel close the dialog. focusControl and eventFilter together focus a control
 * and select a line edit's text, waiting for the edit's next FocusIn when the focus does not
 * arrive at once.
 */
#include "ui/template_dialog.h"

#include "res/commands.h"
#include "res/dialog_templates.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The font's base units in pixels: x the average letter width, y the line height.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits dialogBaseUnits(const QFont& font)
{
    // The average width of the Latin letters, rounded half up as dialog
    // units always were, and the font's height.
    const QFontMetrics fm(font);
    const int total = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // total / 26 is twice the average of the 52 letters, so adding 1 and halving rounds half up: a
    // total of 338 gives 13, then 7 for an average of 6.5.
    return {(total / 26 + 1) / 2, fm.height()};
}

QRect toPixels(const BaseUnits& bu, int x, int y, int cx, int cy)
{
    // A horizontal dialog unit is a quarter of bu.x and a vertical one an eighth of bu.y, each
    // truncated separately: with bu.x = 7, x = 10 gives 70 / 4 = 17 pixels.
    return QRect(x * bu.x / 4, y * bu.y / 8, cx * bu.x / 4, cy * bu.y / 8);
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplateRes& res, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(res.name));
    build(res);
}

void TemplateDialog::build(const DialogTemplateRes& res)
{
    QFont font = QApplication::font();
    // A point size of zero or less keeps the application font.
    if (res.pointSize > 0)
        font.setPointSize(res.pointSize);
    setFont(font);
    setWindowTitle(QCoreApplication::translate(res.context, res.caption));
    const BaseUnits bu = dialogBaseUnits(font);
    setFixedSize(toPixels(bu, 0, 0, res.cx, res.cy).size());

    QWidget* previousFocusable = nullptr;
    QWidget* firstFocusable = nullptr;
    QList<QGroupBox*> groups;
    // Radio buttons are exclusive within a run of adjacent ones only, not
    // across the whole dialog as Qt would have them.
    QButtonGroup* radios = nullptr;
    for (const DialogControlRes& c : res.controls) {
        // Any other kind of control ends the current run, so the next radio button opens a new
        // group.
        if (c.kind != DialogControlRes::RadioButton)
            radios = nullptr;
        // An empty text skips the translation lookup and gives an empty string.
        const QString text = *c.text ? QCoreApplication::translate(res.context, c.text) : QString();
        const QString name = c.name ? QString::fromLatin1(c.name) : QString();
        QWidget* w = nullptr;
        switch (c.kind) {
        case DialogControlRes::Icon: {
            // The templates' only picture is the application icon.
            auto* label = new QLabel(this);
            label->setPixmap(QIcon(QString::fromUtf8(AppIcon32Path)).pixmap(32, 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case DialogControlRes::Static:
        case DialogControlRes::CenteredStatic: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            QString shown = text;
            // With the NoPrefix style the ampersands stay as typed.
            if (!(c.style & DialogControlRes::NoPrefix))
                shown.replace(QStringLiteral("&"), QString());  // a label's mnemonic leads nowhere here
            label->setText(shown);
            label->setAlignment((c.kind == DialogControlRes::CenteredStatic ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            w = label;
            break;
        }
        case DialogControlRes::DefPushButton:
        case DialogControlRes::PushButton: {
            auto* button = new QPushButton(text, this);
            // Auto-default makes a focused button the one Enter presses.
            button->setAutoDefault(true);
            // Only a DefPushButton is the default when the dialog opens; auto-default lets
            // whichever button has the focus take Enter instead.
            button->setDefault(c.kind == DialogControlRes::DefPushButton);
            button->setFocusPolicy(Qt::StrongFocus);
            // Buttons are matched by object name; any other push button gets no connection here.
            if (name == QLatin1String(OkButtonName))
                connect(button, &QPushButton::clicked, this, &QDialog::accept);
            else if (name == QLatin1String(CancelButtonName))
                connect(button, &QPushButton::clicked, this, &QDialog::reject);
            w = button;
            break;
        }
        case DialogControlRes::GroupBox: {
            auto* group = new QGroupBox(text, this);
            group->setFocusPolicy(Qt::NoFocus);
            // Qt's own group box puts the whole title above the frame line
            // and so pushes the line into the first row of controls.
            group->setStyleSheet(
                QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                               " left: 0.5em; padding: 0 0.2em; }"));
            groups.append(group);
            w = group;
            break;
        }
        case DialogControlRes::RadioButton: {
            auto* button = new QRadioButton(text, this);
            button->setFocusPolicy(Qt::StrongFocus);
            if (!radios)
                radios = new QButtonGroup(this);
            radios->addButton(button);
            w = button;
            break;
        }
        case DialogControlRes::CheckBox: {
            auto* box = new QCheckBox(text, this);
            box->setFocusPolicy(Qt::StrongFocus);
            w = box;
            break;
        }
        case DialogControlRes::ComboBox: {
            auto* box = new QComboBox(this);
            box->setFocusPolicy(Qt::StrongFocus);
            w = box;
            break;
        }
        case DialogControlRes::Edit: {
            auto* edit = new QLineEdit(this);
            edit->setAlignment((c.style & DialogControlRes::RightAlign) ? Qt::AlignRight : Qt::AlignLeft);
            edit->setFocusPolicy(Qt::StrongFocus);
            w = edit;
            break;
        }
        }
        w->setGeometry(toPixels(bu, c.x, c.y, c.cx, c.cy));
        // The object name is what subclasses look controls up by, as RunParamDialog does with its
        // field names.
        w->setObjectName(name);
        // Only controls taking tab focus are chained, in template order; labels, icons and the
        // group boxes (set to NoFocus) are left out.
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previousFocusable)
                QWidget::setTabOrder(previousFocusable, w);
            else
                firstFocusable = w;
            previousFocusable = w;
        }
    }
    // A group box made before the controls it frames would lie above them; lowering it keeps them
    // visible and clickable.
    for (QGroupBox* g : groups)
        g->lower();
    if (firstFocusable)
        firstFocusable->setFocus(Qt::OtherFocusReason);
}

// Focuses w and, when it is a line edit, selects all its text; a null w does nothing.
void TemplateDialog::focusControl(QWidget* w)
{
    if (!w)
        return;
    // Only one edit can wait for its selection; one left pending by an earlier call is dropped.
    if (m_selectOnFocusIn) {
        m_selectOnFocusIn->removeEventFilter(this);
        m_selectOnFocusIn = nullptr;
    }
    // The window is activated first so that the focus can land in it.
    if (!w->isActiveWindow())
        w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit)
        return;
    // Selecting before the edit holds the focus could be undone when the focus arrives, so without
    // the focus the selection waits for the edit's next FocusIn.
    if (edit->hasFocus()) {
        edit->selectAll();
        return;
    }
    m_selectOnFocusIn = edit;
    edit->installEventFilter(this);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    // One-shot: the filter is removed on the first FocusIn, so later focus changes keep the user's
    // own selection; the event still goes on to the edit.
    if (event->type() == QEvent::FocusIn && m_selectOnFocusIn && watched == m_selectOnFocusIn) {
        m_selectOnFocusIn->removeEventFilter(this);
        m_selectOnFocusIn->selectAll();
        m_selectOnFocusIn = nullptr;
    }
    return QDialog::eventFilter(watched, event);
}
