/*
 * Cuts SQL text into the tokens the translator works on, in one pass from left to right. tokenize
 * builds a Lexer over the caller's text, and run alternates blanks and next until the text is used
 * up, hanging each run of blanks on the token that follows it so that the spacing can be written
 * back. The readers share one position, pos_, and each leaves it just past what it read. Text that
 * cannot be cut ends in fail, which throws DialectError with the whole source attached.
 */
#include "platform/db/dialect_lexer.h"

#include "platform/db/dialect.h"

namespace db::dialect {

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  Lexer(std::string_view sql, std::string_view prefix) : sql_(sql), prefix_(prefix) {}

  // Blanks after the last token are dropped: the loop ends before there is a token to carry them.
  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (true) {
      std::string space = blanks();
      if (pos_ >= sql_.size()) break;
      Token t = next();
      t.space_before = std::move(space);
      tokens.push_back(std::move(t));
    }
    return tokens;
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const {
    throw DialectError(std::string(prefix_) + reason, std::string(sql_));
  }
  // Past the end this gives a NUL, which no token rule accepts, so lookahead needs no bounds check
  // of its own.
  char peek(size_t ahead = 0) const {
    return pos_ + ahead < sql_.size() ? sql_[pos_ + ahead] : '\0';
  }

  std::string blanks() {
    size_t start = pos_;
    while (pos_ < sql_.size() && is_space(sql_[pos_])) ++pos_;
    return std::string(sql_.substr(start, pos_ - start));
  }

  Token make(TokenKind kind, size_t start) {
    return Token{kind, std::string(sql_.substr(start, pos_ - start)), {}};
  }

  // The order of the tests matters: comments come before the operators - and /, N'..' before
  // names, and .5 before the lone dot.
  Token next() {
    const size_t start = pos_;
    const char c = peek();
    if (c == '-' && peek(1) == '-') return line_comment();
    if (c == '/' && peek(1) == '*') return block_comment();
    if (c == '\'') return string_literal();
    if ((c == 'N' || c == 'n') && peek(1) == '\'') {
      // string_literal takes its start after this step, so the token's text begins at the quote.
      ++pos_;  // a national literal is an ordinary one here
      return string_literal();
    }
    if (c == '[') return delimited_name(']');
    if (c == '"') return delimited_name('"');
    if (is_digit(c) || (c == '.' && is_digit(peek(1)))) return number();
    if (is_name_start(c)) {
      while (pos_ < sql_.size() && is_name_part(sql_[pos_])) ++pos_;
      return make(TokenKind::Word, start);
    }
    if (c == '$' && is_digit(peek(1))) {
      ++pos_;
      while (is_digit(peek())) ++pos_;
      return make(TokenKind::Parameter, start);
    }
    // The character is consumed here, so peek() in the cases below looks at the one after it.
    ++pos_;
    switch (c) {
      case '(':
        return make(TokenKind::LeftParen, start);
      case ')':
        return make(TokenKind::RightParen, start);
      case ',':
        return make(TokenKind::Comma, start);
      case '.':
        return make(TokenKind::Dot, start);
      case ';':
        return make(TokenKind::Semicolon, start);
      case '+':
      case '-':
      case '*':
      case '/':
      case '%':
      case '=':
      case '&':
      case '|':
      case '^':
      case '~':
        return make(TokenKind::Operator, start);
      case '<':
        if (peek() == '>' || peek() == '=') ++pos_;
        return make(TokenKind::Operator, start);
      case '>':
        if (peek() == '=') ++pos_;
        return make(TokenKind::Operator, start);
      case '!':
        if (peek() == '=' || peek() == '<' || peek() == '>') {
          ++pos_;
          return make(TokenKind::Operator, start);
        }
        break;
      case '@': {  // a placeholder the caller did not fill, or a server variable
        while (peek() == '@' || is_name_part(peek())) ++pos_;
        fail("parâmetro não resolvido \"" + std::string(sql_.substr(start, pos_ - start)) + "\".");
      }
      default:
        break;
    }
    fail("caractere não permitido \"" + std::string(1, c) + "\".");
  }

  Token line_comment() {
    const size_t start = pos_;
    while (pos_ < sql_.size() && sql_[pos_] != '\n') ++pos_;
    return make(TokenKind::Comment, start);
  }

  // Block comments nest, as in SQL Server's dialect.
  Token block_comment() {
    const size_t start = pos_;
    int depth = 0;
    while (pos_ < sql_.size()) {
      if (peek() == '/' && peek(1) == '*') {
        ++depth;
        pos_ += 2;
      } else if (peek() == '*' && peek(1) == '/') {
        pos_ += 2;
        if (--depth == 0) return make(TokenKind::Comment, start);
      } else {
        ++pos_;
      }
    }
    fail("comentário não terminado.");
  }

  Token string_literal() {
    const size_t start = pos_++;
    while (pos_ < sql_.size()) {
      // In 'it''s' the second quote is followed by another, so both are passed over; the last one
      // has no quote after it and ends the literal.
      if (sql_[pos_++] != '\'') continue;
      if (peek() != '\'') return make(TokenKind::String, start);
      ++pos_;  // '' stands for one quote
    }
    fail("texto entre aspas não terminado.");
  }

  Token delimited_name(char close) {
    ++pos_;
    std::string name;
    while (pos_ < sql_.size()) {
      const char c = sql_[pos_++];
      // The name is built unescaped, so [a]]b] gives a]b; make would have copied the source text
      // instead.
      if (c != close) {
        name += c;
      } else if (peek() == close) {
        name += close;
        ++pos_;
      } else {
        if (name.empty()) fail("nome vazio entre delimitadores.");
        return Token{TokenKind::QuotedName, std::move(name), {}};
      }
    }
    fail("nome entre delimitadores não terminado.");
  }

  Token number() {
    const size_t start = pos_;
    while (is_digit(peek())) ++pos_;
    if (peek() == '.') {
      ++pos_;
      while (is_digit(peek())) ++pos_;
    }
    if ((peek() == 'e' || peek() == 'E') &&
        (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
      // Takes the e and the sign or digit after it. An e with no digits is left alone, and the
      // name check below then refuses it.
      pos_ += 2;
      while (is_digit(peek())) ++pos_;
    }
    // 0x1F, 12abc: hexadecimal literals and numbers run into names are not read alike here.
    if (is_name_part(peek()))
      fail("número inválido \"" + std::string(sql_.substr(start, pos_ - start + 1)) + "\".");
    return make(TokenKind::Number, start);
  }

  // Both are views, so the caller's texts must outlive the Lexer; the tokens own copies.
  std::string_view sql_;
  std::string_view prefix_;
  size_t pos_ = 0;
};

}  // namespace

// Bytes of multi-byte UTF-8 characters count as letters, as both servers read names.
bool is_name_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool is_name_part(char c) { return is_name_start(c) || is_digit(c) || c == '$'; }

bool Token::is_word(std::string_view upper) const {
  // A delimited name or a quoted text never matches, whatever it spells. The word compared with
  // must be given in capitals.
  if (kind != TokenKind::Word || text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// Bytes of accented letters stay as they are, and the length does not change.
std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::vector<Token> tokenize(std::string_view sql, std::string_view prefix) {
  return Lexer(sql, prefix).run();
}

}  // namespace db::dialect
