#pragma once
// Private per-user work folders in place of the shared fixed folders under
// C:\TEMP: every level the program creates is mode 0700 and must be owned by
// the user, so no other account can read a package or plant a file in it.

#include <QString>

namespace kestro::files {

// Where C:\TEMP lies: $XDG_CACHE_HOME/kestro05/TEMP (else ~/.cache/kestro05/TEMP).
// Not created by asking.
QString scratchRoot();

// Creates every missing level of folder (either separator). Levels inside
// scratchRoot() and the root's own kestro05 levels are made 0700 and checked:
// a directory, not a link, owned by this user (a wider mode is narrowed to
// 0700). Other levels are made as usual. False, with the reason, when a level
// cannot be made or fails the check.
bool createFolders(const QString& folder, QString* error = nullptr);

// Removes the regular files directly inside folder; subfolders, links (and
// what they point to) and other entries stay. The folder itself must not be a
// link and must be owned by this user. False when it cannot be opened or a
// file cannot be removed; a missing folder has nothing to remove and gives true.
bool removeRegularFiles(const QString& folder, QString* error = nullptr);

// Removes a folder with all it holds (links are removed, never followed).
bool removeTree(const QString& folder);

// A new, uniquely named private folder under scratchRoot(), removed with all
// it holds when the object goes (links are removed, never followed).
class ScratchFolder {
  public:
    explicit ScratchFolder(const QString& prefix = QStringLiteral("tmp"));
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }  // no trailing slash; "" when not made
    QString error() const { return error_; }

  private:
    QString path_;
    QString error_;
};

}  // namespace kestro::files
