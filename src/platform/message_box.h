#pragma once
// Message boxes as the old framework showed them: the application's name as
// the caption, an icon chosen by the type, an OK button.

#include "platform/afx_types.h"

#include <string>

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

int AfxMessageBox(const std::string& text, UINT type = MB_OK);
