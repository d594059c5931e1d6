#pragma once
// CZarnDoc: the document. It holds no data; the picture lives in the view's
// canvas. New and Open only retitle it. Save writes the current picture as a
// PNG file under a new name: an existing file, the one it was opened from
// included, is never truncated or overwritten.

#include "platform/doc.h"

class CZarnDoc : public CDocument {
public:
    BOOL OnNewDocument() override;
    BOOL OnSaveDocument(const std::string& path) override;
};
