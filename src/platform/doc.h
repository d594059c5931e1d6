#pragma once
// The document and the framework's document commands.
//
// Provides, as the old framework's document did for a program whose document
// holds no data:
// - title and path name; a new document takes the untitled name;
// - OnNewDocument, OnOpenDocument (the file is opened for reading; a file
//   that cannot be opened gives a file-error message and FALSE), and
//   OnSaveDocument, which the program overrides to say what a save writes;
// - the Save command (ID_FILE_SAVE): it always asks for a name with the save
//   dialog, also for a document that came from a file, because a save must
//   never write over the file it was opened from.
// Not provided: modified flags and save prompts (nothing ever modifies the
// document), archives, serialisation of data.

#include "platform/cmd_target.h"

#include <string>

class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const std::string& path);
    virtual BOOL OnSaveDocument(const std::string& path);

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path);

    void AttachViews(CFrameWnd* pFrame, CView* pView);
    CView* GetFirstView() const { return m_pView; }
    // Asks the view to repaint, as the framework does after New and Open.
    void UpdateAllViews();

    void OnFileSave();
    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

private:
    std::string m_strTitle;
    std::string m_strPathName;
    CFrameWnd* m_pFrame = nullptr;
    CView* m_pView = nullptr;
};
