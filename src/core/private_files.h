#pragma once
// Files and folders only their owner may read: backups and serial traces hold
// the radio's programming password and dealer data.

#include <string>

namespace tolvaro {

// Creates `folder` and its missing parents with mode 0700 and makes `folder`
// itself 0700 (an older program may have made it open to others). False,
// with errno set, when it is not a folder afterwards.
bool MakePrivateFolder(const std::string& folder);

// Creates `path` with mode 0600 when it does not exist; an existing file
// keeps its mode, unless `ownerOnly` (it is about to hold secrets): then it
// loses every permission of its group and of others. False, with errno set,
// when it cannot be created or made the owner's only.
bool CreatePrivateFile(const std::string& path, bool ownerOnly = false);

}  // namespace tolvaro
