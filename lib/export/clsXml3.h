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
// before anything is written.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <cstdint>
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
    // table, row and column (or the identification key) where it stands.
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

    struct Campo {
        QString nombre;
        kestro::Value valor;
    };
    using Registro = std::vector<Campo>;
    struct Tabla {
        QString nombre;
        std::vector<Registro> registros;
    };
    struct Base {
        QString nombre;
        std::vector<Tabla> tablas;
    };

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
    // The files an image was read from, byte for byte: while they stay the
    // same, the digest's reading serves the file's too.
    struct Huella {
        QString nombre;
        QString ruta;
        QString password;
        QByteArray contenido;
        bool operator==(const Huella&) const = default;
    };

    // With md5, the Windows-1252 bytes of the BASES part go into it as they are
    // made; true when they did (false when an earlier image served).
    bool Lee_Bases(const T_BasesArray& psBases, clsMD5* md5 = nullptr);
    void Comprueba_Caracteres(const T_Identificacion& psIdentifica) const;
    void Lee_Base_Datos(Base& base, const QString& ruta, const QString& password);
    void Escribe_XML(const T_Identificacion& psIdentifica, const T_XML& psXML,
                     const QString& psTitulo);
    // The rows of a table from position desde to hasta; fuera gets where the
    // first character XML refuses stands in them.
    struct Trozo {
        QString texto;
        QString fuera;
        QByteArray ansi;
        const Base* base = nullptr;
        const Tabla* tabla = nullptr;
        size_t desde = 0;
        size_t hasta = 0;
    };
    static std::vector<Trozo> Texto_Base(const Base& base, bool ansi);
    static void Escribe_Registros_XML(Trozo& trozo, bool ansi);
    static void Escribe_Registro_XML(Trozo& trozo, const Registro& registro, int numero);
    static void Escribe_Campos_XML(Trozo& trozo, const Registro& registro, int numero);
    static void Escribe_Campo_XML(Trozo& trozo, const Campo& campo, int numero);
    static bool Copia_Fichero(const QString& origen, const QString& destino, Tipo_Copia tipo);

    std::vector<Base> bases_;            // the image of the last reading
    std::vector<Huella> huellas_;        // empty when the image may not be reused
    std::vector<QString> textoBases_;    // the BASES part of the image, in pieces
    std::vector<QByteArray> ansiBases_;  // their Windows-1252 bytes, when the digest asked
    QString fueraDeXml_;                 // where the image's first character XML refuses stands
};
