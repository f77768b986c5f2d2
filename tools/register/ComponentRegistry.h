#pragma once
// The component registry of the program's shared libraries: a text file in the
// user's configuration folder with one registered library path a line, and the
// register tool kestro-regsvr that changes it ("/u" unregisters, "/s" keeps
// quiet, as the system's registration command takes them).

#include <QString>
#include <QStringList>

namespace kestro::registry {

struct Outcome {
    bool ok = false;
    QString message;  // what the tool shows
};

class ComponentRegistry {
  public:
    explicit ComponentRegistry(QString file = defaultFile());
    // "<config>/KESTRO05/componentes.txt"
    static QString defaultFile();

    // Only an existing ELF shared object is registered; the library is read,
    // never loaded. Paths are kept absolute and canonical, each once.
    Outcome registerLibrary(const QString& path);
    Outcome unregisterLibrary(const QString& path);
    QStringList entries() const;

  private:
    bool change(const QString& library, bool add, QString* error);
    QString file_;
};

// The register tool: [/u] [/s] <library>. Shows its outcome unless silent;
// returns the process exit code (0 success).
int runTool(const QStringList& arguments, ComponentRegistry& registry);

}  // namespace kestro::registry
