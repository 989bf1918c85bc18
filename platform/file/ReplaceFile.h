// Replacing a file's whole content so that a failure never leaves it
// broken: the new content goes to a temporary file in the same folder,
// every write is checked, and only a complete file is renamed over the old
// one. On failure the old file is untouched and the temporary one removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes the parts one after the other as the file's new content. An
// existing file keeps its permissions; a new one gets them from the umask.
// False on failure, with the system's error number in *pErrno when given.
bool ReplaceFile(const std::string& path, const std::vector<std::string_view>& parts,
                 int* pErrno = nullptr);
