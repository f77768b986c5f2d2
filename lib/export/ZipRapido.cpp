#include "lib/export/ZipRapido.h"

#include <sched.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/system/WholeFile.h"
#include "platform/zip/Zip.h"

namespace quillet3::detail {
namespace {

constexpr qint64 kBloqueMinimo = qint64(1) << 20;
constexpr qint64 kDiccionario = qint64(1) << 15;  // deflate's window
constexpr int kMaximoHilos = 8;
// Sizes and offsets are 32-bit without the ZIP64 extension.
constexpr qint64 kMaximoZip = 0xFFFFFFFFLL - (qint64(1) << 24);

// One block of the input, deflated as part of one stream: every block but the
// last ends on a byte boundary (a sync flush), so the outputs join as they are.
struct Bloque {
    const uchar* datos = nullptr;
    qint64 largo = 0;
    qint64 previo = 0;  // input bytes before it given as the dictionary
    bool ultimo = false;
    uLong crc = 0;
    bool correcto = false;
};

// A place of the round: its stream and output kept from block to block, so
// an archive allocates them once whatever the size of the file.
class Puesto {
  public:
    Puesto() = default;
    Puesto(const Puesto&) = delete;
    Puesto& operator=(const Puesto&) = delete;
    ~Puesto() {
        if (abierto_) deflateEnd(&z_);
    }
    const uchar* salida() const { return salida_.data(); }
    qint64 hecho() const { return hecho_; }

    void comprime(Bloque& b) {
        b.crc = crc32_z(crc32_z(0, nullptr, 0), b.datos, size_t(b.largo));
        hecho_ = 0;
        // The fastest level: the format fixes none and any reader inflates it.
        if (!abierto_) {
            if (deflateInit2(&z_, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
            abierto_ = true;
        } else if (deflateReset(&z_) != Z_OK) {
            return;
        }
        if (b.previo > 0 && deflateSetDictionary(&z_, b.datos - b.previo, uInt(b.previo)) != Z_OK)
            return;
        const size_t cota = size_t(deflateBound(&z_, uLong(b.largo))) + 64;
        if (salida_.size() < cota) salida_.resize(cota);
        z_.next_in = const_cast<Bytef*>(b.datos);
        z_.avail_in = uInt(b.largo);
        const int fin = b.ultimo ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            if (z_.total_out == salida_.size()) salida_.resize(salida_.size() * 2);
            z_.next_out = salida_.data() + z_.total_out;
            z_.avail_out = uInt(salida_.size() - z_.total_out);
            const int r = deflate(&z_, fin);
            if (r == Z_STREAM_ERROR) break;
            if (b.ultimo ? r == Z_STREAM_END : (z_.avail_in == 0 && z_.avail_out > 0)) {
                b.correcto = true;
                break;
            }
        }
        hecho_ = qint64(z_.total_out);
    }

  private:
    z_stream z_{};
    bool abierto_ = false;
    std::vector<uchar> salida_;
    qint64 hecho_ = 0;
};

// The processors this process may run on: more threads than those only
// take turns on them.
int Procesadores() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return CPU_COUNT(&cpus);
    return int(std::thread::hardware_concurrency());
}

void le16(QByteArray& out, uint v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void le32(QByteArray& out, quint32 v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// The MS-DOS date and time of the file's modification, local time.
std::pair<uint, uint> fechaDos(const QFileInfo& info) {
    QDateTime t = info.lastModified();
    if (!t.isValid() || t.date().year() < 1980) t = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    const QDate d = t.date();
    const QTime h = t.time();
    return {uint(((d.year() - 1980) << 9) | (d.month() << 5) | d.day()),
            uint((h.hour() << 11) | (h.minute() << 5) | (h.second() / 2))};
}

}  // namespace

void Zip_Rapido(const QString& archivo, const QString& ruta, const QString& nombre) {
    const auto falla = [&](const QString& detalle, bool lleno = false) {
        throw kestro::zip::ZipError(
            QStringLiteral("create"), archivo, detalle,
            lleno ? kestro::zip::ZipError::Cause::DiskFull : kestro::zip::ZipError::Cause::Other);
    };
    const QFileInfo info(ruta);
    QFile fichero(ruta);
    if (nombre.isEmpty()) falla(QStringLiteral("an entry without a name"));
    if (!info.isFile() || !fichero.open(QIODevice::ReadOnly))
        falla(QStringLiteral("cannot read '") + ruta + QLatin1Char('\''));
    const qint64 total = fichero.size();
    if (total >= kMaximoZip) {
        fichero.close();
        kestro::zip::create(archivo, {kestro::zip::Source{ruta, nombre}});
        return;
    }

    const QByteArray nombreUtf8 = nombre.toUtf8();
    bool ascii = true;
    for (char c : nombreUtf8) ascii = ascii && uchar(c) < 0x80;
    const uint banderas = ascii ? 0 : 0x0800;  // bit 11: the name is UTF-8
    // Plain variables: clang before 16 lets no lambda capture a structured binding.
    const auto fechaHora = fechaDos(info);
    const auto fecha = fechaHora.first, hora = fechaHora.second;
    struct stat st {};
    const quint32 modo = ::stat(QFile::encodeName(ruta).constData(), &st) == 0
                             ? quint32(st.st_mode)
                             : quint32(S_IFREG | 0644);
    uLong crc = crc32_z(0, nullptr, 0);
    qint64 comprimido = 0;
    const auto comun = [&](QByteArray& out) {
        le16(out, 20);  // version needed: deflate
        le16(out, banderas);
        le16(out, 8);  // deflate
        le16(out, hora);
        le16(out, fecha);
        le32(out, quint32(crc));
        le32(out, quint32(comprimido));
        le32(out, quint32(total));
        le16(out, uint(nombreUtf8.size()));
        le16(out, 0);  // no extra field
    };
    const auto cabeceraLocal = [&] {
        QByteArray local;
        le32(local, 0x04034b50);
        comun(local);
        local += nombreUtf8;
        return local;
    };

    // The archive lives until its copy is made: nothing of it need reach the disk.
    kestro::system::WholeFile salida(archivo, kestro::system::Durability::Scratch);
    // The local header goes first and again once the sizes are known.
    bool escrito = salida.open(QIODevice::WriteOnly);
    const QByteArray provisional = cabeceraLocal();
    escrito = escrito && salida.write(provisional) == provisional.size();

    // The input a round at a time, its blocks deflated side by side: memory
    // stays at a few blocks whatever the size of the file.
    const int hilos = std::clamp(Procesadores(), 1, kMaximoHilos);
    // The round's input, after the input just before it (the next block's dictionary).
    const auto entrada =
        std::make_unique_for_overwrite<uchar[]>(size_t(kDiccionario + kBloqueMinimo * hilos));
    uchar* const base = entrada.get() + kDiccionario;
    std::vector<Puesto> puestos(static_cast<size_t>(hilos));
    qint64 desde = 0;
    bool primero = true;
    while (escrito && (desde < total || primero)) {
        const qint64 ronda = std::min(total - desde, kBloqueMinimo * hilos);
        if (ronda > 0 && fichero.read(reinterpret_cast<char*>(base), ronda) != ronda)
            falla(QStringLiteral("cannot read '") + ruta + QLatin1Char('\''));
        std::vector<Bloque> bloques;
        for (qint64 d = 0; d < ronda || bloques.empty(); d += kBloqueMinimo) {
            Bloque b;
            b.datos = base + d;
            b.largo = std::min(kBloqueMinimo, ronda - d);
            b.previo = std::min(desde + d, kDiccionario);
            b.ultimo = desde + d + kBloqueMinimo >= total;
            bloques.push_back(b);
        }
        {
            std::vector<std::jthread> trabajos;
            for (size_t i = 1; i < bloques.size(); ++i)
                trabajos.emplace_back([&p = puestos[i], &b = bloques[i]] { p.comprime(b); });
            puestos[0].comprime(bloques[0]);
        }
        for (size_t i = 0; i < bloques.size(); ++i) {
            const Bloque& b = bloques[i];
            if (!b.correcto) falla(QStringLiteral("deflate failed"));
            crc = crc32_combine(crc, b.crc, z_off_t(b.largo));
            const qint64 hecho = puestos[i].hecho();
            comprimido += hecho;
            escrito = escrito && salida.write(reinterpret_cast<const char*>(puestos[i].salida()),
                                              hecho) == hecho;
        }
        if (comprimido >= kMaximoZip) falla(QStringLiteral("archive too large"));
        const qint64 cola = std::min<qint64>(kDiccionario, desde + ronda);
        std::memmove(base - cola, base + ronda - cola, size_t(cola));
        desde += ronda;
        primero = false;
    }

    QByteArray central;
    le32(central, 0x02014b50);
    le16(central, (3 << 8) | 20);  // made on Unix, version 2.0
    comun(central);
    le16(central, 0);  // comment
    le16(central, 0);  // disk
    le16(central, 0);  // internal attributes
    le32(central, modo << 16);
    le32(central, 0);  // the local header's offset
    central += nombreUtf8;

    QByteArray final;
    le32(final, 0x06054b50);
    le16(final, 0);
    le16(final, 0);
    le16(final, 1);
    le16(final, 1);
    le32(final, quint32(central.size()));
    le32(final, quint32(provisional.size() + comprimido));
    le16(final, 0);

    escrito =
        escrito && salida.write(central) == central.size() && salida.write(final) == final.size();
    const QByteArray local = cabeceraLocal();
    escrito = escrito && salida.seek(0) && salida.write(local) == local.size() && salida.commit();
    if (!escrito) {
        salida.cancel();
        falla(QString::fromLocal8Bit(std::strerror(salida.errorNumber())), salida.diskFull());
    }
}

}  // namespace quillet3::detail
