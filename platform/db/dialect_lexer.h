// The tokens of SQL text written in SQL Server's dialect, for the dialect translator.
// Quoted texts come out as single tokens, so nothing inside quotes is ever looked at again;
// characters that have no meaning in that dialect, or a different one here, are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db::dialect {

enum class TokenKind {
  Word,        // a name or keyword, as written
  QuotedName,  // [name] or "name"; text holds the name itself, unescaped
  Number,
  String,     // text holds the whole literal, quotes and '' escapes included, no N prefix
  Parameter,  // $1, $2 ... of the caller's parameters
  Operator,   // + - * / % = < > <> <= >= != !< !> & | ^ ~
  LeftParen,
  RightParen,
  Comma,
  Dot,
  Semicolon,
  Comment,  // text holds the comment as written
};

struct Token {
  TokenKind kind;
  std::string text;
  std::string space_before;  // the blanks that preceded it in the source

  bool is(TokenKind k) const { return kind == k; }
  // A word compared without regard to case, as keywords are.
  bool is_word(std::string_view upper) const;
  bool is_operator(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
};

// Raises DialectError, its message opened by `prefix`, for an unterminated quote or comment
// and for a character the dialect does not use here (@variables, #tables, {escapes} ...).
std::vector<Token> tokenize(std::string_view sql, std::string_view prefix);

// The characters of a name that needs no quotes.
bool is_name_start(char c);
bool is_name_part(char c);

// The upper-case form of an ASCII name, for comparisons with keyword tables.
std::string upper_ascii(std::string_view s);

}  // namespace db::dialect
