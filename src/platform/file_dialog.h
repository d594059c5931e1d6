#pragma once
// The framework's file dialogs: "開く" to open, "名前を付けて保存" to save,
// offering the single all-files filter. Qt's own dialog, so that it looks
// and answers the same on every desktop (and in scripted tests).
// Saving never asks whether to replace a file: the program refuses to write
// over an existing file whatever the answer, so the question would mislead.

#include "platform/afx_types.h"

#include <string>

class CFileDialog {
public:
    explicit CFileDialog(BOOL openFileDialog);
    int DoModal();
    const std::string& GetPathName() const { return m_path; }

private:
    BOOL m_open;
    std::string m_path;
};
