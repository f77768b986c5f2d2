#pragma once
// Tokens of a Jet statement.

#include <QString>
#include <vector>

namespace kestro::data::jet {

struct Token {
    enum Kind { Word, Name, String, Number, Param, Op, LParen, RParen, Comma, Semi };
    Kind kind = Word;
    QString text;   // Word: as written; Name: unbracketed; String: unquoted; Op: the operator
    QString upper;  // Word only

    bool isWord(const char* w) const { return kind == Word && upper == QLatin1String(w); }
    bool isOp(const char* o) const { return kind == Op && text == QLatin1String(o); }
    bool isIdentifier() const { return kind == Word || kind == Name; }
};

using Tokens = std::vector<Token>;

// Splits a statement; on failure returns false with the reason in *error.
// #date# literals come out as String tokens holding the ISO date.
bool tokenize(const QString& sql, Tokens* out, QString* error);

Token makeToken(Token::Kind kind, const QString& text);
Token makeWord(const QString& text);
Token makeOp(const QString& op);

}  // namespace kestro::data::jet
