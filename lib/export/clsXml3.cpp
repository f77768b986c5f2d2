#include "lib/export/clsXml3.h"

#include <QSaveFile>
#include <QtEndian>

#include "lib/export/Quillet3Error.h"
#include "lib/export/clsMD5.h"
#include "platform/provider/Catalog.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Recordset.h"

using kestro::data::Catalog;
using kestro::data::Connection;
using kestro::data::Recordset;
using quillet3::Quillet3Error;

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// Positions and counts are 16-bit in the submission format.
constexpr int kMaximoLista = 32767;
constexpr int kMaximoFilas = 32766;

[[noreturn]] void desbordamiento() {
    throw Quillet3Error(quillet3::errors::Overflow, QStringLiteral("Desbordamiento"));
}

void linea(QString& out, const QString& texto) {
    out += texto;
    out += kFinLinea;
}

}  // namespace

const T_Bases& T_BasesArray::at(int position) const {
    const long index = long(position) - lowerBound;
    if (index < 0 || index >= long(elements.size()))
        throw Quillet3Error(quillet3::errors::SubscriptOutOfRange,
                            QStringLiteral("El subíndice está fuera del intervalo"));
    return elements[size_t(index)];
}

clsXml3::clsXml3() = default;
clsXml3::~clsXml3() = default;

bool clsXml3::Se_Omite_Tabla(const QString& nombre) {
    return nombre.left(4).toUpper() == QLatin1String("MSYS") || nombre == QLatin1String("OBLIGA");
}

QString clsXml3::Codifica_Texto_XML(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString clsXml3::Texto_Valor(const kestro::Value& valor) {
    using kestro::ValueType;
    switch (valor.type()) {
        case ValueType::Empty:
        case ValueType::Null:
            return QString();
        case ValueType::Boolean:
            return valor.toBoolean() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        case ValueType::Date: {
            const QDateTime fecha = valor.toDate();
            QString texto = fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
            if (fecha.time() != QTime(0, 0))
                texto += fecha.time().toString(QStringLiteral(" HH:mm:ss"));
            return texto;
        }
        default:
            return valor.toText();
    }
}

bool clsXml3::Es_Texto_XML(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == 0x9 || c == 0xA || c == 0xD) continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= texto.size() || !texto[i + 1].isLowSurrogate()) return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

void clsXml3::Comprueba_Caracteres(const T_Identificacion& psIdentifica) const {
    const auto rechaza = [](const QString& donde) {
        throw Quillet3Error(quillet3::errors::InvalidProcedureCall,
                            QStringLiteral("Carácter no admitido en XML en ") + donde +
                                QStringLiteral("; no se ha escrito el fichero."));
    };
    for (const auto& par : psIdentifica)
        if (!Es_Texto_XML(par.second))
            rechaza(QStringLiteral("el dato de identificación ") + par.first);
    for (const auto& base : bases_)
        for (const auto& tabla : base.tablas) {
            int fila = 0;
            for (const auto& registro : tabla.registros) {
                ++fila;
                for (const auto& campo : registro)
                    if (!Es_Texto_XML(Texto_Valor(campo.valor)))
                        rechaza(QStringLiteral("la base %1, tabla %2, registro %3, campo %4")
                                    .arg(base.nombre, tabla.nombre)
                                    .arg(fila)
                                    .arg(campo.nombre));
            }
        }
}

void clsXml3::Lee_Bases(const T_BasesArray& psBases) {
    bases_.clear();
    const int superior = psBases.upperBound();
    if (superior > kMaximoLista) desbordamiento();
    for (int i = 1; i <= superior; ++i) {
        const T_Bases& elemento = psBases.at(i);
        Base base;
        base.nombre = elemento.Nombre;
        Lee_Base_Datos(base,
                       elemento.Ubicacion + elemento.Nombre + QLatin1Char('.') + elemento.Extension,
                       elemento.PassWord);
        bases_.push_back(std::move(base));
    }
}

void clsXml3::Lee_Base_Datos(Base& base, const QString& ruta, const QString& password) {
    auto conexion = std::make_shared<Connection>();
    QString cadena = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta +
                     QStringLiteral(";Persist Security Info=False");
    if (!password.isEmpty()) cadena += QStringLiteral(";Jet OLEDB:Database Password=") + password;
    conexion->setConnectionString(cadena);
    conexion->open();

    const Catalog catalogo(conexion);
    for (const auto& entrada : catalogo.tables()) {
        if (Se_Omite_Tabla(entrada.name)) continue;
        if (int(base.tablas.size()) >= kMaximoLista) desbordamiento();
        Tabla tabla;
        tabla.nombre = entrada.name;
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [") + entrada.name + QLatin1Char(']'), conexion);
        if (rs.fieldCount() > kMaximoLista) desbordamiento();
        if (!rs.eof()) rs.moveFirst();
        while (!rs.eof()) {
            if (int(tabla.registros.size()) >= kMaximoFilas) desbordamiento();
            Registro registro;
            registro.reserve(size_t(rs.fieldCount()));
            for (int c = 0; c < rs.fieldCount(); ++c)
                registro.push_back({rs.field(c).name, rs.value(c)});
            tabla.registros.push_back(std::move(registro));
            rs.moveNext();
        }
        rs.close();
        base.tablas.push_back(std::move(tabla));
    }
    conexion->close();
}

void clsXml3::Escribe_Campo_XML(QString& out, const Campo& campo) {
    out += QStringLiteral("<CMP ID='") + campo.nombre + QStringLiteral("' IMP='S' PRC='S'>");
    out += Codifica_Texto_XML(Texto_Valor(campo.valor));
    linea(out, QStringLiteral("</CMP>"));
}

void clsXml3::Escribe_Campos_XML(QString& out, const Registro& registro) {
    linea(out, QStringLiteral("<CAMPOS NUMERO='%1'>").arg(registro.size()));
    for (const auto& campo : registro) Escribe_Campo_XML(out, campo);
    linea(out, QStringLiteral("</CAMPOS>"));
}

void clsXml3::Escribe_Registro_XML(QString& out, const Registro& registro, int numero) {
    linea(out, QStringLiteral("<REGISTRO NOMBRE='%1'>").arg(numero));
    Escribe_Campos_XML(out, registro);
    linea(out, QStringLiteral("</REGISTRO>"));
}

// The BASES part, the same text for the file and for the digest.
QString clsXml3::Texto_Bases() const {
    QString out;
    linea(out, QStringLiteral("<BASES NUMERO='%1'>").arg(bases_.size()));
    for (const auto& base : bases_) {
        linea(out, QStringLiteral("<BASE NOMBRE=\"") + base.nombre + QStringLiteral("\">"));
        linea(out, QStringLiteral("<TABLAS NUMERO='%1'>").arg(base.tablas.size()));
        for (const auto& tabla : base.tablas) {
            linea(out, QStringLiteral("<TABLA NOMBRE=\"") + tabla.nombre + QStringLiteral("\">"));
            if (!tabla.registros.empty()) {
                linea(out, QStringLiteral("<REGISTROS NUMERO='%1'>").arg(tabla.registros.size()));
                int numero = 0;
                for (const auto& registro : tabla.registros)
                    Escribe_Registro_XML(out, registro, ++numero);
                linea(out, QStringLiteral("</REGISTROS>"));
            }
            linea(out, QStringLiteral("</TABLA>"));
        }
        linea(out, QStringLiteral("</TABLAS>"));
        linea(out, QStringLiteral("</BASE>"));
    }
    linea(out, QStringLiteral("</BASES>"));
    return out;
}

void clsXml3::Escribe_XML(const T_Identificacion& psIdentifica, const T_XML& psXML,
                          const QString& psTitulo) {
    QString out;
    linea(out, QStringLiteral("<?xml version='1.0'?>"));
    linea(out, QStringLiteral("<!-- ") + psTitulo + QStringLiteral(" -->"));
    linea(out, QStringLiteral("<ENTIDAD>"));
    linea(out, QStringLiteral("<IDENTIFICACION>"));
    for (const auto& par : psIdentifica)
        linea(out, QLatin1Char('<') + par.first + QLatin1Char('>') +
                       Codifica_Texto_XML(par.second) + QStringLiteral("</") + par.first +
                       QLatin1Char('>'));
    linea(out, QStringLiteral("</IDENTIFICACION>"));
    out += Texto_Bases();
    linea(out, QStringLiteral("</ENTIDAD>"));

    QByteArray bytes;
    bytes.reserve((out.size() + 1) * 2);
    bytes.append(char(0xFF));
    bytes.append(char(0xFE));
    for (QChar c : out) {
        const char16_t le = qToLittleEndian(char16_t(c.unicode()));
        bytes.append(reinterpret_cast<const char*>(&le), 2);
    }

    // Written aside and renamed, so a failed save leaves an earlier file whole.
    const QString ruta = psXML.Ubica + psXML.Nombre;
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes) != bytes.size() ||
        !fichero.commit())
        throw Quillet3Error(
            quillet3::errors::PathFileAccess,
            QStringLiteral("Error de acceso a la ruta o el archivo: ") + psXML.Nombre);
}

bool clsXml3::Generar_XML(const T_Identificacion& psIdentifica, const T_BasesArray& psBases,
                          const T_XML& psXML, const QString& psTitulo) {
    if (psBases.upperBound() <= 0) return false;
    Lee_Bases(psBases);
    Comprueba_Caracteres(psIdentifica);
    Escribe_XML(psIdentifica, psXML, psTitulo);
    return true;
}

QString clsXml3::Obten_Hash_En_XML(const QString& psApendice, const T_BasesArray& psBases,
                                   const T_XML&) {
    // The receiving side digests the same three characters in front.
    if (psApendice.size() != 3)
        throw Quillet3Error(quillet3::errors::InvalidProcedureCall,
                            QStringLiteral("El apéndice del resumen debe tener exactamente tres "
                                           "caracteres; no se ha generado el envío."));
    if (psBases.upperBound() <= 0) return QString();
    Lee_Bases(psBases);
    clsMD5 md5;
    return md5.DigestStrToHexStr(psApendice + Texto_Bases(), false);
}
