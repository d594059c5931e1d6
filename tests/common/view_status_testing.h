#pragma once
// The name of a navigation's outcome, for test messages and comparisons
// that read as the outcome's own word.

#include "engine/frame/view_navigation.h"

inline const char* statusName(ViewStatus s)
{
    switch (s) {
    case ViewStatus::Changed:
        return "Changed";
    case ViewStatus::Unchanged:
        return "Unchanged";
    case ViewStatus::PrecisionLimit:
        return "PrecisionLimit";
    }
    return "?";
}
