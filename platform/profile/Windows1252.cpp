/*
 * Converts between Windows-1252 bytes and UTF-16 text. Outside 0x80..0x9F a byte and its character
 * have the same number; within it decoding indexes kHigh and encoding searches it. The QString
 * form only makes room and leaves the work to the pointer form.
 */
#include "platform/profile/Windows1252.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestro::text {
namespace {

// 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The cast comes first because char may be signed, which would make 0x80 negative. Byte 0x80 gives
// kHigh[0], 0x20AC.
char16_t decodeOne(char b) {
    const auto u = static_cast<unsigned char>(b);
    return u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u);
}

// The reverse search: 0x20AC is at index 0 and gives 0x80, and 0x0081 at index 1 gives 0x81.
char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    fromWindows1252(bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(text.data()));
    return text;
}

void fromWindows1252(const char* bytes, qsizetype size, char16_t* out) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // The top three bits single out 0x80..0x9F: 0x93 & 0xE0 is 0x80, while 0xA3 & 0xE0 is 0xA0.
    const __m128i alto = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, alto), c1)) != 0) {
            for (qsizetype k = i; k < i + 16; ++k) out[k] = decodeOne(bytes[k]);
            continue;
        }
        // Interleaving with zero bytes widens each byte to a 16-bit unit of the same value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8),
                         _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
#endif
    // The last bytes, fewer than sixteen, or all of them without SSE2.
    for (; i < size; ++i) out[i] = decodeOne(bytes[i]);
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the page: one '?'
            bytes.append('?');
            continue;
        }
        bytes.append(encodeOne(c.unicode()));
    }
    return bytes;
}

}  // namespace kestro::text
