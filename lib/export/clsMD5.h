#pragma once
// The MD5 digest (RFC 1321) of a text or a file, in the upper-case hex form
// the department's submission format expects. MD5 is what that format
// prescribes for telling the submitted content apart; it protects nothing here.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "lib/export/Quillet3Export.h"

class QUILLET3_EXPORT clsMD5 {
  public:
    clsMD5();
    ~clsMD5();
    clsMD5(const clsMD5&) = delete;
    clsMD5& operator=(const clsMD5&) = delete;

    // The mark kept by the last DigestFileToHexStr and its error state.
    const QString& strMarcaFichero() const { return marca_; }
    int16_t intError() const { return error_; }
    QString strError() const;
    bool booProcesoOK() const { return error_ == 0; }

    // The registers as signed 32-bit decimals: the initial values after MD5Init,
    // the digest's words once MD5Final has run.
    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    // Digest of the file's bytes without its last p_lngLongitudMarca bytes (the
    // mark, kept in strMarcaFichero), after a 64-byte block of the key when one
    // is given. Never throws: a failed step is told by intError.
    QString DigestFileToHexStr(const QString& FileName, int32_t p_lngLongitudMarca,
                               const std::optional<QString>& p_strClave = std::nullopt);
    // Digest of the text's Windows-1252 bytes. p_booHacerMal is accepted for
    // the callers that pass it; the digest is always the true one.
    QString DigestStrToHexStr(const QString& SourceString, bool p_booHacerMal = false);
    QString GetValues() const;

    void MD5Init();
    // Overflow (6) once the input reaches 2^28 bytes, where the bit count of
    // the department's format no longer fits.
    void MD5Update(int32_t InputLen, const QByteArray& InputBuffer, bool p_booHacerMal = false);
    void MD5Final();

    static int32_t LongLeftRotate(int32_t& value, int32_t& bits);

  private:
    void fail(int16_t number);
    uint32_t registro(int index) const;

    struct Estado;
    std::unique_ptr<Estado> estado_;
    QString marca_;
    int16_t error_ = 0;
};
