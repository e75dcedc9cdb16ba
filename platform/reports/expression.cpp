/*
 * Turns the text of a report formula into a tree of Expr nodes, then either computes its value or
 * writes it as an SQL condition. The lexer hands out one token at a time and the parser, one
 * method per precedence level, builds the tree from them. Evaluation walks the tree and asks an
 * EvalContext for fields, formulas, parameters and summaries. The translator walks the same tree,
 * computes its constant parts through that evaluation and binds the results as numbered
 * parameters. A rule changed on one side, such as when "+" joins texts, has to be matched on the
 * other.
 */
#include "platform/reports/expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/text_excerpt.h"

namespace reports {

namespace {

// Carried by the errors raised through fail(); a division by zero keeps its own number, 11.
constexpr long kFormulaError = 20515;

// Being noreturn, it lets a function that yields a value end in a call to fail() with no return
// after it.
[[noreturn]] void fail(const std::string& what) {
  throw vb::RuntimeError(kFormulaError, "Erro na fórmula: " + what);
}

// The cast to unsigned char matters: tolower is undefined for a negative char, which bytes of
// accented letters can be.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// For numbers, quoted texts and dates the content is in value and text stays empty; for names,
// words and symbols it is the other way round. End is the default kind, so an untouched Token
// marks the end of the formula.
struct Token {
  enum class Kind { End, Number, Text, Date, Field, Formula, Parameter, Word, Symbol };
  Kind kind = Kind::End;
  std::string text;
  db::Value value;
};

// Reads the formula from left to right without going back. It keeps a view, so the text must
// outlive it, but tokens own copies of what they hold.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // The first character decides the kind of token, and the helpers start with pos_ still on it.
  // Once the text is used up, each further call returns End again.
  Token next() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    Token t;
    if (pos_ >= s_.size()) return t;
    const char c = s_[pos_];
    if (c == '\'' || c == '"') return text(c);
    if (c == '{') return braced();
    if (c == '#') return date();
    // A point starts a number only when a digit follows, so ".5" is read as a number while a lone
    // "." ends in the error below.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && pos_ + 1 < s_.size() &&
         std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
      return number();
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = pos_;
      while (pos_ < s_.size() &&
             (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) {
        ++pos_;
      }
      t.kind = Token::Kind::Word;
      t.text = std::string(s_.substr(start, pos_ - start));
      return t;
    }
    // Tried before the single characters, otherwise "<=" would come out as "<" followed by "=".
    static const char* two[] = {"<>", "<=", ">=", "!="};
    for (const char* op : two) {
      if (s_.substr(pos_, 2) == op) {
        pos_ += 2;
        t.kind = Token::Kind::Symbol;
        // Both spellings of "different" leave as "<>", so the parser, the evaluation and the SQL
        // know just one.
        t.text = std::string(op) == "!=" ? "<>" : op;
        return t;
      }
    }
    if (std::string_view("=<>+-*/&()[],").find(c) != std::string_view::npos) {
      ++pos_;
      t.kind = Token::Kind::Symbol;
      t.text = std::string(1, c);
      return t;
    }
    fail("caractere inesperado '" + vb::Left(s_.substr(pos_), 1) + "'");  // a whole character
  }

 private:
  // A doubled quote stands for one quote inside the text: 'd''agua' gives d'agua. The other kind
  // of quote needs no doubling. Reaching the end of the formula before the closing quote is an
  // error.
  Token text(char quote) {
    Token t;
    t.kind = Token::Kind::Text;
    std::string out;
    ++pos_;
    while (true) {
      if (pos_ >= s_.size()) fail("texto sem aspas de fechamento");
      if (s_[pos_] == quote) {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
          out += quote;
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      out += s_[pos_++];
    }
    t.value = db::Value(out);
    return t;
  }

  // The first character after the opening brace tells the kind: {@Total} is the formula Total,
  // {?Inicio} the parameter Inicio, anything else a field. Blanks around the name are dropped, and
  // {}, {@} and {?} are refused as empty names.
  Token braced() {
    const std::size_t close = s_.find('}', pos_);
    if (close == std::string_view::npos) fail("chave sem fechamento");
    std::string inner(vb::Trim(s_.substr(pos_ + 1, close - pos_ - 1)));
    pos_ = close + 1;
    Token t;
    if (!inner.empty() && inner[0] == '@') {
      t.kind = Token::Kind::Formula;
      t.text = vb::Trim(inner.substr(1));
    } else if (!inner.empty() && inner[0] == '?') {
      t.kind = Token::Kind::Parameter;
      t.text = vb::Trim(inner.substr(1));
    } else {
      t.kind = Token::Kind::Field;
      t.text = inner;
    }
    if (t.text.empty()) fail("nome vazio entre chaves");
    return t;
  }

  // Text that reads as year-month-day, as in #2025-03-01#, is built from its parts; other forms go
  // to vb::parse_date. Parts that make no valid date are an error and are not tried again the
  // second way.
  Token date() {
    const std::size_t close = s_.find('#', pos_ + 1);
    if (close == std::string_view::npos) fail("data sem # de fechamento");
    const std::string inner(vb::Trim(s_.substr(pos_ + 1, close - pos_ - 1)));
    pos_ = close + 1;
    std::optional<vb::DateTime> d;
    int y = 0, m = 0, day = 0;
    if (std::sscanf(inner.c_str(), "%4d-%2d-%2d", &y, &m, &day) == 3) {
      d = vb::DateTime::try_from_parts(y, m, day);
    } else {
      d = vb::parse_date(inner);
    }
    if (!d) fail("data inválida #" + vb::excerpt(inner) + "#");
    Token t;
    t.kind = Token::Kind::Date;
    t.value = db::Value(*d);
    return t;
  }

  // Takes digits and points together and leaves their validity to the conversion, so "1.2.3" is
  // gathered whole. A sign is not part of the number: the parser handles it as a unary minus.
  Token number() {
    const std::size_t start = pos_;
    while (pos_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) {
      ++pos_;
    }
    const std::string text(s_.substr(start, pos_ - start));
    Token t;
    t.kind = Token::Kind::Number;
    // Up to 17 digits fit a long long with room to spare, so stoll cannot overflow; longer whole
    // numbers and those with a point are parsed as Currency.
    if (text.find('.') == std::string::npos && text.size() < 18) {
      t.value = db::Value(static_cast<long long>(std::stoll(text)));
    } else {
      std::optional<vb::Currency> c = vb::Currency::parse(text);
      if (!c) fail("número inválido " + vb::excerpt(text));
      t.value = db::Value(*c);
    }
    return t;
  }

  std::string_view s_;
  // Index of the next byte not yet read.
  std::size_t pos_ = 0;
};

// Words that stand for a value without parentheses. They are in lower case because the parser
// lowers a word before comparing it.
const char* const kSpecials[] = {"pagenumber", "totalpagecount", "printdate",
                                 "printtime",  "recordnumber",   "currentdate"};

// Recursive descent with one token of lookahead: each method starts with tok_ on the first token
// of its part and leaves it on the first one after. From loosest to tightest the levels are or,
// and, not, comparison, additive, multiplicative, unary minus, primary.
class Parser {
 public:
  // Loads the first token, which the parsing methods expect to find in tok_.
  explicit Parser(std::string_view text) : lexer_(text) { advance(); }

  // The whole text has to be one expression: a token left over, like the second 2 in "1 + 2 2", is
  // an error.
  ExprPtr parse() {
    ExprPtr e = parse_or();
    if (tok_.kind != Token::Kind::End)
      fail("sobra após a expressão: '" + vb::excerpt(tok_.text) + "'");
    return e;
  }

 private:
  void advance() { tok_ = lexer_.next(); }
  // Words match in any letter case, so AND, And and and are the same operator.
  bool is_word(const char* w) const {
    return tok_.kind == Token::Kind::Word && lower(tok_.text) == w;
  }
  bool is_symbol(const char* s) const { return tok_.kind == Token::Kind::Symbol && tok_.text == s; }
  void expect(const char* s) {
    if (!is_symbol(s)) fail(std::string("esperado '") + s + "'");
    advance();
  }

  // Used for comparisons only; arithmetic and logical operators go into chain nodes.
  static ExprPtr binary(std::string op, ExprPtr a, ExprPtr b) {
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Kind::Binary;
    e->op = std::move(op);
    e->args = {std::move(a), std::move(b)};
    return e;
  }

  // A run of operands joined by operators of one level, read from the left as one node, so
  // that a long run is a loop when evaluated and translated, not a recursion.
  static ExprPtr chain(std::vector<ExprPtr> args, std::vector<std::string> ops) {
    // A lone operand passes through unchanged, so a plain field is not wrapped once for each
    // precedence level. In a longer run ops[i] joins args[i] to what precedes it, and ops[0] is an
    // unused empty text: 10 - 2 - 3 gives args 10, 2, 3 and ops "", "-", "-", read as (10 - 2) - 3
    // = 5.
    if (args.size() == 1) return std::move(args.front());
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Kind::Chain;
    e->args = std::move(args);
    e->ops = std::move(ops);
    return e;
  }

  // Every level of nesting is a recursion of the parser and of what walks the tree: deeper
  // formulas are refused before they can exhaust the stack.
  class Nesting {
   public:
    // Counts a level while the object lives, so it must be a named local that stays in scope
    // during the recursive call.
    explicit Nesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxFormulaNesting) {
        fail("mais de " + std::to_string(kMaxFormulaNesting) + " níveis de aninhamento");
      }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    // Refers to the parser's depth_, which nested parentheses, calls, "not" and unary minus share.
    int& depth_;
  };

  ExprPtr parse_or() {
    std::vector<ExprPtr> args = {parse_and()};
    std::vector<std::string> ops = {""};
    while (is_word("or")) {
      advance();
      ops.push_back("or");
      args.push_back(parse_and());
    }
    return chain(std::move(args), std::move(ops));
  }
  ExprPtr parse_and() {
    std::vector<ExprPtr> args = {parse_not()};
    std::vector<std::string> ops = {""};
    while (is_word("and")) {
      advance();
      ops.push_back("and");
      args.push_back(parse_not());
    }
    return chain(std::move(args), std::move(ops));
  }
  // Sits above comparison, so "not {T.a} = 1" denies the whole comparison. A run of "not" calls
  // this method again each time and therefore counts as nesting.
  ExprPtr parse_not() {
    if (is_word("not")) {
      Nesting nest(depth_);
      advance();
      auto e = std::make_shared<Expr>();
      e->kind = Expr::Kind::Unary;
      e->op = "not";
      e->args = {parse_not()};
      return e;
    }
    return parse_comparison();
  }
  // At most one comparison is taken: in "1 < 2 < 3" the second "<" is left over and the caller
  // refuses it. Both sides are additive, so "{T.a} + 1 > {T.b} * 2" needs no parentheses.
  ExprPtr parse_comparison() {
    ExprPtr left = parse_additive();
    static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* op : ops) {
      if (is_symbol(op)) {
        advance();
        return binary(op, left, parse_additive());
      }
    }
    if (is_word("like") || is_word("startswith")) {
      std::string op = lower(tok_.text);
      advance();
      return binary(op, left, parse_additive());
    }
    if (is_word("in")) {
      advance();
      // args[0] is the value looked for and the list follows from args[1]; evaluation and
      // translation count on that layout. An empty list, "in []", is accepted and leaves args[0]
      // alone.
      auto e = std::make_shared<Expr>();
      e->kind = Expr::Kind::In;
      e->args.push_back(left);
      expect("[");
      if (!is_symbol("]")) {
        e->args.push_back(parse_additive());
        while (is_symbol(",")) {
          advance();
          e->args.push_back(parse_additive());
        }
      }
      expect("]");
      return e;
    }
    return left;
  }
  ExprPtr parse_additive() {
    std::vector<ExprPtr> args = {parse_multiplicative()};
    std::vector<std::string> ops = {""};
    while (is_symbol("+") || is_symbol("-") || is_symbol("&")) {
      ops.push_back(tok_.text);
      advance();
      args.push_back(parse_multiplicative());
    }
    return chain(std::move(args), std::move(ops));
  }
  ExprPtr parse_multiplicative() {
    std::vector<ExprPtr> args = {parse_unary()};
    std::vector<std::string> ops = {""};
    while (is_symbol("*") || is_symbol("/")) {
      ops.push_back(tok_.text);
      advance();
      args.push_back(parse_unary());
    }
    return chain(std::move(args), std::move(ops));
  }
  // Binds tighter than "*" and "/": -2 * 3 is (-2) * 3.
  ExprPtr parse_unary() {
    if (is_symbol("-")) {
      Nesting nest(depth_);
      advance();
      auto e = std::make_shared<Expr>();
      e->kind = Expr::Kind::Unary;
      e->op = "-";
      e->args = {parse_unary()};
      return e;
    }
    return parse_primary();
  }
  // Reads a literal, a name in braces, a special word, a call or a parenthesised expression.
  // Parentheses leave no node of their own, since the shape of the tree already holds the
  // grouping.
  ExprPtr parse_primary() {
    auto e = std::make_shared<Expr>();
    switch (tok_.kind) {
      case Token::Kind::Number:
      case Token::Kind::Text:
      case Token::Kind::Date:
        e->kind = Expr::Kind::Literal;
        e->value = tok_.value;
        advance();
        return e;
      case Token::Kind::Field: {
        // The first point separates table from column, so later points stay in the column name:
        // {A.b.c} is table A, column b.c. Both halves must be present.
        const std::size_t dot = tok_.text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == tok_.text.size()) {
          fail("campo deve ser {Tabela.coluna}: {" + vb::excerpt(tok_.text) + "}");
        }
        e->kind = Expr::Kind::Field;
        e->table = vb::Trim(tok_.text.substr(0, dot));
        e->name = vb::Trim(tok_.text.substr(dot + 1));
        advance();
        return e;
      }
      case Token::Kind::Formula:
        e->kind = Expr::Kind::Formula;
        e->name = tok_.text;
        advance();
        return e;
      case Token::Kind::Parameter:
        e->kind = Expr::Kind::Parameter;
        e->name = tok_.text;
        advance();
        return e;
      case Token::Kind::Word: {
        const std::string word = lower(tok_.text);
        // The word is consumed before it is judged, because the token after it tells a call from a
        // special name.
        advance();
        if (word == "true" || word == "false") {
          e->kind = Expr::Kind::Literal;
          e->value = db::Value(word == "true");
          return e;
        }
        // Any word followed by "(" becomes a call, even an unknown one; whether the function
        // exists is settled when the tree is evaluated or translated. The name is kept in lower
        // case, which the later comparisons need.
        if (is_symbol("(")) {
          Nesting nest(depth_);
          advance();
          e->kind = Expr::Kind::Call;
          e->name = word;
          if (!is_symbol(")")) {
            e->args.push_back(parse_or());
            while (is_symbol(",")) {
              advance();
              e->args.push_back(parse_or());
            }
          }
          expect(")");
          return e;
        }
        for (const char* s : kSpecials) {
          if (word == s) {
            e->kind = Expr::Kind::Special;
            e->name = word;
            return e;
          }
        }
        fail("nome desconhecido '" + vb::excerpt(word) + "'");
      }
      case Token::Kind::Symbol:
        if (is_symbol("(")) {
          Nesting nest(depth_);
          advance();
          ExprPtr inner = parse_or();
          expect(")");
          return inner;
        }
        fail("símbolo inesperado '" + vb::excerpt(tok_.text) + "'");
      case Token::Kind::End:
        break;
    }
    fail("expressão incompleta");
  }

  Lexer lexer_;
  // The token being looked at, not consumed yet.
  Token tok_;
  int depth_ = 0;
};

// --- evaluation ---

bool is_text(const db::Value& v) { return v.kind() == db::Value::Kind::Text; }
// Used to give date arithmetic its own rules before numbers are considered.
bool is_date(const db::Value& v) { return v.kind() == db::Value::Kind::Date; }

// The order of the tests is the rule: joining text comes before the null test, dates before
// numbers. So 'Total: ' + null keeps the caption, while 5 + null is null.
db::Value arithmetic(const std::string& op, const db::Value& a, const db::Value& b) {
  // Joining texts reads a missing value as empty, so a caption survives an empty field.
  if (op == "&" || (op == "+" && (is_text(a) || is_text(b)))) {
    return db::Value(a.text_or_empty() + b.text_or_empty());
  }
  if (a.is_null() || b.is_null()) return db::Value::null();
  // A number added to a date or taken from it counts in days.
  if (is_date(a) && !is_date(b) && (op == "+" || op == "-")) {
    const double days = op == "+" ? b.to_double() : -b.to_double();
    return db::Value(vb::DateAdd("d", days, a.as_date()));
  }
  if (is_date(a) && is_date(b) && op == "-") {
    // Two dates give the days between them as the difference of their serials, so a time of day
    // would show as a fraction.
    return db::Value(a.as_date().to_serial() - b.as_date().to_serial());
  }
  // Sums, differences and products stay in Currency unless an operand is a Double. Division always
  // goes through double, so 7 / 2 is 3.5 even for whole numbers.
  const bool exact =
      a.kind() != db::Value::Kind::Double && b.kind() != db::Value::Kind::Double && op != "/";
  if (exact) {
    const vb::Currency x = a.to_currency();
    const vb::Currency y = b.to_currency();
    if (op == "+") return db::Value(x + y);
    if (op == "-") return db::Value(x - y);
    if (op == "*") return db::Value(vb::Currency::from_double(x.to_double() * y.to_double()));
  }
  const double x = a.to_double();
  const double y = b.to_double();
  if (op == "+") return db::Value(x + y);
  if (op == "-") return db::Value(x - y);
  if (op == "*") return db::Value(x * y);
  // Only "/" can reach this point, the other operators having returned above.
  if (y == 0) throw vb::RuntimeError(11, "Division by zero");
  return db::Value(x / y);
}

// Crystal's like: "*" any run of characters, "?" one character, ignoring case.
bool like_match(std::string_view text, std::string_view pattern) {
  const std::string t = vb::UCase(text);
  const std::string p = vb::UCase(pattern);
  // star is the place of the last "*" in the pattern and mark the place in the text up to which
  // that "*" has swallowed characters.
  std::size_t ti = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == t[ti])) {
      if (p[pi] == '?') {
        // one whole UTF-8 character
        ++ti;
        while (ti < t.size() && (static_cast<unsigned char>(t[ti]) & 0xC0) == 0x80) ++ti;
        ++pi;
        continue;
      }
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ti;
    } else if (star != std::string::npos) {
      // On a mismatch the last "*" takes one more byte and matching resumes right after it. With
      // "ABCBC" and "*BC", the first BC matches too early and leaves text over; the "*" then grows
      // until it covers "ABC" and the final BC matches. Earlier stars never need to be revisited.
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // The text is used up, so only trailing stars may remain in the pattern.
  return pi == p.size();
}

// Looks at one order of the operands; compare() calls it both ways round.
bool flag_against_truth(const db::Value& flag, const db::Value& truth_value) {
  return truth_value.kind() == db::Value::Kind::Boolean && flag.is_number();
}

// A null on either side makes every comparison false, "<>" included: null <> 5 is false, just as
// null = 5 is. The "maximum" summary and the "in" list go through here as well.
db::Value compare(const std::string& op, const db::Value& a, const db::Value& b) {
  if (a.is_null() || b.is_null()) return db::Value(false);
  if (op == "like") return db::Value(like_match(a.text_or_empty(), b.text_or_empty()));
  if (op == "startswith") {
    // The search is pinned to position 0, so it tests a prefix; an empty prefix matches any text.
    return db::Value(vb::UCase(a.text_or_empty()).rfind(vb::UCase(b.text_or_empty()), 0) == 0);
  }
  std::weak_ordering order = std::weak_ordering::equivalent;
  if (flag_against_truth(a, b) || flag_against_truth(b, a)) {
    // A flag column holds 0 or 1: against True or False it compares as yes or no.
    order = db::Value(a.to_bool()).compare(db::Value(b.to_bool()));
  } else if (is_text(a) && is_text(b)) {
    // Text compares as the database's texts do: ignoring case.
    const std::string x = vb::UCase(a.as_text());
    const std::string y = vb::UCase(b.as_text());
    order = x < y ? std::weak_ordering::less
                  : (x == y ? std::weak_ordering::equivalent : std::weak_ordering::greater);
  } else {
    order = a.compare(b);
  }
  if (op == "=") return db::Value(order == 0);
  if (op == "<>") return db::Value(order != 0);
  if (op == "<") return db::Value(order < 0);
  if (op == ">") return db::Value(order > 0);
  if (op == "<=") return db::Value(order <= 0);
  // What is left is ">=".
  return db::Value(order >= 0);
}

// Date('2025,03,01'): the year, month and day written as one text, as callers build their
// selection formulas; nullopt for any other value, which reads as a date the usual way.
std::optional<vb::DateTime> date_of_parts_text(const db::Value& v) {
  // A value that is not text, or does not have exactly three comma-separated parts, is handed back
  // for the usual reading. With three parts the form is taken as meant, so a bad part is an error.
  if (!is_text(v)) return std::nullopt;
  const std::vector<std::string> parts = vb::Split(v.as_text(), ",");
  if (parts.size() != 3) return std::nullopt;
  int numbers[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string part = vb::Trim(parts[i]);
    // One to four digits and nothing else: stoi then cannot fail or overflow, and signs are
    // refused.
    if (part.empty() || part.size() > 4 ||
        part.find_first_not_of("0123456789") != std::string::npos) {
      fail("data inválida '" + vb::excerpt(v.as_text()) + "'");
    }
    numbers[i] = std::stoi(part);
  }
  const auto d = vb::DateTime::try_from_parts(numbers[0], numbers[1], numbers[2]);
  if (!d) fail("data inválida '" + vb::excerpt(v.as_text()) + "'");
  return d;
}

// Lists the names call() answers itself; any other goes to the context's template_function. A
// function added to call() has to be added here too, or its branch is never reached.
bool builtin_function(const std::string& f) {
  static constexpr std::string_view kBuiltins[] = {
      "sum",       "count", "isnull", "iif",   "date",   "uppercase", "ucase",
      "lowercase", "lcase", "trim",   "len",   "length", "left",      "right",
      "totext",    "cstr",  "year",   "month", "day",    "maximum"};
  for (std::string_view b : kBuiltins)
    if (f == b) return true;
  return false;
}

// ToText's format: a picture ("dd/mm/yyyy", "#,##0.00") as it stands, or a number of decimal
// places, which shows the number grouped in thousands with that many decimals (2: "1.234,50").
std::string text_format(const db::Value& format) {
  if (!format.is_number()) return format.text_or_empty();
  // Limits the decimals to 0 through 10: a request for 12 shows 10, and -1 shows none.
  const long places = std::clamp(format.to_long(), 0L, 10L);
  return places == 0 ? "#,##0" : "#,##0." + std::string(static_cast<std::size_t>(places), '0');
}

// Arguments are evaluated on demand, since some functions must not evaluate them all or must pass
// them on as trees.
db::Value call(const Expr& e, const EvalContext& ctx) {
  auto arg = [&](std::size_t i) {
    if (i >= e.args.size()) fail("argumentos insuficientes para " + e.name);
    return evaluate(e.args[i], ctx);
  };
  const std::string& f = e.name;
  if (!builtin_function(f)) {
    std::vector<db::Value> values;
    for (const ExprPtr& a : e.args) values.push_back(evaluate(a, ctx));
    if (std::optional<db::Value> v = ctx.template_function(f, values)) return *v;
    fail("função desconhecida " + f);
  }
  if (f == "sum" || f == "count" || f == "maximum") {
    if (e.args.empty()) fail(f + " sem argumento");
    // A second argument that is a number names the group level the summary is over (0 the
    // whole report); a group's field names the group being printed, which is the scope already.
    const bool level = e.args.size() > 1 && e.args[1]->kind == Expr::Kind::Literal;
    // The argument goes over unevaluated: the context computes it over the rows of the group or
    // report and returns the values.
    std::vector<db::Value> values =
        level ? ctx.group_values(e.args[0], static_cast<int>(evaluate(e.args[1], ctx).to_long()))
              : ctx.scope_values(e.args[0]);
    if (f == "maximum") {
      db::Value best;
      for (const auto& v : values)
        if (!v.is_null() && (best.is_null() || truth(compare(">", v, best)))) best = v;
      return best;
    }
    if (f == "count") {
      long n = 0;
      for (const auto& v : values) n += v.is_null() ? 0 : 1;
      return db::Value(n);
    }
    // Adding through arithmetic() keeps the total exact until a Double appears among the values,
    // after which it stays Double. Nulls are skipped, so a group with only nulls sums to 0.
    db::Value total(0);
    for (const auto& v : values) {
      if (!v.is_null()) total = arithmetic("+", total, v);
    }
    return total;
  }
  if (f == "isnull") return db::Value(arg(0).is_null());
  if (f == "iif") {
    if (e.args.size() != 3) fail("IIf pede três argumentos");
    // Only the chosen branch is evaluated: iif({T.q} = 0, 0, {T.v} / {T.q}) does not divide when q
    // is zero.
    return truth(arg(0)) ? arg(1) : arg(2);
  }
  if (f == "date") {
    if (e.args.size() == 1) {
      const db::Value v = arg(0);
      if (v.is_null()) return v;
      if (auto d = date_of_parts_text(v)) return db::Value(*d);
      // Going through the day number drops the time of day.
      return db::Value(vb::DateTime::from_day_number(v.to_date().day_number()));
    }
    return db::Value(vb::DateTime::from_parts(static_cast<int>(arg(0).to_long()),
                                              static_cast<int>(arg(1).to_long()),
                                              static_cast<int>(arg(2).to_long())));
  }
  const db::Value a = arg(0);
  // From here on a null first argument gives null, whatever the function: len of a null is null,
  // not 0.
  if (a.is_null()) return a;
  if (f == "uppercase" || f == "ucase") return db::Value(vb::UCase(a.text_or_empty()));
  if (f == "lowercase" || f == "lcase") return db::Value(vb::LCase(a.text_or_empty()));
  if (f == "trim") return db::Value(vb::Trim(a.text_or_empty()));
  if (f == "len" || f == "length") return db::Value(vb::Len(a.text_or_empty()));
  if (f == "left") return db::Value(vb::Left(a.text_or_empty(), arg(1).to_long()));
  if (f == "right") return db::Value(vb::Right(a.text_or_empty(), arg(1).to_long()));
  if (f == "totext" || f == "cstr") {
    if (e.args.size() > 1) return db::Value(vb::Format(a, text_format(arg(1))));
    return db::Value(vb::CStr(a));
  }
  if (f == "year") return db::Value(vb::Year(a.to_date()));
  if (f == "month") return db::Value(vb::Month(a.to_date()));
  if (f == "day") return db::Value(vb::Day(a.to_date()));
  fail("função desconhecida " + f);
}

// Tells whether a subtree can be computed before the query runs, that is, without any row.
// Parameters count as constant because their values are known by then. Summaries depend on rows
// even when their argument is a literal.
bool constant(const Expr& e) {
  switch (e.kind) {
    case Expr::Kind::Literal:
    case Expr::Kind::Parameter:
      return true;
    case Expr::Kind::Field:
    case Expr::Kind::Formula:  // decided by the formula's own tree
    case Expr::Kind::Special:
      return false;
    case Expr::Kind::Call:
      if (e.name == "sum" || e.name == "count" || e.name == "maximum") return false;
      [[fallthrough]];
    // Operators, lists and the other calls are constant when all their arguments are; a call
    // without arguments therefore is.
    default:
      for (const auto& a : e.args) {
        if (!constant(*a)) return false;
      }
      return true;
  }
}

// Evaluates the constant parts of a selection: parameters come from the translation context.
class ConstantContext : public EvalContext {
 public:
  // Use it only on trees that constant() accepted: the empty answers for fields, formulas and
  // specials below are then never asked for.
  explicit ConstantContext(const SqlContext& sql) : sql_(sql) {}
  db::Value field(const std::string&, const std::string&) const override { return {}; }
  db::Value formula(const std::string&) const override { return {}; }
  db::Value parameter(const std::string& name) const override { return sql_.parameter(name); }
  db::Value special(const std::string&) const override { return {}; }

 private:
  const SqlContext& sql_;
};

// Writes one SQL text and appends the values it needs to params in the same pass, so the order in
// which subtrees are visited fixes their numbers.
class Translator {
 public:
  Translator(const SqlContext& ctx, std::vector<db::Value>& params) : ctx_(ctx), params_(params) {}

  std::string sql(const ExprPtr& e) {
    // No formula means no restriction: each record is selected.
    if (!e) return "TRUE";
    const Expr& x = *e;
    if (x.kind == Expr::Kind::Formula) {
      // Formulas are expanded in place, so two that refer to each other would expand forever; more
      // than 20 open at once is taken as such a cycle.
      if (++depth_ > 20) fail("fórmulas que se referem umas às outras: " + x.name);
      std::string out = "(" + sql(ctx_.formula_tree(x.name)) + ")";
      --depth_;
      return out;
    }
    // The largest constant subtree becomes one value: {?Inicio} + 1 is added here and sent as a
    // single placeholder, so functions with no SQL form still work on constants.
    if (x.kind != Expr::Kind::Field && constant(x)) {
      return placeholder(evaluate(e, ConstantContext(ctx_)));
    }
    switch (x.kind) {
      case Expr::Kind::Field:
        return ctx_.column_sql(x.table, x.name);
      case Expr::Kind::Special:
        fail(x.name + " não pode ser usado na seleção de registros");
      case Expr::Kind::Unary:
        return x.op == "not" ? "(NOT " + sql(x.args[0]) + ")" : "(-" + sql(x.args[0]) + ")";
      case Expr::Kind::In: {
        std::string out = "(" + sql(x.args[0]) + " IN (";
        if (x.args.size() == 1) return "FALSE";
        for (std::size_t i = 1; i < x.args.size(); ++i) out += (i > 1 ? ", " : "") + sql(x.args[i]);
        return out + "))";
      }
      case Expr::Kind::Binary:
        return binary_sql(x);
      case Expr::Kind::Chain:
        return chain_sql(x);
      case Expr::Kind::Call:
        return call_sql(x);
      default:
        fail("expressão não traduzível");
    }
  }

 private:
  // A Boolean is written as a word and uses no number. Other values are pushed first, so the new
  // size is the placeholder's number: with two values already in params, the next is $3.
  std::string placeholder(const db::Value& v) {
    if (v.kind() == db::Value::Kind::Boolean) return v.as_bool() ? "TRUE" : "FALSE";
    params_.push_back(v);
    return "$" + std::to_string(params_.size());
  }

  // A pattern is a constant: its wildcards are turned into the server's, its own % and _ escaped.
  std::string pattern(const ExprPtr& e, bool prefix) {
    if (!constant(*e)) fail("o padrão de like/startswith deve ser constante");
    const std::string text = evaluate(e, ConstantContext(ctx_)).text_or_empty();
    std::string out;
    for (char c : text) {
      // The backslash is the default escape of ILIKE, so it is escaped itself. The like pattern
      // 50%* becomes 50\%% : a literal percent sign, then any run. For startswith, "*" and "?" are
      // ordinary characters, as they are in compare().
      if (c == '%' || c == '_' || c == '\\') {
        out += '\\';
        out += c;
      } else if (!prefix && c == '*') {
        out += '%';
      } else if (!prefix && c == '?') {
        out += '_';
      } else {
        out += c;
      }
    }
    if (prefix) out += '%';
    params_.push_back(db::Value(out));
    return "$" + std::to_string(params_.size());
  }

  // Judges by the shape of the tree, as column types are not known here: a field is not textual,
  // whatever its column holds.
  static bool textual(const Expr& e) {
    return (e.kind == Expr::Kind::Literal && is_text(e.value)) ||
           (e.kind == Expr::Kind::Call &&
            (e.name == "uppercase" || e.name == "lowercase" || e.name == "trim" ||
             e.name == "totext" || e.name == "left" || e.name == "right"));
  }

  // Operands are translated left to right, so the placeholders number in reading order.
  std::string binary_sql(const Expr& x) {
    const std::string& op = x.op;
    if (op == "like" || op == "startswith") {
      const std::string left = sql(x.args[0]);
      return "(CAST(" + left + " AS text) ILIKE " + pattern(x.args[1], op == "startswith") + ")";
    }
    if (op == "=" || op == "<>") {
      // Tried both ways round, so True = {T.flag} works like {T.flag} = True. flag_sql adds no
      // parameter before it declines, so a refused attempt leaves the numbering intact.
      if (auto flag = flag_sql(x.args[0], x.args[1], op)) return *flag;
      if (auto flag = flag_sql(x.args[1], x.args[0], op)) return *flag;
    }
    const std::string left = sql(x.args[0]);
    const std::string right = sql(x.args[1]);
    return "(" + left + " " + op + " " + right + ")";
  }

  // {T.flag} = True: flags are numbers (0 or 1) here, and the server compares no number with
  // a Boolean, so the test becomes "is it non-zero" (a Boolean column casts to 0 or 1 as well).
  std::optional<std::string> flag_sql(const ExprPtr& operand, const ExprPtr& other,
                                      const std::string& op) {
    if (!constant(*other) || constant(*operand)) return std::nullopt;
    const db::Value truth_value = evaluate(other, ConstantContext(ctx_));
    if (truth_value.kind() != db::Value::Kind::Boolean) return std::nullopt;
    // Asking for True with "=" or for False with "<>" both mean yes: {T.flag} <> False becomes a
    // test for <> 0, and {T.flag} = False one for = 0.
    const bool wants_yes = truth_value.as_bool() == (op == "=");
    return "(CAST(" + sql(operand) + " AS integer) " + (wants_yes ? "<>" : "=") + " 0)";
  }

  // Each step joins what came before with the next operand, as the evaluation does.
  std::string chain_sql(const Expr& x) {
    std::string left = sql(x.args[0]);
    bool left_textual = textual(*x.args[0]);
    for (std::size_t i = 1; i < x.args.size(); ++i) {
      const std::string& op = x.ops[i];
      const std::string right = sql(x.args[i]);
      // Once a step has joined text, the next "+" joins too: in 'N ' + {T.a} + {T.b} both are
      // written as ||, whereas in {T.a} + {T.b} + 'x' only the second is.
      const bool joins_text = op == "&" || (op == "+" && (left_textual || textual(*x.args[i])));
      if (op == "and" || op == "or") {
        left = "(" + left + (op == "and" ? " AND " : " OR ") + right + ")";
      } else if (joins_text) {
        left = "(CAST(" + left + " AS text) || CAST(" + right + " AS text))";
      } else {
        left = "(" + left + " " + op + " " + right + ")";
      }
      left_textual = joins_text;
    }
    return left;
  }

  // Receives only calls that depend on a row, constant ones having been computed in sql(). A
  // function without a form here, such as iif or a summary, is refused.
  std::string call_sql(const Expr& x) {
    auto arg = [&](std::size_t i) {
      if (i >= x.args.size()) fail("argumentos insuficientes para " + x.name);
      return sql(x.args[i]);
    };
    const std::string& f = x.name;
    if (f == "isnull") return "(" + arg(0) + " IS NULL)";
    if (f == "uppercase" || f == "ucase") return "UPPER(" + arg(0) + ")";
    if (f == "lowercase" || f == "lcase") return "LOWER(" + arg(0) + ")";
    if (f == "trim") return "TRIM(" + arg(0) + ")";
    if (f == "len" || f == "length") return "LENGTH(" + arg(0) + ")";
    if (f == "left" || f == "right") {
      // Kept in separate variables because the operands of + in C++ have no fixed order of
      // evaluation, and each call may add a parameter.
      const std::string text = arg(0);
      const std::string count = arg(1);
      return (f == "left" ? "LEFT(" : "RIGHT(") + text + ", CAST(" + count + " AS integer))";
    }
    if (f == "totext" || f == "cstr") return "CAST(" + arg(0) + " AS text)";
    if (f == "year") return "CAST(EXTRACT(YEAR FROM " + arg(0) + ") AS integer)";
    if (f == "month") return "CAST(EXTRACT(MONTH FROM " + arg(0) + ") AS integer)";
    if (f == "day") return "CAST(EXTRACT(DAY FROM " + arg(0) + ") AS integer)";
    if (f == "date" && x.args.size() == 1) return "CAST(" + arg(0) + " AS date)";
    fail("função " + f + " não pode ser usada na seleção de registros");
  }

  const SqlContext& ctx_;
  std::vector<db::Value>& params_;
  // Number of formulas being expanded at this moment, not the total seen.
  int depth_ = 0;
};

}  // namespace

// Blank text gives a null tree, which evaluates to null and translates to TRUE. The tree owns its
// strings, so the text may go away after the call.
ExprPtr parse_formula(std::string_view text) {
  if (vb::Trim(text).empty()) return nullptr;
  return Parser(text).parse();
}

// Visits a node before its arguments and calls fn once per occurrence, so a field used twice is
// reported twice. A formula reference is not followed: its fields need a walk over that formula's
// own tree.
void for_each_field(const ExprPtr& expr, const std::function<void(const Expr&)>& fn) {
  if (!expr) return;
  if (expr->kind == Expr::Kind::Field) fn(*expr);
  for (const auto& a : expr->args) for_each_field(a, fn);
}

// By default a context adds no functions, and call() then reports the name as unknown.
std::optional<db::Value> EvalContext::template_function(const std::string&,
                                                        const std::vector<db::Value>&) const {
  return std::nullopt;
}

// A context without a set of rows refuses summaries; one that prints footers has to override this.
std::vector<db::Value> EvalContext::scope_values(const ExprPtr&) const {
  fail("Sum, Count e Maximum só valem em rodapés de grupo e do relatório");
}

// Ignores the level unless overridden: the summary then covers the current scope.
std::vector<db::Value> EvalContext::group_values(const ExprPtr& arg, int) const {
  return scope_values(arg);
}

// Text is true when it is not empty, so even '0' counts as true; null and empty values are false.
bool truth(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return false;
  if (value.kind() == db::Value::Kind::Text) return !value.as_text().empty();
  return value.to_bool();
}

// Computes the tree for the row and scope the context stands on.
db::Value evaluate(const ExprPtr& expr, const EvalContext& ctx) {
  if (!expr) return db::Value::null();
  const Expr& e = *expr;
  switch (e.kind) {
    case Expr::Kind::Literal:
      return e.value;
    case Expr::Kind::Field:
      return ctx.field(e.table, e.name);
    case Expr::Kind::Formula:
      return ctx.formula(e.name);
    case Expr::Kind::Parameter:
      return ctx.parameter(e.name);
    case Expr::Kind::Special:
      return ctx.special(e.name);
    case Expr::Kind::Unary: {
      const db::Value v = evaluate(e.args[0], ctx);
      if (e.op == "not") return db::Value(!truth(v));
      if (v.is_null()) return v;
      // Negation is written as 0 - v, so it follows the same exact or Double rules as a
      // subtraction.
      return arithmetic("-", db::Value(0), v);
    }
    case Expr::Kind::In: {
      const db::Value v = evaluate(e.args[0], ctx);
      for (std::size_t i = 1; i < e.args.size(); ++i) {
        // Stops at the first match. The test is compare()'s "=", so texts match in any letter case
        // and a null is in no list.
        if (truth(compare("=", v, evaluate(e.args[i], ctx)))) return db::Value(true);
      }
      return db::Value(false);
    }
    case Expr::Kind::Binary:
      return compare(e.op, evaluate(e.args[0], ctx), evaluate(e.args[1], ctx));
    case Expr::Kind::Chain: {
      db::Value result = evaluate(e.args[0], ctx);
      for (std::size_t i = 1; i < e.args.size(); ++i) {
        const std::string& op = e.ops[i];
        if (op == "and") {
          // The right side is evaluated only while it can change the result: {T.q} <> 0 and {T.v}
          // / {T.q} > 2 does not divide when q is zero.
          result = db::Value(truth(result) && truth(evaluate(e.args[i], ctx)));
        } else if (op == "or") {
          result = db::Value(truth(result) || truth(evaluate(e.args[i], ctx)));
        } else {
          result = arithmetic(op, result, evaluate(e.args[i], ctx));
        }
      }
      return result;
    }
    case Expr::Kind::Call:
      return call(e, ctx);
  }
  return db::Value::null();
}

// Values are appended to params and numbered by its size, so what the caller put there before
// keeps its place; the order must stay as it is until the query is run.
std::string to_sql(const ExprPtr& expr, const SqlContext& context, std::vector<db::Value>& params) {
  return Translator(context, params).sql(expr);
}

}  // namespace reports
