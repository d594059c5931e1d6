/*
 * Implements a document that holds no data. New clears the path and takes the untitled title. Open
 * only checks that the file can be opened for reading and then takes its path. Each title change
 * goes to the frame's caption through OnUpdateFrameTitle. Save asks for a name and adopts it only
 * when OnSaveDocument succeeds, which the base class refuses.
 */
#include "platform/doc.h"

#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/view.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QFile>
#include <QFileInfo>

BOOL CDocument::OnNewDocument()
{
    m_strPathName.clear();
    const char* untitled = LoadResString(AFX_IDS_UNTITLED);
    SetTitle(untitled ? untitled : "");
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // The QFile closes when it goes out of scope, so the file stays open only for this check.
    if (!file.open(QIODevice::ReadOnly)) {
        const char* text = LoadResString(IDS_FILE_OPEN_FAILED);
        AfxMessageBox(std::string(text ? text : "") + "\n" + path, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The document holds no data: nothing is read.
    SetPathName(path);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string&)
{
    return FALSE;
}

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    // Before AttachViews there is no frame, and the title is only stored.
    if (m_pFrame)
        m_pFrame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const std::string& path)
{
    m_strPathName = path;
    // The title is the last part of the path: "/tmp/a.txt" gives "a.txt".
    SetTitle(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
}

void CDocument::AttachViews(CFrameWnd* pFrame, CView* pView)
{
    m_pFrame = pFrame;
    m_pView = pView;
}

void CDocument::UpdateAllViews()
{
    if (m_pView)
        m_pView->OnUpdate();
}

void CDocument::OnFileSave()
{
    CFileDialog dialog(FALSE);
    if (dialog.DoModal() != IDOK)
        return;
    // The base OnSaveDocument returns FALSE, so without an override the path and title stay as
    // they were.
    if (OnSaveDocument(dialog.GetPathName()))
        SetPathName(dialog.GetPathName());
}

BOOL CDocument::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    if (id == ID_FILE_SAVE)
        return HandleCommand(pCmdUI, [this] { OnFileSave(); });
    return FALSE;
}
