// Report formulas: the expression language of report templates and of the selection formulas
// that callers hand to the report runtime. A formula is parsed once into a tree, which is
// either evaluated for one record (cells, formula fields, group selection) or translated into
// a condition of the report's query (record selection and sorting).
//
// The language: database fields {Table.column}, formula fields {@name}, parameters {?name},
// texts in single or double quotes (a doubled quote stands for itself), numbers with "." as
// the decimal mark, dates as #yyyy-mm-dd# or #dd/mm/yyyy#, True and False; the operators
// = <> < > <= >= + - * / & (text joining), and, or, not, in [..], like, startswith; functions
// UpperCase LowerCase Trim Left Right Len ToText IsNull IIf Date Year Month Day Sum Count (of the
// current scope, or with a second argument of a group level); the
// special values PageNumber, TotalPageCount, PrintDate, PrintTime, RecordNumber.
//
// Translation never pastes a value into the statement: every constant, and every part of the
// formula that depends on no field, is evaluated here and sent as a statement parameter; only
// the names of fields that the report knows reach the text, so a formula cannot change what the
// statement does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace reports {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
  enum class Kind {
    Literal,    // value
    Field,      // table, name: {Table.column}
    Formula,    // name: {@name}
    Parameter,  // name: {?name}
    Special,    // name: PageNumber ...
    Unary,      // op ("-", "not"), args[0]
    Binary,     // op, args[0], args[1]
    Chain,      // args[0] ops[1] args[1] ops[2] ...: a run of and, or, + - & or * / from the left
    In,         // args[0] in args[1..]
    Call,       // name, args
  };
  Kind kind = Kind::Literal;
  db::Value value;
  std::string table;  // Field: as written
  std::string name;   // Field: column; Formula, Parameter, Special, Call: the name
  std::string op;     // lower case: "=", "<>", "and", "like", "startswith", ...
  std::vector<ExprPtr> args;
  std::vector<std::string> ops;  // Chain: the operator before each operand (ops[0] unused)
};

// Parentheses, function calls, not and signs nest at most this deep in a formula.
inline constexpr int kMaxFormulaNesting = 200;

// Parses a formula; raises vb::RuntimeError 20515 ("Erro na fórmula: ...") on a syntax error or
// nesting beyond kMaxFormulaNesting. An empty or blank text gives a null tree.
ExprPtr parse_formula(std::string_view text);

// Calls `fn` for every database field the tree names (not through formula fields).
void for_each_field(const ExprPtr& expr, const std::function<void(const Expr&)>& fn);

// What evaluation reads. Field names come as written; the context compares them ignoring case.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual db::Value field(const std::string& table, const std::string& column) const = 0;
  virtual db::Value formula(const std::string& name) const = 0;
  virtual db::Value parameter(const std::string& name) const = 0;
  virtual db::Value special(const std::string& name) const = 0;
  // Sum and Count: `arg` evaluated for every record of the current scope (the group whose
  // footer prints, or the whole report). The default has no scope and raises 20515.
  virtual std::vector<db::Value> scope_values(const ExprPtr& arg) const;
  // Sum(x, N) and Count(x, N): over the group of level N (1 the outermost) that holds the
  // current record, and over the whole report for 0; a percentage of a group in its enclosing
  // group is Sum(x) / Sum(x, 1). The default takes the current scope.
  virtual std::vector<db::Value> group_values(const ExprPtr& arg, int level) const;
  // A function the template declares ([functions]), called with its evaluated arguments;
  // nullopt when the template declares none of that name (lower-cased). The default has none.
  virtual std::optional<db::Value> template_function(const std::string& name,
                                                     const std::vector<db::Value>& args) const;
};

db::Value evaluate(const ExprPtr& expr, const EvalContext& context);
// A condition's truth: Null and Empty are false.
bool truth(const db::Value& value);

// What translation needs: the statement text of a field (raising 20516 for a field the report
// does not know), the tree of a formula field, and the value of a parameter.
class SqlContext {
 public:
  virtual ~SqlContext() = default;
  virtual std::string column_sql(const std::string& table, const std::string& column) const = 0;
  virtual ExprPtr formula_tree(const std::string& name) const = 0;
  virtual db::Value parameter(const std::string& name) const = 0;
};

// The condition or value as statement text; constants become "$n" placeholders appended to
// `params` (numbered after those already there).
std::string to_sql(const ExprPtr& expr, const SqlContext& context, std::vector<db::Value>& params);

}  // namespace reports
