#include "lib/export/clsXml3.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>

#include "lib/export/Quillet3Error.h"
#include "lib/export/clsMD5.h"
#include "platform/profile/Windows1252.h"
#include "platform/provider/Catalog.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Recordset.h"

using kestro::data::Catalog;
using kestro::data::Connection;
using kestro::data::Recordset;
using quillet3::Quillet3Error;

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

constexpr int kMaximoHilos = 8;
constexpr size_t kFilasMinimas = 256;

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

void linea(QString& out, QLatin1StringView texto) {
    out += texto;
    out += kFinLinea;
}

void numero(QString& out, size_t valor) {
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, valor).ptr;
    out += QLatin1StringView(cifras, fin - cifras);
}

// "<ETIQUETA NUMERO='n'>" and its line end.
void lineaNumero(QString& out, QLatin1StringView etiqueta, size_t valor) {
    out += etiqueta;
    numero(out, valor);
    out += QLatin1StringView("'>\r\n");
}

void agregaCodificado(QString& out, QStringView texto) {
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QLatin1StringView entidad;
        switch (texto[i].unicode()) {
            case '&':
                entidad = QLatin1StringView("&amp;");
                break;
            case '<':
                entidad = QLatin1StringView("&lt;");
                break;
            case '>':
                entidad = QLatin1StringView("&gt;");
                break;
            case '"':
                entidad = QLatin1StringView("&quot;");
                break;
            default:
                continue;
        }
        out += texto.sliced(desde, i - desde);
        out += entidad;
        desde = i + 1;
    }
    out += texto.sliced(desde);
}

// The bytes of a database file as it stands, or nothing when they cannot tell
// its content (unreadable, or a journal beside it holding part of it).
std::optional<QByteArray> contenidoBase(const QString& ruta) {
    for (const char* diario : {"-wal", "-journal"})
        if (QFileInfo::exists(ruta + QLatin1StringView(diario))) return std::nullopt;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = fichero.readAll();
    if (fichero.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// Adds the text's Windows-1252 bytes to the digest a block at a time, giving
// the bytes kestro::text::toWindows1252 gives for the whole text.
QByteArray aWindows1252(const QString& texto) {
    const auto* p = reinterpret_cast<const char16_t*>(texto.utf16());
    const qsizetype n = texto.size();
    QByteArray bytes(n, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Eight characters of the ASCII range at a time: their low bytes.
        const __m128i ascii = _mm_set1_epi16(short(0xFF80));
        while (i + 8 <= n) {
            const __m128i ocho = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(ocho, ascii), _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(ocho, ocho));
            k += 8;
            i += 8;
        }
        if (i >= n) break;
#endif
        const char16_t c = p[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[k++] = char(c);
            ++i;
            continue;
        }
        // The page's own rule for the rest; a pair is one character.
        const qsizetype largo =
            QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]) ? 2 : 1;
        const QByteArray uno =
            kestro::text::toWindows1252(QString(reinterpret_cast<const QChar*>(p + i), largo));
        for (char b : uno) out[k++] = b;
        i += largo;
    }
    bytes.truncate(k);
    return bytes;
}

// Past this the digest overflows whatever the pieces are.
constexpr qsizetype kLimiteResumen = qsizetype(1) << 28;

void resume(clsMD5& md5, const QByteArray& bytes) {
    md5.MD5Update(int32_t(qMin(bytes.size(), kLimiteResumen)), bytes, false);
}

// The text's UTF-16LE bytes, written in large blocks.
bool escribeUtf16(QSaveFile& fichero, const QString& texto) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const qint64 largo = texto.size() * 2;
        return fichero.write(reinterpret_cast<const char*>(texto.utf16()), largo) == largo;
    } else {
        constexpr qsizetype kBloque = qsizetype(1) << 16;
        QByteArray bytes;
        for (qsizetype i = 0; i < texto.size(); i += kBloque) {
            const QStringView trozo = QStringView(texto).sliced(i, qMin(kBloque, texto.size() - i));
            bytes.resize(trozo.size() * 2);
            qToLittleEndian<char16_t>(trozo.utf16(), trozo.size(), bytes.data());
            if (fichero.write(bytes) != bytes.size()) return false;
        }
        return true;
    }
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
    agregaCodificado(out, texto);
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
    if (!fueraDeXml_.isEmpty()) rechaza(fueraDeXml_);
}

bool clsXml3::Lee_Bases(const T_BasesArray& psBases, clsMD5* md5) {
    const int superior = psBases.upperBound();
    if (superior > kMaximoLista) desbordamiento();
    const auto ruta = [](const T_Bases& elemento) {
        return elemento.Ubicacion + elemento.Nombre + QLatin1Char('.') + elemento.Extension;
    };
    // What the files hold now; a position out of range leaves it to the
    // reading below to raise its error where it always did.
    const auto huellas = [&]() -> std::optional<std::vector<Huella>> {
        if (psBases.lowerBound > 1) return std::nullopt;
        std::vector<Huella> out;
        for (int i = 1; i <= superior; ++i) {
            const T_Bases& elemento = psBases.at(i);
            Huella huella{elemento.Nombre, ruta(elemento), elemento.PassWord, {}};
            auto contenido = contenidoBase(huella.ruta);
            if (!contenido) return std::nullopt;
            huella.contenido = std::move(*contenido);
            out.push_back(std::move(huella));
        }
        return out;
    };
    auto antes = huellas();
    if (antes && !huellas_.empty() && *antes == huellas_) return false;

    bases_.clear();
    huellas_.clear();
    textoBases_.clear();
    ansiBases_.clear();
    fueraDeXml_.clear();
    const size_t cuantas = size_t(std::max(superior, 0));
    bases_.reserve(cuantas);  // the threads below hold on to its elements
    Trozo apertura;
    lineaNumero(apertura.texto, QLatin1StringView("<BASES NUMERO='"), cuantas);
    Trozo cierre;
    linea(cierre.texto, QLatin1StringView("</BASES>"));
    if (md5) resume(*md5, aWindows1252(apertura.texto));

    // A database is written (and digested, in order) while the next is read.
    std::vector<std::vector<Trozo>> porBase(cuantas);
    std::vector<std::exception_ptr> errores(cuantas);
    std::jthread anterior;
    for (int i = 1; i <= superior; ++i) {
        const T_Bases& elemento = psBases.at(i);
        Base base;
        base.nombre = elemento.Nombre;
        Lee_Base_Datos(base, ruta(elemento), elemento.PassWord);
        bases_.push_back(std::move(base));
        const size_t k = size_t(i - 1);
        anterior = std::jthread(
            [this, k, md5, &porBase, &errores, previo = std::move(anterior)]() mutable {
                try {
                    porBase[k] = Texto_Base(bases_[k], md5 != nullptr);
                } catch (...) {
                    errores[k] = std::current_exception();
                }
                if (previo.joinable()) previo.join();
                if (!md5 || errores[k]) return;
                try {
                    for (const Trozo& trozo : porBase[k]) resume(*md5, trozo.ansi);
                } catch (...) {
                    errores[k] = std::current_exception();
                }
            });
    }
    if (anterior.joinable()) anterior.join();
    for (const auto& error : errores)
        if (error) std::rethrow_exception(error);
    if (md5) resume(*md5, aWindows1252(cierre.texto));

    const auto guarda = [&](Trozo& trozo) {
        if (fueraDeXml_.isEmpty()) fueraDeXml_ = trozo.fuera;
        if (md5)
            ansiBases_.push_back(trozo.tabla ? std::move(trozo.ansi) : aWindows1252(trozo.texto));
        textoBases_.push_back(std::move(trozo.texto));
    };
    guarda(apertura);
    for (auto& trozos : porBase)
        for (auto& trozo : trozos) guarda(trozo);
    guarda(cierre);
    // Kept for the next call only when the reading left the files as they were.
    if (antes && !antes->empty() && huellas() == antes) huellas_ = std::move(*antes);
    return md5 != nullptr;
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
        std::vector<QString> nombres;
        for (int c = 0; c < rs.fieldCount(); ++c) nombres.push_back(rs.field(c).name);
        if (!rs.eof()) rs.moveFirst();
        while (!rs.eof()) {
            if (int(tabla.registros.size()) >= kMaximoFilas) desbordamiento();
            Registro registro;
            registro.reserve(nombres.size());
            for (int c = 0; c < int(nombres.size()); ++c)
                registro.push_back({nombres[size_t(c)], rs.value(c)});
            tabla.registros.push_back(std::move(registro));
            rs.moveNext();
        }
        rs.close();
        base.tablas.push_back(std::move(tabla));
    }
    conexion->close();
}

void clsXml3::Escribe_Campo_XML(Trozo& trozo, const Campo& campo, int numero) {
    QString& out = trozo.texto;
    out += QLatin1StringView("<CMP ID='");
    out += campo.nombre;
    out += QLatin1StringView("' IMP='S' PRC='S'>");
    const QString texto = Texto_Valor(campo.valor);
    if (trozo.fuera.isEmpty() && !Es_Texto_XML(texto))
        trozo.fuera = QStringLiteral("la base %1, tabla %2, registro %3, campo %4")
                          .arg(trozo.base->nombre, trozo.tabla->nombre)
                          .arg(numero)
                          .arg(campo.nombre);
    agregaCodificado(out, texto);
    out += QLatin1StringView("</CMP>\r\n");
}

void clsXml3::Escribe_Campos_XML(Trozo& trozo, const Registro& registro, int numero) {
    lineaNumero(trozo.texto, QLatin1StringView("<CAMPOS NUMERO='"), registro.size());
    for (const auto& campo : registro) Escribe_Campo_XML(trozo, campo, numero);
    linea(trozo.texto, QLatin1StringView("</CAMPOS>"));
}

void clsXml3::Escribe_Registro_XML(Trozo& trozo, const Registro& registro, int numero) {
    lineaNumero(trozo.texto, QLatin1StringView("<REGISTRO NOMBRE='"), size_t(numero));
    Escribe_Campos_XML(trozo, registro, numero);
    linea(trozo.texto, QLatin1StringView("</REGISTRO>"));
}

void clsXml3::Escribe_Registros_XML(Trozo& trozo, bool ansi) {
    qsizetype campos = 0;
    for (size_t r = trozo.desde; r < trozo.hasta; ++r)
        campos += qsizetype(trozo.tabla->registros[r].size());
    trozo.texto.reserve(campos * 56 + 64);
    for (size_t r = trozo.desde; r < trozo.hasta; ++r)
        Escribe_Registro_XML(trozo, trozo.tabla->registros[r], int(r + 1));
    if (ansi) trozo.ansi = aWindows1252(trozo.texto);
}

// One database's share of the BASES part, the same text for the file and
// for the digest. The rows are written in pieces on several threads; the
// pieces, in order, are the text.
std::vector<clsXml3::Trozo> clsXml3::Texto_Base(const Base& base, bool ansi) {
    std::vector<Trozo> trozos;
    const auto abierto = [&]() -> QString& {
        if (trozos.empty() || trozos.back().tabla) trozos.emplace_back();
        return trozos.back().texto;
    };
    const int hilos = std::clamp(int(std::thread::hardware_concurrency()), 1, kMaximoHilos);
    size_t filas = 0;
    for (const auto& tabla : base.tablas) filas += tabla.registros.size();
    const size_t porTrozo = std::max<size_t>(kFilasMinimas, filas / size_t(hilos * 4) + 1);

    linea(abierto(), QStringLiteral("<BASE NOMBRE=\"") + base.nombre + QStringLiteral("\">"));
    lineaNumero(abierto(), QLatin1StringView("<TABLAS NUMERO='"), base.tablas.size());
    for (const auto& tabla : base.tablas) {
        linea(abierto(), QStringLiteral("<TABLA NOMBRE=\"") + tabla.nombre + QStringLiteral("\">"));
        const size_t total = tabla.registros.size();
        if (total > 0) {
            lineaNumero(abierto(), QLatin1StringView("<REGISTROS NUMERO='"), total);
            for (size_t desde = 0; desde < total; desde += porTrozo) {
                Trozo trozo;
                trozo.base = &base;
                trozo.tabla = &tabla;
                trozo.desde = desde;
                trozo.hasta = std::min(total, desde + porTrozo);
                trozos.push_back(std::move(trozo));
            }
            linea(abierto(), QLatin1StringView("</REGISTROS>"));
        }
        linea(abierto(), QLatin1StringView("</TABLA>"));
    }
    linea(abierto(), QLatin1StringView("</TABLAS>"));
    linea(abierto(), QLatin1StringView("</BASE>"));

    std::vector<Trozo*> tareas;
    for (auto& trozo : trozos)
        if (trozo.tabla) tareas.push_back(&trozo);
    std::atomic<size_t> siguiente{0};
    std::mutex cerrojo;
    std::exception_ptr error;
    const auto trabaja = [&] {
        try {
            for (size_t k; (k = siguiente++) < tareas.size();)
                Escribe_Registros_XML(*tareas[k], ansi);
        } catch (...) {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            if (!error) error = std::current_exception();
            siguiente = tareas.size();
        }
    };
    {
        std::vector<std::jthread> ayudantes;
        for (int i = 1; i < hilos && size_t(i) < tareas.size(); ++i)
            ayudantes.emplace_back(trabaja);
        trabaja();
    }
    if (error) std::rethrow_exception(error);
    if (ansi)
        for (auto& trozo : trozos)
            if (!trozo.tabla) trozo.ansi = aWindows1252(trozo.texto);
    return trozos;
}

void clsXml3::Escribe_XML(const T_Identificacion& psIdentifica, const T_XML& psXML,
                          const QString& psTitulo) {
    QString cabecera;
    linea(cabecera, QStringLiteral("<?xml version='1.0'?>"));
    linea(cabecera, QStringLiteral("<!-- ") + psTitulo + QStringLiteral(" -->"));
    linea(cabecera, QStringLiteral("<ENTIDAD>"));
    linea(cabecera, QStringLiteral("<IDENTIFICACION>"));
    for (const auto& par : psIdentifica)
        linea(cabecera, QLatin1Char('<') + par.first + QLatin1Char('>') +
                            Codifica_Texto_XML(par.second) + QStringLiteral("</") + par.first +
                            QLatin1Char('>'));
    linea(cabecera, QStringLiteral("</IDENTIFICACION>"));
    QString pie;
    linea(pie, QStringLiteral("</ENTIDAD>"));

    const auto fallo = [&] {
        throw Quillet3Error(
            quillet3::errors::PathFileAccess,
            QStringLiteral("Error de acceso a la ruta o el archivo: ") + psXML.Nombre);
    };
    // Written aside and renamed, so a failed save leaves an earlier file whole.
    const QString ruta = psXML.Ubica + psXML.Nombre;
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write("\xFF\xFE", 2) != 2 ||
        !escribeUtf16(fichero, cabecera))
        fallo();
    for (const QString& trozo : textoBases_)
        if (!escribeUtf16(fichero, trozo)) fallo();
    if (!escribeUtf16(fichero, pie) || !fichero.commit()) fallo();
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
    clsMD5 md5;
    md5.MD5Init();
    resume(md5, aWindows1252(psApendice));
    if (!Lee_Bases(psBases, &md5)) {
        const bool convertidos = ansiBases_.size() == textoBases_.size();
        for (size_t i = 0; i < textoBases_.size(); ++i)
            resume(md5, convertidos ? ansiBases_[i] : aWindows1252(textoBases_[i]));
    }
    md5.MD5Final();
    return md5.GetValues();
}
