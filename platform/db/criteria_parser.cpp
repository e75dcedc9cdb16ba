// Reading of Filter and Find criteria and of Sort field lists (see criteria.h).
#include <string>

#include "platform/db/criteria.h"
#include "platform/db/text_fold.h"
#include "platform/vb/error.h"

namespace db {
namespace {

// text holds the content without its quotes, brackets or # marks, and is empty for punctuation and
// End. Name is a bracketed field name and Word a bare one, which may also be a keyword.
struct Token {
  enum class Type { End, Name, Word, Text, Date, Number, Op, Open, Close, Comma } type;
  std::string text;
};

// Bytes from 0x80 up count as letters, so accented names in UTF-8 stay in one word. The cast is
// needed because char may be signed, which would make those bytes negative.
bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  Token next() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
      ++i_;
    if (i_ >= s_.size()) return {Token::Type::End, {}};
    char c = s_[i_];
    if (c == '(') return single(Token::Type::Open);
    if (c == ')') return single(Token::Type::Close);
    if (c == ',') return single(Token::Type::Comma);
    if (c == '\'') return quoted('\'', Token::Type::Text);
    if (c == '#') return quoted('#', Token::Type::Date);
    if (c == '[') return quoted(']', Token::Type::Name);
    if (c == '<' || c == '>' || c == '=' || c == '!') return op();
    // A digit or sign starts a number even where a name is expected, so a field whose name begins
    // with a digit must be written in brackets.
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') return number();
    if (name_char(c)) {
      std::size_t start = i_;
      while (i_ < s_.size() && name_char(s_[i_])) ++i_;
      return {Token::Type::Word, std::string(s_.substr(start, i_ - start))};
    }
    raise_bad_arguments();
  }

 private:
  Token single(Token::Type t) {
    ++i_;
    return {t, {}};
  }

  // Text up to the closing character; a doubled closing character stands for itself.
  Token quoted(char close, Token::Type t) {
    std::string out;
    ++i_;
    for (;;) {
      if (i_ >= s_.size()) raise_bad_arguments();
      char c = s_[i_++];
      if (c == close) {
        // 'O''Brien' yields O'Brien and [a]]b] yields a]b. Dates have no doubling: the first #
        // after the opening one closes the token.
        if (i_ < s_.size() && s_[i_] == close && close != '#') {
          out += c;
          ++i_;
          continue;
        }
        return {t, out};
      }
      out += c;
    }
  }

  Token op() {
    std::size_t start = i_++;
    // Also joins pairs such as ==, which parse_operator then refuses, so a doubled sign is an
    // error and not two operators.
    if (i_ < s_.size() && (s_[i_] == '=' || (s_[start] == '<' && s_[i_] == '>'))) ++i_;
    std::string text(s_.substr(start, i_ - start));
    if (text == "!") raise_bad_arguments();
    return {Token::Type::Op, text};
  }

  // Takes letters as well as digits, so 12abc becomes one token that parse_criteria_number refuses
  // as a whole. A sign is taken only right after e or E: 1e-5 is one number, 1-5 is two tokens.
  Token number() {
    std::size_t start = i_++;
    while (i_ < s_.size() &&
           (name_char(s_[i_]) || s_[i_] == '.' ||
            ((s_[i_] == '-' || s_[i_] == '+') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E'))))
      ++i_;
    return {Token::Type::Number, std::string(s_.substr(start, i_ - start))};
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// Only the token is folded, so word must be passed in folded form. A bracketed name never matches,
// which lets [not] or [like] serve as field names.
bool is_word(const Token& t, std::string_view word) {
  return t.type == Token::Type::Word && fold_case(t.text) == word;
}

// Recursive descent with one token of lookahead. tok_ is the first token not yet used, and each
// parse method leaves it just past its own part. The resolver and the node list are held by
// reference and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const ColumnResolver& resolve, std::vector<Criteria::Node>& nodes)
      : lex_(text), resolve_(resolve), nodes_(nodes) {
    advance();
  }

  int parse_all() {
    int root = parse_or();
    // Anything left over, such as a stray closing parenthesis or a second comparison without AND
    // or OR, is an error.
    if (tok_.type != Token::Type::End) raise_bad_arguments();
    return root;
  }

 private:
  using Node = Criteria::Node;
  using Op = Criteria::Op;

  void advance() { tok_ = lex_.next(); }

  // Nodes refer to each other by index because the vector may move them as it grows. Operands are
  // added before their parent, so the root is the last node.
  int add(Node n) {
    nodes_.push_back(std::move(n));
    return static_cast<int>(nodes_.size()) - 1;
  }

  int add_not(int operand) {
    Node n;
    n.type = Node::Type::Not;
    n.left = operand;
    return add(std::move(n));
  }

  // The operands joined by one word ("or", "and") as one node; a single operand stands alone.
  template <typename Next>
  int parse_chain(Node::Type type, std::string_view joiner, Next next) {
    std::vector<int> operands = {(this->*next)()};
    while (is_word(tok_, joiner)) {
      advance();
      operands.push_back((this->*next)());
    }
    if (operands.size() == 1) return operands.front();
    Node n;
    n.type = type;
    n.operands = std::move(operands);
    return add(std::move(n));
  }

  // OR calls AND, which calls NOT, so AND binds tighter: a = 1 or b = 2 and c = 3 stores the
  // comparisons as nodes 0, 1 and 2, the And over 1 and 2 as node 3, and the Or over 0 and 3 as
  // node 4, the root.
  int parse_or() { return parse_chain(Node::Type::Or, "or", &Parser::parse_and); }
  int parse_and() { return parse_chain(Node::Type::And, "and", &Parser::parse_unary); }

  // NOT covers only the next comparison, parenthesis or NOT, so not a = 1 and b = 2 negates the
  // first comparison alone.
  int parse_unary() {
    if (is_word(tok_, "not") || tok_.type == Token::Type::Open) {
      // Each level is a recursion: deep nesting would exhaust the stack.
      if (++depth_ > Criteria::kMaxNesting) raise_too_deep();
      int result;
      if (is_word(tok_, "not")) {
        advance();
        result = add_not(parse_unary());
      } else {
        advance();
        result = parse_or();
        if (tok_.type != Token::Type::Close) raise_bad_arguments();
        advance();
      }
      // Counts only open levels, so parentheses side by side do not add up towards the limit. An
      // error skips this step, but it also ends the parse.
      --depth_;
      return result;
    }
    return parse_comparison();
  }

  int parse_comparison() {
    if (tok_.type != Token::Type::Name && tok_.type != Token::Type::Word) raise_bad_arguments();
    Node n;
    n.type = Node::Type::Compare;
    // Names become column numbers here, so an unknown field raises at parse time, before any
    // record is read.
    n.column = resolve_(tok_.text);
    advance();
    if (is_word(tok_, "is")) {
      advance();
      bool negated = is_word(tok_, "not");
      if (negated) advance();
      if (!is_word(tok_, "null")) raise_bad_arguments();
      advance();
      n.op = negated ? Op::IsNotNull : Op::IsNull;
      return add(std::move(n));
    }
    n.op = parse_operator();
    n.literal = parse_literal();
    return add(std::move(n));
  }

  Op parse_operator() {
    // The copy is needed because advance overwrites tok_, and NOT LIKE has to look at both words.
    Token t = tok_;
    advance();
    if (is_word(t, "like")) return Op::Like;
    if (is_word(t, "not") && is_word(tok_, "like")) {
      advance();
      return Op::NotLike;
    }
    if (t.type != Token::Type::Op) raise_bad_arguments();
    if (t.text == "=") return Op::Eq;
    if (t.text == "<>" || t.text == "!=") return Op::Ne;
    if (t.text == "<") return Op::Lt;
    if (t.text == "<=") return Op::Le;
    if (t.text == ">") return Op::Gt;
    if (t.text == ">=") return Op::Ge;
    raise_bad_arguments();
  }

  // The right side must be a literal: a = b raises 3001 unless the bare word is null, true or
  // false, so two fields cannot be compared.
  Value parse_literal() {
    Token t = tok_;
    advance();
    switch (t.type) {
      case Token::Type::Text:
        return Value(t.text);
      case Token::Type::Number:
        if (auto n = parse_criteria_number(t.text)) return *n;
        raise_bad_arguments();
      case Token::Type::Date:
        if (auto d = parse_criteria_date(t.text)) return Value(*d);
        raise_bad_arguments();
      case Token::Type::Word:
        if (is_word(t, "null")) return Value::null();
        if (is_word(t, "true")) return Value(true);
        if (is_word(t, "false")) return Value(false);
        raise_bad_arguments();
      default:
        raise_bad_arguments();
    }
  }

  // Keeps the error number of other bad criteria but names the limit: 200 nested levels pass, the
  // next one raises.
  [[noreturn]] static void raise_too_deep() {
    throw vb::RuntimeError(3001,
                           "O critério tem mais de " + std::to_string(Criteria::kMaxNesting) +
                               " níveis de parênteses ou NOT aninhados.",
                           "ADODB.Recordset");
  }

  Lexer lex_;
  const ColumnResolver& resolve_;
  std::vector<Node>& nodes_;
  Token tok_;
  int depth_ = 0;
};

}  // namespace

Criteria Criteria::parse(std::string_view text, const ColumnResolver& resolve) {
  Criteria c;
  // Blank text returns with root_ still -1 and no nodes; the parser itself would refuse it for
  // lack of a field name.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return c;
  c.root_ = Parser(text, resolve, c.nodes_).parse_all();
  return c;
}

// The first word of each entry is taken as the field, whatever it says: desc desc sorts the column
// desc downwards. A repeated field is kept as a further entry.
std::vector<SortField> parse_sort(std::string_view text, const ColumnResolver& resolve) {
  std::vector<SortField> out;
  Lexer lex(text);
  Token t = lex.next();
  while (t.type != Token::Type::End) {
    if (t.type != Token::Type::Name && t.type != Token::Type::Word) raise_bad_arguments();
    SortField f{resolve(t.text), false};
    t = lex.next();
    if (is_word(t, "asc") || is_word(t, "desc")) {
      f.descending = is_word(t, "desc");
      t = lex.next();
    }
    out.push_back(f);
    if (t.type == Token::Type::Comma) {
      t = lex.next();
      // Without this check the loop would end here and a trailing comma, as in "a,", would be
      // accepted.
      if (t.type == Token::Type::End) raise_bad_arguments();
    } else if (t.type != Token::Type::End) {
      raise_bad_arguments();
    }
  }
  return out;
}

}  // namespace db
