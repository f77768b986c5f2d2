#include "lib/export/clsXml3.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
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
#include "platform/provider/ConnectionString.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/Transaction.h"
#include "platform/provider/TypeCodes.h"
#include "platform/system/WholeFile.h"

using kestro::data::Catalog;
using kestro::data::Connection;
using kestro::data::RowReader;
using quillet3::Quillet3Error;

namespace {

// A piece of the BASES part goes out once it holds this many characters.
constexpr qsizetype kTrozo = qsizetype(1) << 19;

// Positions and counts are 16-bit in the submission format.
constexpr int kMaximoLista = 32767;
constexpr int kMaximoFilas = 32766;

[[noreturn]] void desbordamiento() {
    throw Quillet3Error(quillet3::errors::Overflow, QStringLiteral("Desbordamiento"));
}

// The helpers below write to a QString or to a piece of the BASES part alike.
template <class Salida>
void linea(Salida& out, const QString& texto) {
    out += texto;
    out += QLatin1StringView("\r\n");
}

template <class Salida>
void linea(Salida& out, QLatin1StringView texto) {
    out += texto;
    out += QLatin1StringView("\r\n");
}

template <class Salida>
void numero(Salida& out, size_t valor) {
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, valor).ptr;
    out += QLatin1StringView(cifras, fin - cifras);
}

// "<ETIQUETA NUMERO='n'>" and its line end.
template <class Salida>
void lineaNumero(Salida& out, QLatin1StringView etiqueta, size_t valor) {
    out += etiqueta;
    numero(out, valor);
    out += QLatin1StringView("'>\r\n");
}

template <class Salida>
void agregaCodificado(Salida& out, QStringView texto) {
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

// The characters from p that have a place in Windows-1252, as its bytes in
// out, one for one; how many there were before the first without one (a
// character of a surrogate pair has none).
qsizetype enPagina(const char16_t* p, qsizetype n, char* out) {
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Eight characters of the ASCII range at a time: their low bytes.
        const __m128i ascii = _mm_set1_epi16(short(0xFF80));
        while (i + 8 <= n) {
            const __m128i ocho = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(ocho, ascii), _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(ocho, ocho));
            i += 8;
        }
        if (i >= n) break;
#endif
        const char16_t c = p[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i++] = char(c);
            continue;
        }
        if (QChar::isSurrogate(c)) return i;
        const QByteArray uno = kestro::text::toWindows1252(QString(QChar(c)));
        if (uno == "?") return i;
        out[i++] = uno[0];
    }
    return n;
}

// The bytes kestro::text::toWindows1252 gives for the whole text; *exacta
// (when given) is cleared when a character has no place in the page.
QByteArray aWindows1252(const QString& texto, bool* exacta = nullptr) {
    const auto* p = reinterpret_cast<const char16_t*>(texto.utf16());
    const qsizetype n = texto.size();
    QByteArray bytes(n, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < n) {
        const qsizetype hechos = enPagina(p + i, n - i, out + k);
        i += hechos;
        k += hechos;
        if (i >= n) break;
        // The page's own rule for the rest; a pair is one character.
        const qsizetype largo =
            QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]) ? 2 : 1;
        const QByteArray uno =
            kestro::text::toWindows1252(QString(reinterpret_cast<const QChar*>(p + i), largo));
        if (exacta) *exacta = false;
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
bool escribeUtf16(QIODevice& fichero, QStringView texto) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const qint64 largo = texto.size() * 2;
        return fichero.write(reinterpret_cast<const char*>(texto.utf16()), largo) == largo;
    } else {
        constexpr qsizetype kBloque = qsizetype(1) << 16;
        QByteArray bytes;
        for (qsizetype i = 0; i < texto.size(); i += kBloque) {
            const QStringView trozo = texto.sliced(i, qMin(kBloque, texto.size() - i));
            bytes.resize(trozo.size() * 2);
            qToLittleEndian<char16_t>(trozo.utf16(), trozo.size(), bytes.data());
            if (fichero.write(bytes) != bytes.size()) return false;
        }
        return true;
    }
}

// The digest's reading kept for the XML a piece at a time: a count, then the
// piece's Windows-1252 bytes when they give its text back (the common case,
// half the size of its UTF-16), or, counted negative, its UTF-16LE.
bool guardaTrozo(QIODevice& copia, const QString& texto, const QByteArray& bytes, bool exacta) {
    const qint64 cuenta = exacta ? bytes.size() : -texto.size();
    if (copia.write(reinterpret_cast<const char*>(&cuenta), sizeof cuenta) != sizeof cuenta)
        return false;
    return exacta ? copia.write(bytes) == bytes.size() : escribeUtf16(copia, texto);
}

// Windows-1252 bytes as the XML's UTF-16LE, through a buffer of the caller's.
bool escribePagina(QIODevice& destino, const char* bytes, qsizetype largo,
                   std::vector<char16_t>& texto) {
    texto.resize(size_t(largo));
    kestro::text::fromWindows1252(bytes, largo, texto.data());
    return escribeUtf16(destino, QStringView(texto.data(), largo));
}

// Those pieces, from the start, as the XML's UTF-16LE.
bool vuelcaTrozos(QFile& copia, QIODevice& destino) {
    if (!copia.seek(0)) return false;
    QByteArray bytes;
    std::vector<char16_t> texto;
    while (!copia.atEnd()) {
        qint64 cuenta = 0;
        if (copia.read(reinterpret_cast<char*>(&cuenta), sizeof cuenta) != sizeof cuenta)
            return false;
        const qint64 largo = cuenta >= 0 ? cuenta : -cuenta * 2;
        bytes.resize(largo);
        if (copia.read(bytes.data(), largo) != largo) return false;
        if (cuenta < 0) {
            if (destino.write(bytes) != largo) return false;
            continue;
        }
        if (!escribePagina(destino, bytes.constData(), largo, texto)) return false;
    }
    return true;
}

// What tells a database file as it stands: its size, its modification time
// and place on the disk, and its header, whose change counter SQLite moves
// at every commit (a change within one tick of the clock still shows).
// Nothing when it cannot tell the content (unreadable, or a journal beside
// it holding part of it).
std::optional<QByteArray> resumenFichero(const QString& ruta) {
    for (const char* diario : {"-wal", "-journal"})
        if (QFileInfo::exists(ruta + QLatin1StringView(diario))) return std::nullopt;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) return std::nullopt;
    struct stat estado {};
    if (::fstat(fichero.handle(), &estado) != 0) return std::nullopt;
    const std::array<qint64, 5> datos = {qint64(estado.st_dev), qint64(estado.st_ino),
                                         qint64(estado.st_size), qint64(estado.st_mtim.tv_sec),
                                         qint64(estado.st_mtim.tv_nsec)};
    QByteArray resumen(reinterpret_cast<const char*>(datos.data()), sizeof datos);
    constexpr qint64 kCabecera = 100;
    const QByteArray cabecera = fichero.read(kCabecera);
    if (fichero.error() != QFileDevice::NoError) return std::nullopt;
    return resumen + cabecera;
}

// The primary key of a table as the catalogue gives it, in key order.
std::vector<QString> columnasClave(const kestro::data::ConnectionPtr& conexion,
                                   const QString& tabla) {
    try {
        return conexion->primaryKey(QStringLiteral("main"), tabla);
    } catch (const kestro::data::ProviderError&) {
        return {};
    }
}

// A whole number in a whole-number column, as its digits; any other goes
// through its value.
struct Cifras {
    char texto[24];
    int largo = 0;
};

bool Entero_Directo(int tipo, int64_t n, Cifras& c) {
    using namespace kestro::data::types;
    const bool cabe = tipo == Integer ? (n >= INT32_MIN && n <= INT32_MAX)
                      : tipo == SmallInt || tipo == UnsignedTinyInt ? (n >= -32768 && n <= 32767)
                                                                    : false;
    if (!cabe) return false;
    c.largo = int(std::to_chars(c.texto, c.texto + sizeof c.texto, n).ptr - c.texto);
    return true;
}

}  // namespace

// A piece of the BASES part as it is rendered: the Windows-1252 bytes the
// digest takes, which give its text back while every character has a place
// in the page (the common case, half the size of UTF-16). From the first
// character without one, the piece goes on as UTF-16 text.
struct clsXml3::Trozo {
    // The bytes, while exacta, in a buffer of its own: appending is a copy.
    std::unique_ptr<char[]> bytes;
    qsizetype largo = 0;
    QString texto;  // once not
    bool exacta = true;

    qsizetype size() const { return exacta ? largo : texto.size(); }
    // The bytes, valid while the piece lives and is not added to.
    QByteArray pagina() const { return QByteArray::fromRawData(bytes.get(), largo); }
    void reserve(qsizetype n) {
        if (n > capacidad) crece(n);
    }
    // ASCII only: the markup, numbers and cells already checked.
    Trozo& operator+=(QLatin1StringView ascii) {
        if (!exacta) {
            texto += ascii;
            return *this;
        }
        std::memcpy(sitio(ascii.size()), ascii.data(), size_t(ascii.size()));
        largo += ascii.size();
        return *this;
    }
    Trozo& operator+=(QStringView parte) {
        if (!exacta) {
            texto += parte;
            return *this;
        }
        const qsizetype hechos = enPagina(reinterpret_cast<const char16_t*>(parte.utf16()),
                                          parte.size(), sitio(parte.size()));
        largo += hechos;
        if (hechos < parte.size()) {
            aTexto();
            texto += parte.sliced(hechos);
        }
        return *this;
    }
    Trozo& operator+=(const QString& parte) { return *this += QStringView(parte); }
    // A text whose bytes in the page were taken once (empty when it has none).
    void agrega(const QString& parte, const QByteArray& suPagina) {
        if (!exacta || suPagina.size() != parte.size()) {
            *this += parte;
            return;
        }
        std::memcpy(sitio(suPagina.size()), suPagina.constData(), size_t(suPagina.size()));
        largo += suPagina.size();
    }

  private:
    qsizetype capacidad = 0;

    char* sitio(qsizetype n) {
        if (largo + n > capacidad) crece(std::max(largo + n, capacidad * 2));
        return bytes.get() + largo;
    }
    void crece(qsizetype n) {
        auto nuevo = std::make_unique_for_overwrite<char[]>(size_t(n));
        if (largo > 0) std::memcpy(nuevo.get(), bytes.get(), size_t(largo));
        bytes = std::move(nuevo);
        capacidad = n;
    }
    void aTexto() {
        texto = kestro::text::fromWindows1252(pagina());
        bytes.reset();
        largo = capacidad = 0;
        exacta = false;
    }
};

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

namespace {
[[noreturn]] void rechaza(const QString& donde) {
    throw Quillet3Error(quillet3::errors::InvalidProcedureCall,
                        QStringLiteral("Carácter no admitido en XML en ") + donde +
                            QStringLiteral("; no se ha escrito el fichero."));
}
}  // namespace

void clsXml3::Comprueba_Caracteres(const T_Identificacion& psIdentifica) const {
    for (const auto& par : psIdentifica)
        if (!Es_Texto_XML(par.second))
            rechaza(QStringLiteral("el dato de identificación ") + par.first);
}

clsXml3::Lectura clsXml3::Recorre_Bases(const T_BasesArray& psBases, bool pbParaEnFuera,
                                        const std::function<void(Trozo&)>& pfTrozo) {
    const int superior = psBases.upperBound();
    if (superior > kMaximoLista) desbordamiento();
    Lectura lectura;
    lectura.paraEnFuera = pbParaEnFuera;
    Trozo trozo;
    trozo.reserve(kTrozo + 4096);
    lineaNumero(trozo, QLatin1StringView("<BASES NUMERO='"), size_t(std::max(superior, 0)));
    for (int i = 1; i <= superior; ++i) {
        const T_Bases& elemento = psBases.at(i);
        Lee_Base_Datos(elemento.Nombre,
                       elemento.Ubicacion + elemento.Nombre + QLatin1Char('.') + elemento.Extension,
                       elemento.PassWord, trozo, lectura, pfTrozo);
    }
    linea(trozo, QLatin1StringView("</BASES>"));
    pfTrozo(trozo);
    return lectura;
}

namespace {
// The consumer gave up: the reading stops at its next piece.
struct Parada {};
}  // namespace

clsXml3::Lectura clsXml3::Recorre_En_Paralelo(const T_BasesArray& psBases, bool pbParaEnFuera,
                                              const std::function<void(Trozo&)>& pfTrozo) {
    // The databases are read and rendered on a thread of their own while this
    // one takes each piece; at most a few pieces wait between the two.
    constexpr size_t kEnEspera = 3;
    std::mutex cerrojo;
    std::condition_variable cambio;
    std::deque<Trozo> cola;
    bool terminado = false;
    bool parar = false;
    std::exception_ptr error;
    Lectura lectura;
    std::jthread lector([&] {
        try {
            lectura = Recorre_Bases(psBases, pbParaEnFuera, [&](Trozo& trozo) {
                std::unique_lock<std::mutex> guarda(cerrojo);
                cambio.wait(guarda, [&] { return parar || cola.size() < kEnEspera; });
                if (parar) throw Parada{};
                cola.push_back(std::move(trozo));
                cambio.notify_all();
            });
        } catch (const Parada&) {
        } catch (...) {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            error = std::current_exception();
        }
        const std::lock_guard<std::mutex> guarda(cerrojo);
        terminado = true;
        cambio.notify_all();
    });
    try {
        while (true) {
            Trozo trozo;
            {
                std::unique_lock<std::mutex> guarda(cerrojo);
                cambio.wait(guarda, [&] { return terminado || !cola.empty(); });
                if (cola.empty()) break;
                trozo = std::move(cola.front());
                cola.pop_front();
                cambio.notify_all();
            }
            pfTrozo(trozo);
        }
    } catch (...) {
        {
            const std::lock_guard<std::mutex> guarda(cerrojo);
            parar = true;
            cambio.notify_all();
        }
        lector.join();
        throw;
    }
    lector.join();
    if (error) std::rethrow_exception(error);
    return lectura;
}

void clsXml3::Lee_Base_Datos(const QString& nombre, const QString& ruta, const QString& password,
                             Trozo& trozo, Lectura& lectura,
                             const std::function<void(Trozo&)>& pfTrozo) {
    auto conexion = std::make_shared<Connection>();
    QString cadena = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                     kestro::data::ConnectionString::quote(ruta) +
                     QStringLiteral(";Persist Security Info=False");
    if (!password.isEmpty())
        cadena += QStringLiteral(";Jet OLEDB:Database Password=") +
                  kestro::data::ConnectionString::quote(password);
    conexion->setConnectionString(cadena);
    conexion->open();
    {
        // One snapshot: the counts written ahead of the rows are the rows read.
        const kestro::data::Transaction lectura_una(conexion);
        std::vector<QString> tablas;
        for (const auto& entrada : Catalog(conexion).tables())
            if (!Se_Omite_Tabla(entrada.name)) tablas.push_back(entrada.name);
        if (int(tablas.size()) > kMaximoLista) desbordamiento();

        linea(trozo, QStringLiteral("<BASE NOMBRE=\"") + nombre + QStringLiteral("\">"));
        lineaNumero(trozo, QLatin1StringView("<TABLAS NUMERO='"), tablas.size());
        for (const QString& tabla : tablas) {
            linea(trozo, QStringLiteral("<TABLA NOMBRE=\"") + tabla + QStringLiteral("\">"));
            const QString origen = QLatin1Char('[') + tabla + QLatin1Char(']');
            long filas = 0;
            {
                RowReader cuenta(conexion, QStringLiteral("SELECT COUNT(*) FROM ") + origen);
                if (cuenta.next()) filas = cuenta.value(0).toLong();
            }
            if (filas > kMaximoFilas) desbordamiento();
            if (filas > 0) {
                lineaNumero(trozo, QLatin1StringView("<REGISTROS NUMERO='"), size_t(filas));
                RowReader rs(conexion, QStringLiteral("SELECT * FROM ") + origen);
                const int columnas = rs.fieldCount();
                if (columnas > kMaximoLista) desbordamiento();
                std::vector<QString> nombres;
                std::vector<QString> aperturas;           // each field line up to its value
                std::vector<QByteArray> aperturasPagina;  // the same in the page, when they can be
                for (int c = 0; c < columnas; ++c) {
                    nombres.push_back(rs.field(c).name);
                    aperturas.push_back(QStringLiteral("<CMP ID='") + nombres.back() +
                                        QStringLiteral("' IMP='S' PRC='S'>"));
                    bool exacta = true;
                    QByteArray bytes = aWindows1252(aperturas.back(), &exacta);
                    aperturasPagina.push_back(exacta ? std::move(bytes) : QByteArray());
                }
                long k = 0;
                while (k < filas && rs.next()) {
                    ++k;
                    lineaNumero(trozo, QLatin1StringView("<REGISTRO NOMBRE='"), size_t(k));
                    lineaNumero(trozo, QLatin1StringView("<CAMPOS NUMERO='"), size_t(columnas));
                    for (int c = 0; c < columnas; ++c) {
                        trozo.agrega(aperturas[size_t(c)], aperturasPagina[size_t(c)]);
                        if (Agrega_Directo(trozo, rs, c)) {
                            trozo += QLatin1StringView("</CMP>\r\n");
                            continue;
                        }
                        const QString texto = Texto_Celda(rs, c);
                        if (lectura.fuera.isEmpty() && !Es_Texto_XML(texto)) {
                            lectura.fuera =
                                QStringLiteral("la base %1, tabla %2, fila %3, campo %4")
                                    .arg(nombre, tabla, Clave_Fila(conexion, tabla, rs, nombres),
                                         nombres[size_t(c)]);
                            if (lectura.paraEnFuera) rechaza(lectura.fuera);
                        }
                        agregaCodificado(trozo, texto);
                        trozo += QLatin1StringView("</CMP>\r\n");
                    }
                    linea(trozo, QLatin1StringView("</CAMPOS>"));
                    linea(trozo, QLatin1StringView("</REGISTRO>"));
                    if (trozo.size() >= kTrozo) {
                        // A fresh buffer: the full one may still be on its way.
                        Trozo lleno;
                        lleno.reserve(kTrozo + 4096);
                        std::swap(trozo, lleno);
                        pfTrozo(lleno);
                    }
                }
                linea(trozo, QLatin1StringView("</REGISTROS>"));
            }
            linea(trozo, QLatin1StringView("</TABLA>"));
        }
        linea(trozo, QLatin1StringView("</TABLAS>"));
        linea(trozo, QLatin1StringView("</BASE>"));
    }
    conexion->close();
}

// The commonest cells appended as they are: a null, a whole number in a
// whole-number column, and a text column's text of plain ASCII with nothing
// to replace or refuse. False, with nothing appended, for any other cell.
bool clsXml3::Agrega_Directo(Trozo& trozo, const RowReader& rs, int columna) {
    using namespace kestro::data::types;
    const int tipo = rs.field(columna).type;
    switch (rs.storage(columna)) {
        case kestro::data::StorageClass::Null:
            return true;
        case kestro::data::StorageClass::Integer: {
            Cifras c;
            if (!Entero_Directo(tipo, rs.integer(columna), c)) return false;
            trozo += QLatin1StringView(c.texto, c.largo);
            return true;
        }
        case kestro::data::StorageClass::Text: {
            if (tipo != VarWChar && tipo != LongVarWChar && tipo != Char) return false;
            const QByteArrayView bytes = rs.utf8(columna);
            for (const char b : bytes) {
                const auto u = uchar(b);
                if (u >= 0x80 || u == '&' || u == '<' || u == '>' || u == '"' ||
                    (u < 0x20 && u != '\t' && u != '\r' && u != '\n'))
                    return false;
            }
            trozo += QLatin1StringView(bytes.data(), bytes.size());
            return true;
        }
        default:
            return false;
    }
}

// The common cells (null, a text column's text, a whole number in a whole
// number column) straight from the reader; every other cell through its
// value, so both give Texto_Valor's text.
QString clsXml3::Texto_Celda(const RowReader& rs, int columna) {
    using namespace kestro::data::types;
    const int tipo = rs.field(columna).type;
    switch (rs.storage(columna)) {
        case kestro::data::StorageClass::Null:
            return QString();
        case kestro::data::StorageClass::Text:
            if (tipo == VarWChar || tipo == LongVarWChar || tipo == Char) return rs.text(columna);
            break;
        case kestro::data::StorageClass::Integer: {
            Cifras c;
            if (Entero_Directo(tipo, rs.integer(columna), c))
                return QString::fromLatin1(c.texto, c.largo);
            break;
        }
        default:
            break;
    }
    return Texto_Valor(rs.value(columna));
}

QString clsXml3::Clave_Fila(const kestro::data::ConnectionPtr& conexion, const QString& tabla,
                            const RowReader& rs, const std::vector<QString>& nombres) {
    std::vector<QString> clave = columnasClave(conexion, tabla);
    // Without a key of its own the first column tells the row.
    if (clave.empty() && !nombres.empty()) clave.push_back(nombres.front());
    QStringList partes;
    for (const QString& columna : clave)
        for (size_t c = 0; c < nombres.size(); ++c)
            if (nombres[c].compare(columna, Qt::CaseInsensitive) == 0) {
                QString valor = Texto_Valor(rs.value(int(c)));
                // The message itself must be able to show it.
                for (QChar& ch : valor)
                    if (!Es_Texto_XML(QString(ch)) && !ch.isSurrogate()) ch = QLatin1Char('?');
                partes << nombres[c] + QStringLiteral(" = ") + valor;
                break;
            }
    return partes.join(QStringLiteral(", "));
}

QString clsXml3::Cabecera_XML(const T_Identificacion& psIdentifica, const QString& psTitulo) {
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
    return cabecera;
}

std::optional<std::vector<clsXml3::Huella>> clsXml3::Huellas(const T_BasesArray& psBases) {
    // A position out of range is left to the reading to raise where it always did.
    if (psBases.lowerBound > 1) return std::nullopt;
    std::vector<Huella> out;
    for (int i = 1; i <= psBases.upperBound(); ++i) {
        const T_Bases& e = psBases.at(i);
        Huella huella{
            e.Ubicacion + e.Nombre + QLatin1Char('.') + e.Extension, e.Nombre, e.PassWord, {}};
        auto resumen = resumenFichero(huella.ruta);
        if (!resumen) return std::nullopt;
        huella.resumen = std::move(*resumen);
        out.push_back(std::move(huella));
    }
    return out;
}

void clsXml3::Olvida() {
    huellas_.clear();
    textoBases_.reset();
    fueraDeXml_.clear();
}

bool clsXml3::Generar_XML(const T_Identificacion& psIdentifica, const T_BasesArray& psBases,
                          const T_XML& psXML, const QString& psTitulo) {
    if (psBases.upperBound() <= 0) return false;
    QTemporaryFile* escrito = nullptr;
    const auto fallo = [&] {
        // A full disk is the user's to mend: it says so. The kernel's copy
        // leaves its cause in errno alone.
        const bool lleno = kestro::system::isDiskFullError(errno) ||
                           (escrito && kestro::system::isDiskFull(*escrito));
        throw Quillet3Error(
            quillet3::errors::PathFileAccess,
            lleno ? kestro::data::errortexts::diskFull()
                  : QStringLiteral("Error de acceso a la ruta o el archivo: ") + psXML.Nombre);
    };
    // The digest's reading serves while the databases are byte for byte as it read them.
    bool sirve = false;
    if (textoBases_ && !huellas_.empty()) {
        const auto ahora = Huellas(psBases);
        sirve = ahora && *ahora == huellas_;
    }
    if (!sirve) Olvida();
    Comprueba_Caracteres(psIdentifica);
    if (sirve && !fueraDeXml_.isEmpty()) rechaza(fueraDeXml_);

    // Written aside and renamed, so a failed save leaves an earlier file whole.
    // Not forced to disk: the XML is the work folder's, its archive is what travels.
    const QString ruta = psXML.Ubica + psXML.Nombre;
    QTemporaryFile fichero(ruta + QStringLiteral(".XXXXXX"));
    escrito = &fichero;
    if (!fichero.open() || fichero.write("\xFF\xFE", 2) != 2 ||
        !escribeUtf16(fichero, Cabecera_XML(psIdentifica, psTitulo)))
        fallo();
    if (sirve) {
        if (!vuelcaTrozos(*textoBases_, fichero)) fallo();
    } else {
        bool escrito = true;
        std::vector<char16_t> texto;
        Recorre_En_Paralelo(psBases, true, [&](Trozo& trozo) {
            escrito = escrito &&
                      (trozo.exacta ? escribePagina(fichero, trozo.bytes.get(), trozo.largo, texto)
                                    : escribeUtf16(fichero, trozo.texto));
        });
        if (!escrito) fallo();
    }
    QString pie;
    linea(pie, QStringLiteral("</ENTIDAD>"));
    if (!escribeUtf16(fichero, pie) || !fichero.flush()) fallo();
    // The mode a new file gets, as a plain save would give it.
    fichero.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(fichero.fileName()).constData(),
                    QFile::encodeName(ruta).constData()) != 0)
        fallo();
    fichero.setAutoRemove(false);
    return true;
}

QString clsXml3::Obten_Hash_En_XML(const QString& psApendice, const T_BasesArray& psBases,
                                   const T_XML& psXML) {
    // The receiving side digests the same three characters in front.
    if (psApendice.size() != 3)
        throw Quillet3Error(quillet3::errors::InvalidProcedureCall,
                            QStringLiteral("El apéndice del resumen debe tener exactamente tres "
                                           "caracteres; no se ha generado el envío."));
    Olvida();
    if (psBases.upperBound() <= 0) return QString();
    const auto antes = Huellas(psBases);
    // The BASES part goes to a file beside the XML as it is digested, for
    // the XML that follows on the same databases.
    std::unique_ptr<QTemporaryFile> copia;
    if (antes) {
        copia = std::make_unique<QTemporaryFile>(psXML.Ubica + QStringLiteral(".bases-XXXXXX"));
        if (!copia->open()) copia.reset();
    }
    clsMD5 md5;
    md5.MD5Init();
    resume(md5, aWindows1252(psApendice));
    const Lectura lectura = Recorre_En_Paralelo(psBases, false, [&](Trozo& trozo) {
        const QByteArray bytes = trozo.exacta ? trozo.pagina() : aWindows1252(trozo.texto);
        resume(md5, bytes);
        if (copia && !guardaTrozo(*copia, trozo.texto, bytes, trozo.exacta)) copia.reset();
    });
    md5.MD5Final();
    if (copia && copia->flush()) {
        huellas_ = std::move(*antes);
        textoBases_ = std::move(copia);
        fueraDeXml_ = lectura.fuera;
    }
    return md5.GetValues();
}
