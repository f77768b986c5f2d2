#pragma once
// Just enough of RTF for a consent document: paragraphs, bold, italic,
// underline, size, alignment, Unicode and Windows-1252 characters; tables of
// fonts, colours and styles and every other destination are passed over.

#include <QByteArray>
#include <QString>

#include "lib/consent/TessalyExport.h"

class QTextDocument;

namespace tessaly {

// True when the bytes are an RTF document ("{\rtf").
TESSALY_EXPORT bool isRtf(const QByteArray& bytes);

// Replaces the document's content with the RTF text.
TESSALY_EXPORT void readRtf(const QByteArray& rtf, QTextDocument& document);

// A plain text file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise;
// line ends of any kind become paragraphs.
TESSALY_EXPORT QString decodePlainText(const QByteArray& bytes);

TESSALY_EXPORT QString fromWindows1252(const QByteArray& bytes);
TESSALY_EXPORT QChar fromWindows1252(unsigned char byte);

}  // namespace tessaly
