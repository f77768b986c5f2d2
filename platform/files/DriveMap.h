#pragma once
// Drive letters of the program's fixed Windows paths (A:\, C:\XAQ\...) mapped
// onto Linux folders.
//
// KESTRO05.ini, section "Unidades": one key per drive letter, e.g.
//     [Unidades]
//     A=/media/usb0
//     C=~/KESTRO05/C
// A value is an absolute folder, "~/..." under the home folder, or a folder
// relative to the program folder. A drive without a key maps to
// ~/KESTRO05/<letter> (so A:\, the diskette, is ~/KESTRO05/A).
// C:\TEMP and everything under it is always the private scratch root
// (scratchRoot() of Scratch.h), whatever C maps to.

#include <QChar>
#include <QString>
#include <map>

namespace kestro::files {

inline const QString kDriveSection = QStringLiteral("Unidades");

class DriveMap {
  public:
    DriveMap() = default;  // every drive at its default folder

    static DriveMap fromIni(const QString& iniFile, const QString& programFolder);
    static QString defaultFolder(QChar drive);

    void setFolder(QChar drive, const QString& folder);
    QString folder(QChar drive) const;  // no trailing slash

    // "X:\rest" or "X:/rest" → the drive's folder + "/rest" (a trailing
    // separator is kept); C:\TEMP\rest → scratch root + "/rest"; a path
    // without a drive only has its separators turned into "/".
    QString toLocal(const QString& path) const;

  private:
    std::map<char16_t, QString> folders_;
};

}  // namespace kestro::files
