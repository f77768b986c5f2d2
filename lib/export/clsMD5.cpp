/*
 * Computes MD5 through OpenSSL and keeps the result as four 32-bit words. A run is MD5Init, then
 * MD5Update for each block, then MD5Final, which fills the registers that GetValues and RegisterA
 * to RegisterD format. Updating or finishing with no run open starts one. The text and file
 * digests drive this sequence, and the file one turns errors raised while feeding data into a
 * stored code.
 */
#include "lib/export/clsMD5.h"

#include <openssl/evp.h>

#include <QFile>
#include <array>

#include "lib/export/Quillet3Error.h"
#include "platform/profile/Windows1252.h"

namespace {

// OpenSSL holds the running state itself, so the registers keep these words during updates and
// change only in MD5Final.
constexpr std::array<uint32_t, 4> kInitial = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
// The bit count of the format is a 32-bit signed product.
constexpr int64_t kLimit = int64_t(1) << 28;

struct EvpDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

struct clsMD5::Estado {
    std::unique_ptr<EVP_MD_CTX, EvpDeleter> ctx{EVP_MD_CTX_new()};
    std::array<uint32_t, 4> registros = kInitial;
    int64_t longitud = 0;
    bool abierto = false;
};

clsMD5::clsMD5() : estado_(std::make_unique<Estado>()) {}
clsMD5::~clsMD5() = default;

void clsMD5::MD5Init() {
    estado_->registros = kInitial;
    estado_->longitud = 0;
    // A context that could not be allocated is noticed here, not in the constructor.
    estado_->abierto =
        estado_->ctx && EVP_DigestInit_ex(estado_->ctx.get(), EVP_md5(), nullptr) == 1;
    if (!estado_->abierto)
        throw quillet3::Quillet3Error(quillet3::errors::Overflow,
                                      QStringLiteral("MD5 no disponible"));
}

void clsMD5::MD5Update(int32_t InputLen, const QByteArray& InputBuffer, bool) {
    if (!estado_->abierto) MD5Init();
    if (InputLen < 0 || InputLen > InputBuffer.size())
        throw quillet3::Quillet3Error(quillet3::errors::SubscriptOutOfRange,
                                      QStringLiteral("El subíndice está fuera del intervalo"));
    // 2^28 bytes are 2^31 bits, one more than a signed 32-bit count holds. Testing before anything
    // changes leaves the running digest as it was.
    if (estado_->longitud + InputLen >= kLimit)
        throw quillet3::Quillet3Error(quillet3::errors::Overflow, QStringLiteral("Desbordamiento"));
    estado_->longitud += InputLen;
    EVP_DigestUpdate(estado_->ctx.get(), InputBuffer.constData(), size_t(InputLen));
}

void clsMD5::MD5Final() {
    if (!estado_->abierto) MD5Init();
    unsigned char digest[16];
    unsigned int size = 0;
    EVP_DigestFinal_ex(estado_->ctx.get(), digest, &size);
    // A finished context takes no more data until it is initialised again.
    estado_->abierto = false;
    // The words of the digest are the registers, lowest byte first.
    for (int r = 0; r < 4; ++r) {
        uint32_t word = 0;
        // Going from the highest byte down leaves the first one in the low bits: 01 23 45 67
        // becomes 0x67452301.
        for (int b = 3; b >= 0; --b) word = (word << 8) | digest[r * 4 + b];
        estado_->registros[r] = word;
    }
}

QString clsMD5::GetValues() const {
    QString out;
    // Taking the low byte first undoes MD5Final's packing, so 0x67452301 prints as 01234567.
    for (uint32_t word : estado_->registros)
        for (int b = 0; b < 4; ++b)
            out += QStringLiteral("%1").arg((word >> (8 * b)) & 0xffu, 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

uint32_t clsMD5::registro(int index) const { return estado_->registros[size_t(index)]; }
QString clsMD5::RegisterA() const { return QString::number(int32_t(registro(0))); }
// Words from 0x80000000 up come out negative: the initial 0xefcdab89 reads -271733879.
QString clsMD5::RegisterB() const { return QString::number(int32_t(registro(1))); }
QString clsMD5::RegisterC() const { return QString::number(int32_t(registro(2))); }
QString clsMD5::RegisterD() const { return QString::number(int32_t(registro(3))); }

QString clsMD5::DigestStrToHexStr(const QString& SourceString, bool p_booHacerMal) {
    MD5Init();
    const QByteArray bytes = kestro::text::toWindows1252(SourceString);
    // The cap keeps the cast within int32_t, and a text that long still reaches the overflow error
    // instead of being digested in part.
    MD5Update(int32_t(qMin<qsizetype>(bytes.size(), kLimit)), bytes, p_booHacerMal);
    MD5Final();
    return GetValues();
}

void clsMD5::fail(int16_t number) {
    // The latest non-zero code wins, and a zero cannot clear an earlier one.
    if (error_ == 0 || number != 0) error_ = number;
}

QString clsMD5::DigestFileToHexStr(const QString& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<QString>& p_strClave) {
    error_ = 0;
    marca_.clear();
    QFile file(FileName);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (!opened)
        fail(file.exists() ? quillet3::errors::PathFileAccess : quillet3::errors::FileNotFound);
    MD5Init();
    try {
        if (p_strClave) {
            // The key block is always 64 bytes: a shorter key is padded with spaces, characters
            // past the 64th are ignored, and each gives only its low byte.
            QByteArray block(64, ' ');
            for (int i = 0; i < 64 && i < p_strClave->size(); ++i)
                block[i] = char(p_strClave->at(i).unicode() & 0xff);
            MD5Update(64, block);
        }
        // With an unopened file the result is still a digest, of the key block or of nothing, so
        // callers must look at intError.
        if (opened) {
            // A mark longer than the file makes this negative, and the loop reads nothing.
            const qint64 length = file.size() - qMax(0, p_lngLongitudMarca);
            qint64 taken = 0;
            while (taken < length) {
                const QByteArray chunk = file.read(qMin<qint64>(64 * 1024, length - taken));
                if (chunk.isEmpty()) {
                    fail(62);  // input past end of file
                    break;
                }
                MD5Update(int32_t(chunk.size()), chunk);
                taken += chunk.size();
            }
        }
    } catch (const quillet3::Quillet3Error& e) {
        fail(int16_t(e.number()));
    }
    // After an error this closes the run over the blocks accepted so far.
    MD5Final();
    if (opened && p_lngLongitudMarca > 0) {
        int32_t longitud = p_lngLongitudMarca;
        if (longitud > 64) {
            fail(quillet3::errors::SubscriptOutOfRange);
            longitud = 64;
        }
        // The seek uses the full mark length even when the read is cut to 64, so reading begins at
        // the mark's first byte.
        if (file.seek(file.size() - p_lngLongitudMarca)) {
            const QString marca = kestro::text::fromWindows1252(file.read(longitud));
            // Drops the first character and the last two: 35 characters leave the middle 32, and
            // three or fewer leave none.
            marca_ = marca.mid(1, qMax<qsizetype>(0, marca.size() - 3));
        } else {
            fail(62);
        }
    }
    return GetValues();
}

QString clsMD5::strError() const {
    switch (error_) {
        case 0:
            return QString();
        case quillet3::errors::Overflow:
            return QStringLiteral("Desbordamiento");
        case quillet3::errors::SubscriptOutOfRange:
            return QStringLiteral("El subíndice está fuera del intervalo");
        case quillet3::errors::FileNotFound:
            return QStringLiteral("No se ha encontrado el archivo");
        case 62:
            return QStringLiteral("La entrada ha sobrepasado el final del archivo");
        case quillet3::errors::PathFileAccess:
            return QStringLiteral("Error de acceso a la ruta o el archivo");
    }
    return QStringLiteral("Error %1").arg(error_);
}

int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits) {
    // The caller's bits is reduced too, so 33 comes back as 1. A remainder of zero skips the
    // rotation, since shifting a 32-bit value by 32 is undefined.
    bits = bits % 32;
    if (bits >= 1) {
        const uint32_t v = uint32_t(value);
        // Unsigned shifts bring in zeros: 0x80000001 rotated by 1 gives 0x00000003.
        value = int32_t((v << bits) | (v >> (32 - bits)));
    }
    return value;
}
