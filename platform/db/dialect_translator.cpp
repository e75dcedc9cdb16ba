/*
 * Rewrites a list of tokens from SQL Server's dialect into PostgreSQL's and returns it as text.
 * The constructor checks the nesting and pairs the parentheses; run then hands the whole list to
 * translate_group, which recurses into parentheses, CASE bodies and arguments and sorts what it
 * reads into operands, arithmetic signs and the rest. Operands carry a text mark upwards, and
 * apply_plus_rule uses it to choose between + and || once a group is complete. The tables decide
 * which names are keywords, may be called, give texts or are renamed, and join_tokens writes the
 * result.
 */
#include "platform/db/dialect_translator.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/db/dialect.h"

namespace db::dialect {

namespace {

// Words that never stand for a value, so they end a chain of + and - and never call a function.
const std::set<std::string, std::less<>> kKeywords = {
    "ALL",     "AND",     "ANY",     "APPLY",  "AS",    "ASC",      "BETWEEN",   "BY",
    "CASE",    "COLLATE", "CROSS",   "DELETE", "DESC",  "DISTINCT", "ELSE",      "END",
    "ESCAPE",  "EXCEPT",  "EXISTS",  "FETCH",  "FIRST", "FOR",      "FROM",      "FULL",
    "GROUP",   "HAVING",  "ILIKE",   "IN",     "INNER", "INSERT",   "INTERSECT", "INTO",
    "IS",      "JOIN",    "LATERAL", "LIKE",   "LIMIT", "NATURAL",  "NEXT",      "NOT",
    "OFFSET",  "ON",      "ONLY",    "OR",     "ORDER", "OUTER",    "OVER",      "PARTITION",
    "PERCENT", "ROWS",    "SELECT",  "SET",    "SOME",  "THEN",     "TIES",      "TOP",
    "UNION",   "UPDATE",  "USING",   "VALUES", "WHEN",  "WHERE",    "WINDOW",    "WITH",
};

// Names this server reserves, so a delimited name spelled like one stays quoted.
constexpr std::string_view kReserved =
    " ALL ANALYSE ANALYZE AND ANY ARRAY AS ASC ASYMMETRIC AUTHORIZATION BETWEEN BIGINT BINARY BIT"
    " BOOLEAN BOTH CASE CAST CHAR CHARACTER CHECK COALESCE COLLATE COLLATION COLUMN CONCURRENTLY"
    " CONSTRAINT CREATE CROSS CURRENT_CATALOG CURRENT_DATE CURRENT_ROLE CURRENT_SCHEMA"
    " CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER DEC DECIMAL DEFAULT DEFERRABLE DESC DISTINCT DO"
    " ELSE END EXCEPT EXISTS EXTRACT FALSE FETCH FLOAT FOR FOREIGN FREEZE FROM FULL GRANT GREATEST"
    " GROUP GROUPING HAVING ILIKE IN INITIALLY INNER INOUT INT INTEGER INTERSECT INTERVAL INTO IS"
    " ISNULL JOIN LATERAL LEADING LEAST LEFT LIKE LIMIT LOCALTIME LOCALTIMESTAMP NATIONAL NATURAL"
    " NCHAR NONE NOT NOTNULL NULL NULLIF NUMERIC OFFSET ON ONLY OR ORDER OUT OUTER OVERLAPS"
    " OVERLAY PLACING POSITION PRECISION PRIMARY REAL REFERENCES RETURNING RIGHT ROW SELECT"
    " SESSION_USER SETOF SIMILAR SMALLINT SOME SUBSTRING SYMMETRIC TABLE TABLESAMPLE THEN TIME"
    " TIMESTAMP TO TRAILING TREAT TRIM TRUE UNION UNIQUE USER USING VALUES VARCHAR VARIADIC"
    " VERBOSE WHEN WHERE WINDOW WITH"
    " ";

// The blanks around the name make it match whole words: IN is not found inside INNER. The name
// itself must hold no blank, since "AS ASC" would match two neighbours in the list; name_text
// checks its characters first.
bool is_reserved(std::string_view upper) {
  return kReserved.find(" " + std::string(upper) + " ") != std::string_view::npos;
}

// Functions whose result is a text; a + next to one of them joins texts.
const std::set<std::string, std::less<>> kTextFunctions = {
    "CHAR",  "CHR",       "CONCAT", "DATENAME",  "FORMAT",    "LEFT",    "LOWER", "LPAD", "LTRIM",
    "NCHAR", "QUOTENAME", "REPEAT", "REPLACE",   "REPLICATE", "REVERSE", "RIGHT", "RPAD", "RTRIM",
    "SPACE", "STR",       "STUFF",  "SUBSTRING", "TO_CHAR",   "TRIM",    "UPPER",
};

// The functions a formula or query may call: the prelude's, those the translation itself
// writes or renames, and those the program's own statements use. Anything else (settings,
// catalogs, sequences, files, generators of rows) is refused by name before the server sees it.
const std::set<std::string, std::less<>> kAllowedFunctions = {
    // The prelude.
    "CHARINDEX",
    "DATEADD",
    "DATEDIFF",
    "DATEPART",
    "DAY",
    "DECRYPTBYPASSPHRASE",
    "ENCRYPTBYPASSPHRASE",
    "FC_QIX_PEGAR_NUMEROS",
    "FC_QIX_ZERO",
    "FC_VOQ_FORMATAR_TELEFONE",
    "FC_VOQ_GETNUMBERS",
    "FC_VOQ_GETPROD_CODIGO_RESUMIDO",
    "GETDATE",
    "ISNULL",
    "ISNUMERIC",
    "LEN",
    "MONTH",
    "NEWID",
    "VOQ_DATEPART_NAME",
    "VOQ_REPEAT",
    "VOQ_LPAD",
    "VOQ_RPAD",
    "VOQ_UNACCENT",
    "YEAR",
    // Translated or renamed here.
    "CAST",
    "CHAR",
    "CONVERT",
    "DATENAME",
    "DATETRUNC",
    "IIF",
    "LOG",
    "NCHAR",
    "REPLICATE",
    "ROUND",
    "SPACE",
    // Used by the program's statements and schema.
    "ABS",
    "ARRAY_POSITION",
    "AVG",
    "BTRIM",
    "CHR",
    "COALESCE",
    "CONCAT",
    "CONVERT_FROM",
    "CONVERT_TO",
    "COUNT",
    "DATE",
    "DATE_TRUNC",
    "ENCODE",
    "EXTRACT",
    "FLOOR",
    "GEN_RANDOM_UUID",
    "GREATEST",
    "HASHTEXT",
    "LEAST",
    "LEFT",
    "LENGTH",
    "LN",
    "LOWER",
    "LPAD",
    "LTRIM",
    "MAKE_INTERVAL",
    "MAX",
    "MD5",
    "MIN",
    "NOW",
    "NULLIF",
    "POSITION",
    "REGEXP_REPLACE",
    "REPEAT",
    "REPLACE",
    "REVERSE",
    "RIGHT",
    "RPAD",
    "RTRIM",
    "STATEMENT_TIMESTAMP",
    "STRING_AGG",
    "STRPOS",
    "SUBSTR",
    "SUBSTRING",
    "SUM",
    "TO_CHAR",
    "TO_TIMESTAMP",
    "TRIM",
    "TRIM_SCALE",
    "TRUNC",
    "UNACCENT",
    "UNNEST",
    "UPPER",
    "VOQ_DIGIT_NUMBER",
    "XMLELEMENT",
    "XPATH",
    // Clauses written like calls.
    "FILTER",
};

// Functions that build a text as long as a number asks: each goes through the prelude's guard,
// which refuses a result beyond what a text function gives on the server they were written for.
const std::map<std::string, std::string, std::less<>> kBoundedFunctions = {
    {"REPEAT", "voq_repeat"}, {"REPLICATE", "voq_repeat"}, {"SPACE", "voq_repeat"},
    {"LPAD", "voq_lpad"},     {"RPAD", "voq_rpad"},
};

// Table hints; a report query reads without them here.
const std::set<std::string, std::less<>> kTableHints = {
    "HOLDLOCK",      "NOEXPAND",          "NOLOCK",   "NOWAIT",          "PAGLOCK",
    "READCOMMITTED", "READCOMMITTEDLOCK", "READPAST", "READUNCOMMITTED", "REPEATABLEREAD",
    "ROWLOCK",       "SERIALIZABLE",      "TABLOCK",  "TABLOCKX",        "UPDLOCK",
    "XLOCK",
};

// The date parts of DATEADD and its kin, abbreviations included, by the name the prelude takes.
const std::map<std::string, std::string, std::less<>> kDateParts = {
    {"YEAR", "year"},       {"YY", "year"},
    {"YYYY", "year"},       {"QUARTER", "quarter"},
    {"QQ", "quarter"},      {"Q", "quarter"},
    {"MONTH", "month"},     {"MM", "month"},
    {"M", "month"},         {"DAYOFYEAR", "dayofyear"},
    {"DY", "dayofyear"},    {"Y", "dayofyear"},
    {"DAY", "day"},         {"DD", "day"},
    {"D", "day"},           {"WEEK", "week"},
    {"WK", "week"},         {"WW", "week"},
    {"WEEKDAY", "weekday"}, {"DW", "weekday"},
    {"W", "weekday"},       {"HOUR", "hour"},
    {"HH", "hour"},         {"MINUTE", "minute"},
    {"MI", "minute"},       {"N", "minute"},
    {"SECOND", "second"},   {"SS", "second"},
    {"S", "second"},        {"MILLISECOND", "millisecond"},
    {"MS", "millisecond"},  {"MICROSECOND", "microsecond"},
    {"MCS", "microsecond"},
};

// CONVERT's styles for dates, as to_char and to_timestamp patterns.
const std::map<int, std::string> kDateStyles = {
    {23, "YYYY-MM-DD"},
    {101, "MM/DD/YYYY"},
    {102, "YYYY.MM.DD"},
    {103, "DD/MM/YYYY"},
    {104, "DD.MM.YYYY"},
    {105, "DD-MM-YYYY"},
    {108, "HH24:MI:SS"},
    {110, "MM-DD-YYYY"},
    {111, "YYYY/MM/DD"},
    {112, "YYYYMMDD"},
    {120, "YYYY-MM-DD HH24:MI:SS"},
    {121, "YYYY-MM-DD HH24:MI:SS.MS"},
};

struct TypeRename {
  // May carry a precision of its own, as NUMERIC(19,4) does; translate_type cuts the name at the
  // parenthesis before it classifies the type.
  const char* to;
  bool drop_length;  // the written length or precision means nothing for the new type
};
// A type that is not listed keeps its name. BIT has to be renamed because PostgreSQL's BIT is a
// string of bits, not a number 0 or 1.
const std::map<std::string, TypeRename, std::less<>> kTypes = {
    {"NVARCHAR", {"VARCHAR", false}},
    {"NCHAR", {"CHAR", false}},
    {"NTEXT", {"TEXT", false}},
    {"DATETIME", {"TIMESTAMP", false}},
    {"SMALLDATETIME", {"TIMESTAMP", false}},
    {"DATETIME2", {"TIMESTAMP", true}},
    {"DATETIMEOFFSET", {"TIMESTAMPTZ", true}},
    {"MONEY", {"NUMERIC(19,4)", false}},
    {"SMALLMONEY", {"NUMERIC(10,4)", false}},
    {"TINYINT", {"SMALLINT", false}},
    {"BIT", {"SMALLINT", false}},
    {"UNIQUEIDENTIFIER", {"UUID", false}},
    {"IMAGE", {"BYTEA", false}},
    {"VARBINARY", {"BYTEA", true}},
    {"BINARY", {"BYTEA", true}},
};
// Compared with the name after renaming, so NVARCHAR and NTEXT are found here as VARCHAR and TEXT.
const std::set<std::string, std::less<>> kTextTypes = {"CHAR", "CHARACTER", "CITEXT", "TEXT",
                                                       "VARCHAR"};
// These too are names after renaming: DATETIME arrives as TIMESTAMP.
const std::set<std::string, std::less<>> kDateTypes = {"DATE", "TIME", "TIMESTAMP", "TIMESTAMPTZ"};

// Tokens made of letters and digits that would merge with a neighbour of the same sort. A
// delimited name counts because name_text may write it without quotes.
bool is_wordlike(const Token& t) {
  return t.is(TokenKind::Word) || t.is(TokenKind::QuotedName) || t.is(TokenKind::Number) ||
         t.is(TokenKind::Parameter);
}

bool runs_together(const Token& a, const Token& b) {
  if (is_wordlike(a)) return is_wordlike(b) || b.is(TokenKind::String);  // E'..' is a literal here
  if (a.is_operator("&")) return b.is(TokenKind::String);                // and so is U&'..'
  return a.is(TokenKind::Operator) && b.is(TokenKind::Operator);
}

Token word(std::string text, std::string space = " ") {
  return Token{TokenKind::Word, std::move(text), std::move(space)};
}
Token punct(TokenKind kind, std::string text, std::string space = "") {
  return Token{kind, std::move(text), std::move(space)};
}
// The content is not escaped, so it must hold no quote; the callers pass entries of kDateStyles
// and kDateParts.
Token string_literal(std::string_view content) {
  return Token{TokenKind::String, "'" + std::string(content) + "'", " "};
}

// A name as this server reads it: [delimited] names lose their delimiters.
Token name_token(const Token& t) {
  // The result is a Word whose text may already carry quotes, so join_tokens does not quote it a
  // second time. A plain word keeps its spelling, and the server folds its case.
  if (!t.is(TokenKind::QuotedName)) return t;
  return Token{TokenKind::Word, name_text(t.text), t.space_before};
}

// Works on its own copy, so an argument can be written with new spacing while the caller's piece
// stays as it was. An empty list has no first token and is returned unchanged.
std::vector<Token> spaced(std::vector<Token> tokens, std::string space) {
  if (!tokens.empty()) tokens.front().space_before = std::move(space);
  return tokens;
}

void append(std::vector<Token>& to, const std::vector<Token>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// 0, 00 and 0.0 count as zero. A number written with an exponent does not, even 0e0, because of
// its letter.
bool is_zero_number(const Token& t) {
  return t.is(TokenKind::Number) &&
         std::all_of(t.text.begin(), t.text.end(), [](char c) { return c == '0' || c == '.'; });
}

// `value` as numeric, so that ROUND rounds halves away from zero and takes any number.
std::vector<Token> as_numeric(const std::vector<Token>& value, std::string space) {
  // NUMERIC is written without a scale, so the cast does not cut the value to a fixed count of
  // decimals. log_call needs it as well, because PostgreSQL has the two-argument LOG for numeric
  // only.
  std::vector<Token> out = {word("CAST", std::move(space)), punct(TokenKind::LeftParen, "(")};
  append(out, spaced(value, ""));
  out.push_back(word("AS"));
  out.push_back(word("NUMERIC"));
  out.push_back(punct(TokenKind::RightParen, ")"));
  return out;
}

}  // namespace

// Gives the spelling of a delimited name in PostgreSQL: Product stays Product, Unit Price becomes
// "unit price" and Order, being reserved, becomes "order". An empty name comes out as an empty
// pair of quotes.
std::string name_text(std::string_view name) {
  const bool plain = !name.empty() && is_name_start(name[0]) &&
                     std::all_of(name.begin(), name.end(), is_name_part) &&
                     !is_reserved(upper_ascii(name));
  if (plain) return std::string(name);
  std::string out = "\"";
  for (char c : name) {
    // PostgreSQL folds unquoted names to lower case but takes quoted ones literally, so the
    // folding is done by hand here; otherwise [Order] would not reach a column created as "order"
    // in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
    // A quote inside a quoted name is written twice, or it would end the name early.
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string join_tokens(const std::vector<Token>& tokens) {
  std::string out;
  const Token* prev = nullptr;
  for (const Token& t : tokens) {
    // The blanks before the first token are dropped. Between the others the source spacing is
    // kept, and one blank is put in where two tokens would otherwise run together.
    if (prev) out += t.space_before.empty() && runs_together(*prev, t) ? " " : t.space_before;
    out += t.is(TokenKind::QuotedName) ? name_text(t.text) : t.text;
    prev = &t;
  }
  return out;
}

Translator::Translator(const std::vector<Token>& tokens, std::string_view prefix,
                       std::string_view source)
    : in_(tokens), prefix_(prefix), source_(source), match_(tokens.size(), 0) {
  // Both checks come before any translation, so the other methods can follow match_ without asking
  // whether a parenthesis has its pair.
  check_nesting();
  match_parentheses();
}

std::string Translator::run() { return join_tokens(translate_group(0, in_.size()).tokens); }

void Translator::fail(const std::string& reason) const {
  throw DialectError(prefix_ + reason, source_);
}

// Stores the pairs in both directions: for the tokens f ( a ) it sets match_[1] to 3 and match_[3]
// to 1. Scans that set j to match_[j] therefore land on the closing parenthesis, and their own ++j
// steps past the group. Entries for other tokens stay 0 and mean nothing.
void Translator::match_parentheses() {
  std::vector<size_t> open;
  for (size_t i = 0; i < in_.size(); ++i) {
    if (in_[i].is(TokenKind::LeftParen)) {
      open.push_back(i);
    } else if (in_[i].is(TokenKind::RightParen)) {
      if (open.empty()) fail("parênteses não balanceados.");
      match_[open.back()] = i;
      match_[i] = open.back();
      open.pop_back();
    }
  }
  if (!open.empty()) fail("parênteses não balanceados.");
}

// Each parenthesis and CASE is a recursion of the translation: deeper text is refused before it
// can exhaust the stack.
void Translator::check_nesting() const {
  // One stack serves both kinds, because they nest in each other and their depths add up.
  std::vector<bool> open;  // true for a CASE, false for a parenthesis
  for (const Token& t : in_) {
    if (t.is(TokenKind::LeftParen) || t.is_word("CASE")) {
      open.push_back(t.is_word("CASE"));
      // The test follows the push, so 200 levels pass and the 201st is refused.
      if (open.size() > static_cast<size_t>(kMaxSqlNesting))
        fail("mais de " + std::to_string(kMaxSqlNesting) +
             " níveis de parênteses ou CASE aninhados.");
    } else if (t.is(TokenKind::RightParen)) {
      while (!open.empty() && open.back()) open.pop_back();  // a CASE left open inside
      // The stack may be empty here when a parenthesis closes nothing; match_parentheses runs next
      // and refuses that text.
      if (!open.empty()) open.pop_back();
    } else if (t.is_word("END") && !open.empty() && open.back()) {
      open.pop_back();
    }
  }
}

// Finds the END of the CASE at index i. The scan starts on the CASE itself, which raises depth to
// 1, so for a CASE with another inside, depth goes 1, 2, 1, 0 and the last END is the answer.
// Parentheses are jumped over, so a CASE inside them does not disturb the count.
size_t Translator::match_case(size_t i, size_t end) const {
  int depth = 0;
  for (size_t j = i; j < end; ++j) {
    if (in_[j].is(TokenKind::LeftParen))
      j = match_[j];
    else if (in_[j].is_word("CASE"))
      ++depth;
    else if (in_[j].is_word("END") && --depth == 0)
      return j;
  }
  fail("CASE sem END.");
}

// Cuts the arguments at the commas that stand directly inside the parentheses; those of nested
// calls are jumped over. Spans are half open, and each one after the first begins right after its
// comma, which function_call relies on. An empty pair of parentheses gives no spans, while f(a,)
// gives a second, empty one.
std::vector<Translator::Span> Translator::split_args(size_t open) const {
  const size_t close = match_[open];
  std::vector<Span> spans;
  size_t start = open + 1;
  for (size_t j = open + 1; j < close; ++j) {
    if (in_[j].is(TokenKind::LeftParen)) {
      j = match_[j];
    } else if (in_[j].is(TokenKind::Comma)) {
      spans.push_back({start, j});
      start = j + 1;
    }
  }
  if (close > open + 1) spans.push_back({start, close});
  return spans;
}

// Keeps the source span beside the translation, because some rewrites must see what was written: a
// date part, a CONVERT style or a type.
Translator::Arg Translator::translate_arg(Span s) { return {s, translate_group(s.begin, s.end)}; }

// Translates the tokens from begin up to but not including end. The limit and the set operation
// flag belong to this call, so a subquery keeps its own TOP: (SELECT TOP 1 a FROM t ORDER BY a)
// becomes (SELECT a FROM t ORDER BY a LIMIT 1), with the LIMIT inside the parentheses.
Translator::Piece Translator::translate_group(size_t begin, size_t end) {
  Items items;
  std::optional<std::vector<Token>> limit;
  bool set_operation = false;
  size_t i = begin;
  while (i < end) {
    const Token& t = in_[i];
    const bool call = i + 1 < end && in_[i + 1].is(TokenKind::LeftParen);
    switch (t.kind) {
      case TokenKind::Comment:
        ++i;  // dropped; join_tokens keeps the neighbours apart
        break;
      case TokenKind::Number:
      case TokenKind::Parameter:
      case TokenKind::String:
        // A literal marks its chain as text; a number or a parameter does not. So $1 + 'x' becomes
        // $1 || 'x', while $1 + $2 keeps its +.
        items.push_back({Item::Kind::Operand, {t}, t.is(TokenKind::String)});
        ++i;
        break;
      case TokenKind::QuotedName:
        i = name_operand(i, end, items);
        break;
      case TokenKind::LeftParen: {
        // The inside is settled first and its mark passes to the group, so in ('a' + b) + c the
        // outer + becomes || as well.
        Piece inner = translate_group(i + 1, match_[i]);
        Item group{Item::Kind::Operand, {t}, inner.text_like};
        append(group.tokens, inner.tokens);
        group.tokens.push_back(in_[match_[i]]);
        items.push_back(std::move(group));
        i = match_[i] + 1;
        break;
      }
      case TokenKind::Operator: {
        Token op = t;
        if (op.text == "^") op.text = "#";  // exclusive or there, power here
        if (op.text == "!<") op.text = ">=";
        if (op.text == "!>") op.text = "<=";
        // Comparisons and bit operators fall into Other and so end a chain: in a + b = 'x' + c the
        // second + becomes || and the first stays.
        const bool arith =
            op.text == "+" || op.text == "-" || op.text == "*" || op.text == "/" || op.text == "%";
        items.push_back({arith ? Item::Kind::Arith : Item::Kind::Other, {op}});
        ++i;
        break;
      }
      case TokenKind::Word: {
        const std::string upper = upper_ascii(t.text);
        if (upper == "CASE") {
          const size_t close = match_case(i, end);
          Item c{Item::Kind::Operand, {t}};
          // The body starts after the CASE word, or the same CASE would be met again without end.
          // Just its tokens are taken: WHEN and THEN split the body into several chains, so it has
          // no text mark to pass on.
          append(c.tokens, translate_group(i + 1, close).tokens);
          c.tokens.push_back(in_[close]);
          items.push_back(std::move(c));
          i = close + 1;
        } else if (upper == "SELECT") {
          items.push_back({Item::Kind::Other, {t}});
          // select_clause returns the index after any TOP it consumed, and the select list is then
          // read by this same loop.
          i = select_clause(i + 1, end, items, limit, set_operation);
        } else if (upper == "WITH" && call && hint_group(i + 1)) {
          // The whole group is skipped and no item is written. Any other WITH, such as the one
          // that opens a common table expression, goes on to the keyword branch.
          i = match_[i + 1] + 1;  // WITH (NOLOCK) and its kin
        } else if (kKeywords.contains(upper) || ((upper == "LEFT" || upper == "RIGHT") && !call)) {
          if (upper == "UNION" || upper == "EXCEPT" || upper == "INTERSECT") {
            // The LIMIT is written at the end of the group, where it would cut the rows of the
            // combined result and not those of the SELECT that had the TOP.
            if (limit) fail("TOP em consulta com UNION, EXCEPT ou INTERSECT não é suportado.");
            // Remembered so that select_clause refuses a TOP in a SELECT after this word too.
            set_operation = true;
          }
          items.push_back({Item::Kind::Other, {t}});
          ++i;
        } else {
          i = name_operand(i, end, items);
        }
        break;
      }
      default:  // commas, dots, semicolons
        // A comma ends a chain as well, so each column of a select list is judged by itself.
        items.push_back({Item::Kind::Other, {t}});
        ++i;
        break;
    }
  }
  // PostgreSQL wants LIMIT after ORDER BY, so it is added once the whole group has been read.
  if (limit) {
    items.push_back({Item::Kind::Other, {word("LIMIT")}});
    items.push_back({Item::Kind::Other, *limit});
  }
  // Needs the complete list and changes the + tokens in place, so it has to run before flatten
  // copies them out.
  const bool textual = apply_plus_rule(items);
  return {flatten(items), textual};
}

// After SELECT: DISTINCT or ALL, then TOP, which becomes the group's LIMIT.
size_t Translator::select_clause(size_t i, size_t end, Items& items,
                                 std::optional<std::vector<Token>>& limit,
                                 bool set_operation_seen) {
  while (i < end && (in_[i].is_word("DISTINCT") || in_[i].is_word("ALL")))
    items.push_back({Item::Kind::Other, {in_[i++]}});
  if (i >= end || !in_[i].is_word("TOP")) return i;
  // Two SELECTs at one level would share a single LIMIT, so a second TOP or one after a set
  // operation is refused.
  if (set_operation_seen || limit)
    fail("TOP em consulta com UNION, EXCEPT ou INTERSECT não é suportado.");
  ++i;
  std::vector<Token> rows;
  if (i < end && in_[i].is(TokenKind::Number)) {
    rows = {in_[i++]};
  } else if (i < end && in_[i].is(TokenKind::LeftParen)) {
    // The parentheses are kept, so TOP (n + 1) gives LIMIT (n + 1).
    rows = {in_[i]};
    append(rows, translate_group(i + 1, match_[i]).tokens);
    rows.push_back(in_[match_[i]]);
    i = match_[i] + 1;
  } else {
    fail("TOP sem o número de linhas.");
  }
  // PERCENT and WITH TIES come after the count, so they are looked for once it has been read. A
  // LIMIT can express neither.
  if (i < end && in_[i].is_word("PERCENT")) fail("TOP ... PERCENT não é suportado.");
  if (i < end && in_[i].is_word("WITH")) fail("TOP ... WITH TIES não é suportado.");
  limit = spaced(std::move(rows), " ");
  return i;
}

// A name, qualified or not (dbo. dropped), or a function call when a parenthesis follows.
size_t Translator::name_operand(size_t i, size_t end, Items& items) {
  // Saved first because removing dbo. would take the blank before the name away with it.
  const std::string lead = in_[i].space_before;
  std::vector<Token> prefix;
  while (i + 2 < end && in_[i + 1].is(TokenKind::Dot) &&
         (in_[i + 2].is(TokenKind::Word) || in_[i + 2].is(TokenKind::QuotedName) ||
          in_[i + 2].is_operator("*"))) {
    // Each turn moves one qualifier and its dot into prefix and steps to the next part: for a.b.c
    // the loop ends with i on c, the part that decides whether this is a call.
    prefix.push_back(name_token(in_[i]));
    prefix.push_back(in_[i + 1]);
    i += 2;
    if (in_[i].is_operator("*")) break;
  }
  // Qualifiers have lost their delimiters by now, so [dbo]. is dropped too. Just the first one is
  // tested: in x.dbo.t both qualifiers stay.
  if (prefix.size() >= 2 && upper_ascii(prefix[0].text) == "DBO")
    prefix.erase(prefix.begin(), prefix.begin() + 2);
  if (!in_[i].is_operator("*") && i + 1 < end && in_[i + 1].is(TokenKind::LeftParen)) {
    const size_t next = function_call(i, items);
    // function_call ends each of its successful paths by adding exactly one item, so the last item
    // is this call, and the qualifiers can be put in front of its tokens.
    std::vector<Token>& call = items.back().tokens;
    call.insert(call.begin(), prefix.begin(), prefix.end());
    call.front().space_before = lead;
    return next;
  }
  Item operand{Item::Kind::Operand, std::move(prefix)};
  operand.tokens.push_back(name_token(in_[i]));
  operand.tokens.front().space_before = lead;
  items.push_back(std::move(operand));
  return i + 1;
}

// Tells whether the parentheses hold nothing but table hints parted by commas. Counted from the
// opening parenthesis, hints must stand at odd offsets and commas at even ones: in (NOLOCK,
// ROWLOCK) the hints are at 1 and 3, the comma at 2 and the close at 4. The last test refuses a
// list that ends in a comma. Empty parentheses are no hint, so GETDATE() stays a call.
bool Translator::hint_group(size_t open) const {
  const size_t close = match_[open];
  if (close == open + 1) return false;
  for (size_t j = open + 1; j < close; ++j) {
    const bool want_hint = (j - open) % 2 == 1;
    if (want_hint &&
        !(in_[j].is(TokenKind::Word) && kTableHints.contains(upper_ascii(in_[j].text))))
      return false;
    if (!want_hint && !in_[j].is(TokenKind::Comma)) return false;
  }
  return (close - open) % 2 == 0;
}

size_t Translator::function_call(size_t i, Items& items) {
  const size_t open = i + 1, close = match_[open];
  const Token name = name_token(in_[i]);
  // Left empty for a delimited name, which therefore gets none of the rewrites below; it is still
  // looked up in the allowed list under its own spelling.
  const std::string upper = in_[i].is(TokenKind::Word) ? upper_ascii(in_[i].text) : "";
  // Has to come before the list of allowed functions, where a table name such as Product would be
  // refused as an unknown function.
  if (hint_group(open)) {  // the older form: FROM Product (NOLOCK)
    items.push_back({Item::Kind::Operand, {name}});
    return close + 1;
  }
  // Handled before the arguments are split, because the inside of a CAST is a value, AS and a
  // type, not a list.
  if (upper == "CAST") {
    items.push_back(cast_call(name, {open + 1, close}));
    return close + 1;
  }
  const std::string called = upper_ascii(in_[i].text);
  if (!kAllowedFunctions.contains(called)) fail("função não permitida \"" + in_[i].text + "\".");
  std::vector<Arg> args;
  for (Span s : split_args(open)) {
    // CONVERT's first argument is a type, read by translate_type, not a call.
    if (upper == "CONVERT" && args.empty())
      args.push_back({s, {}});
    else
      args.push_back(translate_arg(s));
  }
  // Stays without tokens unless one of the rewrites takes the call; that is how the test after
  // them knows that the plain form is still to be written.
  Item item{Item::Kind::Operand, {}};
  if (upper == "CONVERT")
    item = convert_call(name, args);
  else if (upper == "ROUND")
    item = round_call(name, args);
  else if (upper == "LOG")
    item = log_call(name, args);
  else if (upper == "IIF")
    item = iif_call(name, args);
  else if (upper == "DATEADD" || upper == "DATEDIFF" || upper == "DATEPART" ||
           upper == "DATENAME" || upper == "DATETRUNC")
    item = date_part_call(name, args);
  if (!item.tokens.empty()) {
    items.push_back(std::move(item));
    return close + 1;
  }
  Token renamed = name;
  if (upper == "ISNULL") renamed.text = "COALESCE";  // one rule for every type of argument
  // CHAR is a type name in PostgreSQL; the function that turns a code into a character is CHR
  // there.
  if (upper == "CHAR" || upper == "NCHAR") renamed.text = "CHR";
  if (const auto bounded = kBoundedFunctions.find(upper); bounded != kBoundedFunctions.end())
    renamed.text = bounded->second;
  item.tokens = {renamed, in_[open]};
  // SPACE has no text argument of its own, so one is added: SPACE(3) becomes voq_repeat(' ', 3).
  if (upper == "SPACE" && args.size() == 1) {
    item.tokens.push_back(Token{TokenKind::String, "' '", ""});
    item.tokens.push_back(punct(TokenKind::Comma, ","));
    args[0].piece.tokens = spaced(std::move(args[0].piece.tokens), " ");
  }
  for (size_t k = 0; k < args.size(); ++k) {
    if (k > 0) item.tokens.push_back(in_[args[k].span.begin - 1]);  // the comma before it
    append(item.tokens, args[k].piece.tokens);
  }
  item.tokens.push_back(in_[close]);
  // Looks under the name as written, so CHAR and REPLICATE are found although they are renamed.
  // ISNULL and COALESCE follow their first argument: ISNULL(LTRIM(a), b) + c gets ||.
  item.text_like = kTextFunctions.contains(upper) || ((upper == "ISNULL" || upper == "COALESCE") &&
                                                      !args.empty() && args[0].piece.text_like);
  items.push_back(std::move(item));
  return close + 1;
}

// CONVERT(type, value [, style]) as CAST; a date style becomes a to_char or to_timestamp pattern.
Translator::Item Translator::convert_call(const Token& name, const std::vector<Arg>& args) const {
  if (args.size() < 2 || args.size() > 3) fail("CONVERT pede dois ou três argumentos.");
  bool is_text = false, is_date = false;
  // The type is read first, because it decides whether a style formats a date as text or reads a
  // text as a date.
  std::vector<Token> type = translate_type(args[0].span, is_text, is_date);
  std::vector<Token> value = spaced(args[1].piece.tokens, "");
  if (args.size() == 3) {
    const Token* style = single_token(args[2].span);
    if (!style || !style->is(TokenKind::Number)) fail("estilo de CONVERT deve ser um número.");
    // Style 0 leaves a plain CAST without a pattern.
    if (!is_zero_number(*style)) {
      const auto pattern = kDateStyles.find(std::atoi(style->text.c_str()));
      if (pattern == kDateStyles.end() || (!is_text && !is_date))
        fail("estilo " + style->text + " de CONVERT não é suportado.");
      // The call is wrapped inside the CAST, which still applies the type and its length:
      // CONVERT(VARCHAR(10), d, 103) becomes CAST(to_char(d, 'DD/MM/YYYY') AS VARCHAR(10)), and
      // CONVERT(DATETIME, s, 103) becomes CAST(to_timestamp(s, 'DD/MM/YYYY') AS TIMESTAMP).
      std::vector<Token> formatted = {word(is_text ? "to_char" : "to_timestamp", ""),
                                      punct(TokenKind::LeftParen, "(")};
      append(formatted, value);
      formatted.push_back(punct(TokenKind::Comma, ","));
      formatted.push_back(string_literal(pattern->second));
      formatted.push_back(punct(TokenKind::RightParen, ")"));
      value = std::move(formatted);
    }
  }
  Item item{Item::Kind::Operand,
            {word("CAST", name.space_before), punct(TokenKind::LeftParen, "(")},
            is_text};
  append(item.tokens, value);
  item.tokens.push_back(word("AS"));
  append(item.tokens, spaced(std::move(type), " "));
  item.tokens.push_back(punct(TokenKind::RightParen, ")"));
  return item;
}

// CAST(value AS type): the value translated, the type renamed.
Translator::Item Translator::cast_call(const Token& name, Span inside) {
  // inside.end stands for "not found". Nested parentheses are jumped over, so in CAST(CAST(a AS
  // INT) AS VARCHAR(5)) the AS of the inner CAST is not taken for the outer one.
  size_t as = inside.end;
  for (size_t j = inside.begin; j < inside.end; ++j) {
    if (in_[j].is(TokenKind::LeftParen))
      j = match_[j];
    else if (in_[j].is_word("AS"))
      as = j;
  }
  if (as == inside.end) fail("CAST sem AS.");
  bool is_text = false, is_date = false;
  // The span leaves out the parentheses: the opening one is just before its begin and the closing
  // one is at its end.
  Item item{Item::Kind::Operand, {name, in_[inside.begin - 1]}};
  append(item.tokens, translate_group(inside.begin, as).tokens);
  item.tokens.push_back(in_[as]);
  append(item.tokens, translate_type({as + 1, inside.end}, is_text, is_date));
  item.tokens.push_back(in_[inside.end]);
  // The type decides the mark, not the value: CAST(a AS VARCHAR) + b gets ||, while CAST('5' AS
  // INT) + 1 keeps its +.
  item.text_like = is_text;
  return item;
}

// ROUND on numeric, where halves go away from zero as SQL Server rounds every argument type;
// a non-zero third argument asks for truncation.
Translator::Item Translator::round_call(const Token& name, const std::vector<Arg>& args) const {
  if (args.empty() || args.size() > 3) fail("ROUND pede de um a três argumentos.");
  Token fn = name;
  if (args.size() == 3) {
    const Token* mode = single_token(args[2].span);
    if (!mode || !mode->is(TokenKind::Number))
      fail("o terceiro argumento de ROUND deve ser um número.");
    // The third argument is not written out; it just picks the function. ROUND(x, 2, 1) becomes
    // TRUNC(CAST(x AS NUMERIC), 2), and ROUND(x, 2, 0) stays a ROUND.
    if (!is_zero_number(*mode)) fn.text = "TRUNC";
  }
  Item item{Item::Kind::Operand, {fn, punct(TokenKind::LeftParen, "(")}};
  // On numeric 2.5 rounds to 3, while PostgreSQL's ROUND on double precision can give 2 for it.
  append(item.tokens, as_numeric(args[0].piece.tokens, ""));
  if (args.size() >= 2) {
    item.tokens.push_back(punct(TokenKind::Comma, ","));
    append(item.tokens, spaced(args[1].piece.tokens, " "));
  }
  item.tokens.push_back(punct(TokenKind::RightParen, ")"));
  return item;
}

// LOG(x) is the natural logarithm there; LOG(x, base) takes the base second.
Translator::Item Translator::log_call(const Token& name, const std::vector<Arg>& args) const {
  if (args.empty() || args.size() > 2) fail("LOG pede um ou dois argumentos.");
  Token fn = name;
  Item item{Item::Kind::Operand, {}};
  if (args.size() == 1) {
    // PostgreSQL's LOG with one argument is the logarithm to base 10, so the natural one has to be
    // written LN.
    fn.text = "LN";
    item.tokens = {fn, punct(TokenKind::LeftParen, "(")};
    append(item.tokens, spaced(args[0].piece.tokens, ""));
  } else {
    item.tokens = {fn, punct(TokenKind::LeftParen, "(")};
    // PostgreSQL takes the base first, so the arguments change places: LOG(8, 2) becomes
    // LOG(CAST(2 AS NUMERIC), CAST(8 AS NUMERIC)), which is 3.
    append(item.tokens, as_numeric(args[1].piece.tokens, ""));
    item.tokens.push_back(punct(TokenKind::Comma, ","));
    append(item.tokens, as_numeric(args[0].piece.tokens, " "));
  }
  item.tokens.push_back(punct(TokenKind::RightParen, ")"));
  return item;
}

// IIF(a > b, 'x', c) becomes CASE WHEN a > b THEN 'x' ELSE c END. One text branch is enough to
// mark the result as text, so a + next to it joins.
Translator::Item Translator::iif_call(const Token& name, const std::vector<Arg>& args) const {
  if (args.size() != 3) fail("IIF pede três argumentos.");
  Item item{Item::Kind::Operand,
            {word("CASE", name.space_before), word("WHEN")},
            args[1].piece.text_like || args[2].piece.text_like};
  append(item.tokens, spaced(args[0].piece.tokens, " "));
  item.tokens.push_back(word("THEN"));
  append(item.tokens, spaced(args[1].piece.tokens, " "));
  item.tokens.push_back(word("ELSE"));
  append(item.tokens, spaced(args[2].piece.tokens, " "));
  item.tokens.push_back(word("END"));
  return item;
}

// DATEADD(day, ...): the prelude takes the date part as a text.
Translator::Item Translator::date_part_call(const Token& name, const std::vector<Arg>& args) const {
  // Of the functions sent here just DATENAME gives a text, so a + next to DATEPART or DATEDIFF
  // still adds.
  Item item{Item::Kind::Operand,
            {name, punct(TokenKind::LeftParen, "(")},
            upper_ascii(name.text) == "DATENAME"};
  for (size_t k = 0; k < args.size(); ++k) {
    if (k > 0) item.tokens.push_back(punct(TokenKind::Comma, ","));
    std::vector<Token> arg = spaced(args[k].piece.tokens, k > 0 ? " " : "");
    // Reads the source tokens of the first argument, not their translation. A lone word there is a
    // date part and must be in kDateParts, so DATEADD(DD, 1, d) becomes DATEADD('day', 1, d).
    // Anything else, such as a quoted text, is passed on as translated.
    const Token* part = k == 0 ? single_token(args[0].span) : nullptr;
    if (part && part->is(TokenKind::Word)) {
      const auto found = kDateParts.find(upper_ascii(part->text));
      if (found == kDateParts.end()) fail("parte de data desconhecida \"" + part->text + "\".");
      arg = spaced({string_literal(found->second)}, "");
    }
    append(item.tokens, arg);
  }
  item.tokens.push_back(punct(TokenKind::RightParen, ")"));
  return item;
}

// A type of CAST or CONVERT under this server's name: varchar(max) as text, datetime as
// timestamp, money as numeric(19,4) ...
std::vector<Token> Translator::translate_type(Span s, bool& is_text, bool& is_date) const {
  size_t j = s.begin;
  while (j < s.end && in_[j].is(TokenKind::Comment)) ++j;
  if (j >= s.end || !in_[j].is(TokenKind::Word)) fail("tipo de dado inválido.");
  const std::string upper = upper_ascii(in_[j].text);
  std::vector<Token> out = {in_[j]};
  size_t rest = j + 1;
  const bool sized = rest < s.end && in_[rest].is(TokenKind::LeftParen);
  // Null when the parentheses hold more than one token, as the 10,2 of a DECIMAL does; such a size
  // cannot be MAX and is copied as written.
  const Token* size = sized ? single_token({rest + 1, match_[rest]}) : nullptr;
  bool drop_size = false;
  // MAX has no counterpart in PostgreSQL, where TEXT and BYTEA take no length; so the type changes
  // and the parentheses go. On any other type MAX is refused.
  if (size && size->is_word("MAX")) {
    if (upper != "VARCHAR" && upper != "NVARCHAR" && upper != "VARBINARY")
      fail("tipo de dado inválido.");
    out[0].text = upper == "VARBINARY" ? "BYTEA" : "TEXT";
    drop_size = true;
  } else if (const auto found = kTypes.find(upper); found != kTypes.end()) {
    out[0].text = found->second.to;
    drop_size = found->second.drop_length;
  }
  if (sized) {
    // The + 1 takes in the closing parenthesis. NVARCHAR(50) becomes VARCHAR(50), while
    // DATETIME2(7) becomes TIMESTAMP with no size.
    if (!drop_size) out.insert(out.end(), in_.begin() + rest, in_.begin() + match_[rest] + 1);
    rest = match_[rest] + 1;
  }
  // Keeps what follows the first word, such as the second word of DOUBLE PRECISION.
  out.insert(out.end(), in_.begin() + rest, in_.begin() + s.end);
  // Drops a precision that came with the new name, so MONEY, renamed NUMERIC(19,4), is looked up
  // as NUMERIC.
  const std::string final_name = upper_ascii(out[0].text.substr(0, out[0].text.find('(')));
  is_text = kTextTypes.contains(final_name);
  is_date = kDateTypes.contains(final_name);
  return out;
}

// Gives the one token of the span, comments aside, or null when there is none or more than one.
// Callers must test for null; the pointer leads into in_, so it holds while those tokens do.
const Token* Translator::single_token(Span s) const {
  const Token* found = nullptr;
  for (size_t j = s.begin; j < s.end; ++j) {
    if (in_[j].is(TokenKind::Comment)) continue;
    if (found) return nullptr;
    found = &in_[j];
  }
  return found;
}

// The + rule: in each chain of operands joined by + - * / %, when one operand is a text, every
// binary + of the chain becomes ||. Returns true when the whole group is one such text chain.
bool Translator::apply_plus_rule(Items& items) {
  // Positions of the binary + signs in the current chain. They wait here because the text may come
  // later: in a + 'x' + b the first + is met before the literal, and both become ||.
  std::vector<size_t> pluses;
  // text says that the current chain holds a text, expecting_operand that a sign met now would be
  // unary, and broken that the group is more than a single chain.
  bool text = false, expecting_operand = true, broken = false;
  auto finish = [&] {
    if (text)
      for (size_t p : pluses) items[p].tokens[0].text = "||";
    pluses.clear();
    text = false;
  };
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    if (it.kind == Item::Kind::Operand) {
      if (!expecting_operand) {  // two operands in a row, as a name and its alias
        // Closes the chain before the new operand's mark is read, so an alias or a following name
        // cannot change the signs before it.
        finish();
        broken = true;
      }
      text = text || it.text_like;
      expecting_operand = false;
    } else if (it.kind == Item::Kind::Arith) {
      // A unary + is left out: 'a' + +b becomes 'a' || +b.
      if (!expecting_operand && it.tokens[0].text == "+") pluses.push_back(k);
      expecting_operand = true;  // after a unary sign as after a binary operator
    } else {
      finish();
      broken = true;
      expecting_operand = true;
    }
  }
  // Must be read before finish, which clears text. A group with a keyword, comma or comparison in
  // it does not count as text as a whole.
  const bool whole = text && !broken;
  finish();
  return whole;
}

std::vector<Token> Translator::flatten(const Items& items) {
  std::vector<Token> out;
  for (const Item& it : items) append(out, it.tokens);
  return out;
}

}  // namespace db::dialect
