/*
 * Reads and writes ini settings by splitting a file into classified lines, looking a key up among
 * them and, for a write, joining the lines again. load settles the encoding before classify
 * decodes any name, and find then gives line indexes that reading and writing both use. Nothing is
 * kept between calls: each read or write loads the file afresh. Every line holds its raw bytes and
 * its own ending, so lines a write does not touch go back as they came.
 */
#include "platform/profile/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <vector>

#include "platform/profile/Windows1252.h"
#include "platform/system/WholeFile.h"

namespace kestro::profile {
namespace {

const QByteArray kBom("\xEF\xBB\xBF");

enum class Kind { Blank, Section, Key, Other };

// text and eol together give back the line's exact bytes; the fields after them are what classify
// made of the text. Lines added by writeString stay Kind::Other, which does no harm as they are
// written out without another search.
struct Line {
    QByteArray text;  // without its line ending
    QByteArray eol;   // "\r\n", "\n" or "" (last line without one)
    Kind kind = Kind::Other;
    QString name;         // section or key name, trimmed
    QByteArray keyRaw;    // the key as spelled in the file, trimmed
    QByteArray valueRaw;  // the value, trimmed, quotes not yet removed
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimmedBlanks(const QByteArray& bytes) {
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isBlank(bytes[begin])) ++begin;
    while (end > begin && isBlank(bytes[end - 1])) --end;
    return bytes.mid(begin, end - begin);
}

struct Document {
    bool exists = false;
    bool utf8 = false;
    bool bom = false;
    std::vector<Line> lines;

    QString decode(const QByteArray& bytes) const {
        return utf8 ? QString::fromUtf8(bytes) : text::fromWindows1252(bytes);
    }
    QByteArray encode(const QString& s) const { return utf8 ? s.toUtf8() : text::toWindows1252(s); }
    // The first ending found in the file serves for added lines. An empty file, or a single line
    // without an ending, gives CRLF.
    QByteArray defaultEol() const {
        for (const auto& line : lines) {
            if (!line.eol.isEmpty()) return line.eol;
        }
        return "\r\n";
    }
};

// Pure ASCII gives false, as it reads the same in both encodings. A lone byte 0xE9 before an ASCII
// letter is no valid UTF-8, so such a file is taken as Windows-1252.
bool nonAsciiUtf8(const QByteArray& bytes) {
    bool nonAscii = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (!nonAscii) return false;
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    // The decoder works lazily: turning its result into a QString runs the conversion, and only
    // then can hasError tell anything.
    QString ignored = decoder(bytes);
    return !decoder.hasError();
}

// The order of the tests matters: "[a=b]" is a section and ";a=b" a comment, although both hold
// "=". doc.utf8 must be final by now, since names are decoded here.
void classify(Line& line, const Document& doc) {
    const QByteArray t = trimmedBlanks(line.text);
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t.startsWith('[')) {
        qsizetype close = t.indexOf(']');
        line.kind = Kind::Section;
        // In "[ Main ] x" the bracket closes at index 7, so six bytes from index 1 are taken and
        // trimmed to "Main". Without a closing bracket the length -1 takes the rest of the line.
        line.name = doc.decode(trimmedBlanks(t.mid(1, close < 0 ? -1 : close - 1)));
    } else if (t.startsWith(';')) {
        line.kind = Kind::Other;
    } else if (qsizetype eq = t.indexOf('='); eq >= 0) {
        line.kind = Kind::Key;
        line.keyRaw = trimmedBlanks(t.left(eq));
        line.name = doc.decode(line.keyRaw);
        // Only the first "=" divides: "a=b=c" is the key "a" with the value "b=c".
        line.valueRaw = trimmedBlanks(t.mid(eq + 1));
    } else {
        line.kind = Kind::Other;
    }
}

// nullopt when the file exists but cannot be read.
std::optional<Document> load(const QString& path) {
    Document doc;
    QFile f(path);
    // A link to a file not made yet leads to a new file.
    if (!QFileInfo::exists(path)) return doc;
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = f.readAll();
    // readAll gives no error of its own, just fewer bytes. Without this check a write would put a
    // shortened file in place of the whole one.
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    doc.exists = true;
    if (content.startsWith(kBom)) {
        doc.bom = true;
        doc.utf8 = true;
        content.remove(0, kBom.size());
    } else {
        doc.utf8 = nonAsciiUtf8(content);
    }
    qsizetype pos = 0;
    // "a\r\nb" becomes "a" with CRLF and "b" with no ending. A final line break adds no empty line
    // after it, and a "\r" without "\n" stays part of the text.
    while (pos < content.size()) {
        qsizetype nl = content.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = content.mid(pos);
            pos = content.size();
        } else {
            line.text = content.mid(pos, nl - pos);
            line.eol = "\n";
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.eol = "\r\n";
            }
            pos = nl + 1;
        }
        classify(line, doc);
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Found {
    int section = -1;        // header line of the first matching section
    int key = -1;            // the key's line
    int lastOfSection = -1;  // last non-blank line of that first section
};

// A section may appear more than once: the key is looked for in every one of that name and the
// first hit wins, but a new key goes into the first such section. lastOfSection is worked out only
// when the key was not found.
Found find(const Document& doc, const QString& section, const QString& key) {
    Found found;
    bool inMatch = false;
    for (int i = 0; i < static_cast<int>(doc.lines.size()); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == Kind::Section) {
            inMatch = sameName(line.name, section);
            if (inMatch && found.section < 0) {
                found.section = i;
                found.lastOfSection = i;
            }
            continue;
        }
        if (!inMatch) continue;
        if (line.kind == Kind::Key && sameName(line.name, key)) {
            found.key = i;
            return found;
        }
    }
    // Where a new key goes: after the last non-blank line of the first section.
    if (found.section >= 0) {
        // With the header at 0, "a=1" at 1, a blank at 2 and the next header at 3, the result is
        // 1: the new key lands above the blank line that parts the sections.
        for (int i = found.section + 1; i < static_cast<int>(doc.lines.size()); ++i) {
            if (doc.lines[i].kind == Kind::Section) break;
            if (doc.lines[i].kind != Kind::Blank) found.lastOfSection = i;
        }
    }
    return found;
}

// Takes off one pair at most, and only when both ends are the same quote. The size test keeps a
// lone quote from counting as both ends.
QByteArray unquoted(const QByteArray& value) {
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

bool breaksStructure(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

QString readString(const QString& section, const QString& key, const QString& defaultValue,
                   const QString& file) {
    return readStrings(section, {key}, defaultValue, file).value(0);
}

QStringList readStrings(const QString& section, const QStringList& keys,
                        const QString& defaultValue, const QString& file) {
    const auto doc = load(file);
    const QString name = section.trimmed();
    QStringList values;
    for (const QString& key : keys) {
        QString value = defaultValue;
        // A file that cannot be read gives the default for each key, just as a missing key does.
        if (doc) {
            const Found found = find(*doc, name, key.trimmed());
            if (found.key >= 0) value = doc->decode(unquoted(doc->lines[found.key].valueRaw));
        }
        // The cut applies to the default too, not only to values from the file.
        values << value.left(kMaxValueLength);
    }
    return values;
}

bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& file) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // Refuses what load would split differently afterwards: a key "a=b" with the value "1" would
    // come back as the key "a" with the value "b=1".
    if (sectionName.isEmpty() || keyName.isEmpty() || breaksStructure(sectionName) ||
        breaksStructure(keyName) || breaksStructure(value) || keyName.contains(QLatin1Char('=')) ||
        keyName.startsWith(QLatin1Char('[')) || keyName.startsWith(QLatin1Char(';')) ||
        sectionName.contains(QLatin1Char(']'))) {
        return false;
    }
    auto loaded = load(file);
    // Going on with an empty document here would replace a file that exists but could not be read.
    if (!loaded) return false;
    Document& doc = *loaded;
    const QByteArray eol = doc.defaultEol();
    const Found found = find(doc, sectionName, keyName);

    auto newLine = [&](const QByteArray& text) {
        Line line;
        line.text = text;
        line.eol = eol;
        return line;
    };
    if (found.key >= 0) {
        Line& line = doc.lines[found.key];
        // The line keeps its ending and the key its spelling, but blanks around them go: "  Name =
        // x" becomes "Name=y".
        line.text = line.keyRaw + '=' + doc.encode(value);
    } else if (found.section >= 0) {
        Line& after = doc.lines[found.lastOfSection];
        // A last line without an ending must get one first, or the new key would run on in the
        // same line.
        if (after.eol.isEmpty()) after.eol = eol;
        doc.lines.insert(doc.lines.begin() + found.lastOfSection + 1,
                         newLine(doc.encode(keyName) + '=' + doc.encode(value)));
    } else {
        if (!doc.lines.empty()) {
            if (doc.lines.back().eol.isEmpty()) doc.lines.back().eol = eol;
            // A blank line parts the new section from what precedes it, unless one is there
            // already; an empty file starts with the header itself.
            if (doc.lines.back().kind != Kind::Blank) doc.lines.push_back(newLine({}));
        }
        doc.lines.push_back(newLine('[' + doc.encode(sectionName) + ']'));
        doc.lines.push_back(newLine(doc.encode(keyName) + '=' + doc.encode(value)));
    }

    QByteArray content;
    // load took the mark off the content, so it has to be put back.
    if (doc.bom) content += kBom;
    for (const auto& line : doc.lines) content += line.text + line.eol;

    // A settings file kept elsewhere behind a link stays where it is.
    return kestro::system::writeWholeFile(
        file, content, nullptr, kestro::system::Durability::OnDisk, kestro::system::Links::Follow);
}

}  // namespace kestro::profile
