#pragma once
// The submission export: the send databases of a justification as the
// submission XML, the digest of its database part, and the compression of the
// submission's files.
//
// A value's text, the same in the file and in the digest (Texto_Valor):
//   text and memo as stored; whole numbers (and doubles without a fraction)
//   as digits; other numbers with a decimal comma, up to 15 significant digits
//   (a single's own 7), no grouping; dates "dd/mm/yyyy", followed by
//   " hh:mm:ss" when a time is present; yes/no "Verdadero" / "Falso", the
//   words of Spanish regional settings; Null (and empty) as nothing.
// A text holding a character XML 1.0 does not allow (the control characters
// but tab, CR and LF, lone surrogates, U+FFFE, U+FFFF) stops Generar_XML
// before anything is written. The rows are read one at a time and their text
// goes out in pieces: memory stays flat whatever the size of the databases.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/export/Quillet3Export.h"
#include "platform/values/Value.h"

// Database descriptor. The path is Ubicacion + Nombre + "." + Extension.
struct T_Bases {
    QString Ubicacion;  // folder, ending with the separator
    QString Nombre;     // file name without extension; the database's name in the XML
    QString Extension;  // without the dot
    QString PassWord;   // empty when the database has none
};

// File descriptor. The path is Ubica + Nombre.
struct T_XML {
    QString Ubica;      // folder, ending with the separator
    QString Nombre;     // file name with its extension
    QString Extension;  // extension of the final compressed copy
};

enum class Tipo_Copia : int32_t { Sobreescribir = 0, No_sobreescribir = 1 };

// An array of descriptors with its own lower bound; the export reads positions
// 1 to the upper bound, whatever the lower bound is.
struct QUILLET3_EXPORT T_BasesArray {
    int lowerBound = 1;
    std::vector<T_Bases> elements;

    int upperBound() const { return lowerBound + int(elements.size()) - 1; }
    // Subscript out of range (9) outside the bounds.
    const T_Bases& at(int position) const;
};

// Identification pairs, key and value, in the order of the XML lines.
using T_Identificacion = std::vector<QPair<QString, QString>>;

class clsMD5;
class QTemporaryFile;
namespace kestro::data {
class Connection;
class RowReader;
using ConnectionPtr = std::shared_ptr<Connection>;
}  // namespace kestro::data

class QUILLET3_EXPORT clsXml3 {
  public:
    clsXml3();
    // The operations are virtual so that an object made by another copy of
    // the library (the registered one, CreaExportador.h) runs that copy's code.
    virtual ~clsXml3();
    clsXml3(const clsXml3&) = delete;
    clsXml3& operator=(const clsXml3&) = delete;

    // Writes psXML.Ubica + psXML.Nombre (UTF-16LE with a byte-order mark, CR LF
    // lines); nothing is written and false returned when psBases is empty.
    // Every failure is raised; an earlier file stays as it was.
    // A character XML does not allow raises an error naming the database,
    // table, the row's key and column (or the identification key) where it stands.
    virtual bool Generar_XML(const T_Identificacion& psIdentifica, const T_BasesArray& psBases,
                             const T_XML& psXML, const QString& psTitulo);
    // Zips the file, copies the archive under psFichXML.Extension and removes
    // the folder's archives; leaves the library's folder current. A final
    // extension "zip" (any case) is refused: the clean-up would remove the copy.
    virtual bool Comprime_XML(const T_XML& psFichXML);
    // MD5 (upper-case hex) of psApendice followed by the BASES part the same
    // databases give in the XML, as Windows-1252 bytes; empty when psBases is.
    // The appendix must be exactly three characters.
    virtual QString Obten_Hash_En_XML(const QString& psApendice, const T_BasesArray& psBases,
                                      const T_XML& psXML);

    // Whether the export leaves a catalogue entry out: names beginning "MSYS"
    // in any case, and "OBLIGA" in exactly that case.
    static bool Se_Omite_Tabla(const QString& nombre);
    // "&", "<", ">" and the double quote as entities; everything else as it is.
    static QString Codifica_Texto_XML(const QString& texto);
    // A value's text in the file and the digest (see the top of this file).
    static QString Texto_Valor(const kestro::Value& valor);
    // Whether every character of the text may stand in an XML 1.0 document.
    static bool Es_Texto_XML(const QString& texto);

  private:
    // What a reading found out besides its text.
    struct Lectura {
        QString fuera;             // where the first character XML refuses stands; empty when none
        bool paraEnFuera = false;  // that character raises at once
    };
    // A piece of the BASES part as it is rendered (see clsXml3.cpp).
    struct Trozo;
    // Reads the databases and gives the BASES part in pieces, in order, to
    // pfTrozo: nothing of the rows is held beyond one piece.
    static Lectura Recorre_Bases(const T_BasesArray& psBases, bool pbParaEnFuera,
                                 const std::function<void(Trozo&)>& pfTrozo);
    // The same, read on a thread of its own while pfTrozo runs on this one.
    static Lectura Recorre_En_Paralelo(const T_BasesArray& psBases, bool pbParaEnFuera,
                                       const std::function<void(Trozo&)>& pfTrozo);
    static void Lee_Base_Datos(const QString& nombre, const QString& ruta, const QString& password,
                               Trozo& trozo, Lectura& lectura,
                               const std::function<void(Trozo&)>& pfTrozo);
    static bool Agrega_Directo(Trozo& trozo, const kestro::data::RowReader& rs, int columna);
    static QString Texto_Celda(const kestro::data::RowReader& rs, int columna);
    // The row's key as "COLUMN = value, ...", for a message.
    static QString Clave_Fila(const kestro::data::ConnectionPtr& conexion, const QString& tabla,
                              const kestro::data::RowReader& rs,
                              const std::vector<QString>& nombres);
    static QString Cabecera_XML(const T_Identificacion& psIdentifica, const QString& psTitulo);
    void Comprueba_Caracteres(const T_Identificacion& psIdentifica) const;
    // Whole or not at all; the errno of a failure in *error.
    static bool Copia_Fichero(const QString& origen, const QString& destino, Tipo_Copia tipo,
                              int* error = nullptr);

    // The digest's reading, kept as a file beside the XML so that Generar_XML
    // on the same unchanged databases writes it instead of reading them again.
    struct Huella {
        QString ruta;
        QString nombre;
        QString password;
        QByteArray resumen;  // the file's place, size, time and header
        bool operator==(const Huella&) const = default;
    };
    static std::optional<std::vector<Huella>> Huellas(const T_BasesArray& psBases);
    void Olvida();

    std::vector<Huella> huellas_;                 // empty when no reading may be reused
    std::unique_ptr<QTemporaryFile> textoBases_;  // that reading's BASES part, in pieces
    QString fueraDeXml_;                          // what that reading found XML refuses
};
