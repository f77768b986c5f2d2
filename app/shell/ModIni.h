#pragma once
// The program's configuration file (KESTRO05.ini): one key read or written.

#include <QString>

// The key's value in the section of the file, trimmed; "" when the file,
// section or key is missing; at most 254 characters.
QString Lee_Ini(const QString& psSeccion, const QString& psClave, const QString& psFichero);

// Writes the value under the key, creating the file or the section when
// missing; non-zero on success. A failed write is silent, as callers expect.
int Escribe_Ini(const QString& psSeccion, const QString& psClave, const QString& psValor,
                const QString& psFichero);
