#pragma once
// A lock file that any user of the folder can take: made readable by all (a
// lock needs no write), opened for reading alone where writing is refused, and
// removed by the last holder. A file nobody holds, such as one a killed
// program of another user left, is taken as if it were new.

#include <QString>

namespace kestro::system {

class LockFile {
  public:
    enum class Result { Taken, Held, Failed };

    explicit LockFile(const QString& path) : path_(path) {}
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without waiting: Held while another holds it (alone, or
    // shared when exclusive is asked), Failed when the file can be neither
    // made nor opened (the errno in error()).
    Result tryLock(bool exclusive = true);
    // Lets it go; the file goes too when nobody else holds it.
    void release();
    bool isLocked() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    int error() const { return error_; }

  private:
    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace kestro::system
