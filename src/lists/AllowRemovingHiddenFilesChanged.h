#pragma once

// Posted with no object on the application's notification centre after the
// user changed whether hidden files and folders may be removed; the Selected
// list observes it to recheck what it holds.
inline constexpr const char* kAllowRemovingHiddenFilesChanged = "allowRemovingHiddenFilesChanged";
