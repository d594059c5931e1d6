/*
 * Saving asks the first view to write its canvas as a PNG; anything but a written file shows one
 * exclamation box naming the failure and the path, and reports failure.
 */
#include "app/zarn_doc.h"

#include "platform/message_box.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "view/zarn_view.h"

BOOL CZarnDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

BOOL CZarnDoc::OnSaveDocument(const std::string& path)
{
    auto* view = dynamic_cast<CZarnView*>(GetFirstView());
    // Without a view of this type, the save counts as failed.
    const NewFileResult result = view ? view->SaveCanvasPng(path) : NewFileResult::Failed;
    if (result == NewFileResult::Written)
        return TRUE;
    const unsigned message = result == NewFileResult::AlreadyExists ? IDS_FILE_ALREADY_EXISTS
                                                                    : IDS_PICTURE_SAVE_FAILED;
    const char* text = LoadResString(message);
    AfxMessageBox(std::string(text ? text : "") + "\n" + path, MB_ICONEXCLAMATION);
    return FALSE;
}
