/*
 * Calls a server function or procedure by name with parameters the caller has collected. execute
 * splits the name, reads the candidates from the catalog, binds the parameters to each in turn and
 * takes the first that fits, then builds and runs one statement for it. The values of output
 * parameters are copied from the first row of the result back into params_, where output_value
 * finds them, so execute has to run before they are read. The catalog is queried again at each
 * call.
 */
#include "platform/db/procedure.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "platform/db/literal.h"
#include "platform/db/text_fold.h"
#include "platform/vb/error.h"

namespace db {
namespace {

struct QualifiedName {
  std::string schema;  // empty: the search path, then dbo
  std::string name;
};

// One overload as the catalog describes it, its arguments in declared order. That order matters:
// bindings, positional calls and output columns all count along args.
struct Routine {
  struct Arg {
    std::string name;
    char mode;  // i in, o out, b inout, v variadic, t table column
    std::string type;
    bool input() const { return mode == 'i' || mode == 'b' || mode == 'v'; }
    bool output() const { return mode == 'o' || mode == 'b' || mode == 't'; }
  };
  std::string schema;
  std::string name;
  bool procedure = false;
  // How many of the last input arguments have a default and may be left out.
  long defaults = 0;
  std::vector<Arg> args;
};

// The catalog's routines of that name, one row per argument, visible ones first.
constexpr const char* kCatalogQuery = R"(
SELECT p.oid::bigint, n.nspname, p.proname, p.prokind::text, p.pronargdefaults,
       coalesce(a.name, ''), coalesce(a.mode, 'i'), a.type_name
  FROM pg_proc p
  JOIN pg_namespace n ON n.oid = p.pronamespace
  LEFT JOIN LATERAL (
        SELECT u.ord, p.proargnames[u.ord] AS name, p.proargmodes[u.ord]::text AS mode,
               -- A blank-padded argument is cast as bpchar: "character" alone means char(1).
               CASE WHEN u.type = 'bpchar'::regtype THEN 'bpchar'
                    ELSE format_type(u.type, NULL) END AS type_name
          FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]))
               WITH ORDINALITY AS u(type, ord)) a ON true
 WHERE lower(p.proname) = lower($1) AND p.prokind IN ('f', 'p')
   AND CASE WHEN $2 = '' THEN pg_function_is_visible(p.oid) OR n.nspname = 'dbo'
            ELSE lower(n.nspname) = lower($2) END
 ORDER BY pg_function_is_visible(p.oid) DESC, p.oid, a.ord)";

// Spaces outside the brackets go, so " [dbo] " gives "dbo"; spaces inside them stay and make
// split_name refuse the name.
std::string strip_brackets(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  if (part.size() >= 2 && part.front() == '[' && part.back() == ']') {
    part = part.substr(1, part.size() - 2);
  }
  return std::string(part);
}

QualifiedName split_name(std::string_view text) {
  QualifiedName q;
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) {
    q.name = strip_brackets(text);
  } else {
    q.schema = strip_brackets(text.substr(0, dot));
    q.name = strip_brackets(text.substr(dot + 1));
  }
  // The split is at the first dot, so "a.b.c" leaves "b.c" as the name. is_plain_identifier
  // accepts one dot, hence the separate search for it.
  if (!is_plain_identifier(q.name) || (!q.schema.empty() && !is_plain_identifier(q.schema)) ||
      q.name.find('.') != std::string::npos) {
    throw Error("42602", fmt::format("Nome de procedimento inválido: \"{}\".", text), "");
  }
  return q;
}

// A catalog name written exactly as the catalog holds it.
std::string quote_exact(std::string_view name) {
  // quote_identifier would fold the name to lower case and miss a routine created with capitals,
  // so the case is kept here.
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The form in which parameter names are compared: one leading "@" is dropped and the rest goes
// through the same fold_case that bind_parameters applies to argument names.
std::string bare(std::string_view param) {
  if (!param.empty() && param.front() == '@') param.remove_prefix(1);
  return fold_case(param);
}

std::vector<Routine> find_routines(Connection& conn, const QualifiedName& q) {
  std::vector<Value> args{Value(q.name), Value(q.schema)};
  Recordset rs = conn.open(kCatalogQuery, args);
  std::vector<Routine> out;
  // No oid is negative, so the first row always begins a routine. The query sorts by oid within
  // each visibility group, which keeps the rows of one routine together.
  std::int64_t last = -1;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::int64_t id = rs.Fields(0).Value().as_integer();
    if (id != last) {
      last = id;
      Routine r;
      r.schema = rs.Fields(1).Value().as_text();
      r.name = rs.Fields(2).Value().as_text();
      r.procedure = rs.Fields(3).Value().as_text() == "p";
      r.defaults = static_cast<long>(rs.Fields(4).Value().as_integer());
      out.push_back(std::move(r));
    }
    Value type = rs.Fields(7).Value();
    // A routine without arguments still yields one row from the left join, with a null type; it is
    // kept with an empty args.
    if (!type.is_null()) {
      out.back().args.push_back(
          {rs.Fields(5).Value().as_text(), rs.Fields(6).Value().as_text()[0], type.as_text()});
    }
  }
  return out;
}

// How the caller's parameters bind to one routine's arguments: for each argument, the index
// of the caller's parameter, or -1.
struct Binding {
  std::vector<int> param_of_arg;
  std::string problem;  // empty when the routine fits
};

// Works in two passes: the first gives each parameter an argument, the second checks that every
// input without a default received a value. It stops at the first problem, and param_of_arg is
// then incomplete and must not be used.
Binding bind_parameters(const Routine& r, const std::vector<ProcedureParameter>& params) {
  Binding b;
  b.param_of_arg.assign(r.args.size(), -1);
  bool named = true;
  // One unnamed argument is enough to bind the whole routine by position.
  for (const auto& a : r.args) named = named && !a.name.empty();
  std::size_t next_in = 0, next_out = 0;
  for (std::size_t p = 0; p < params.size(); ++p) {
    bool wants_input = params[p].direction != ParamDirection::Output;
    bool wants_output = params[p].direction != ParamDirection::Input;
    int found = -1;
    if (named) {
      for (std::size_t a = 0; a < r.args.size() && found < 0; ++a) {
        if (fold_case(r.args[a].name) == bare(params[p].name)) found = static_cast<int>(a);
      }
    } else {
      // Unnamed arguments: inputs and outputs each in the order given.
      std::size_t& cursor = wants_input ? next_in : next_out;
      // For arguments in, in, out and parameters input, output, input, the two cursors give
      // arguments 0, 2 and 1.
      auto fits = [&](const Routine::Arg& a) { return wants_input ? a.input() : a.output(); };
      while (cursor < r.args.size() && !fits(r.args[cursor])) ++cursor;
      if (cursor < r.args.size()) found = static_cast<int>(cursor++);
    }
    // The direction must agree as well as the name. By position the output side is not checked,
    // because the cursor has already chosen by input or by output.
    if (found < 0 || (wants_input && !r.args[found].input()) ||
        (wants_output && !r.args[found].output() && named)) {
      b.problem =
          fmt::format("O procedimento \"{}\" não tem o parâmetro \"{}\".", r.name, params[p].name);
      return b;
    }
    b.param_of_arg[static_cast<std::size_t>(found)] = static_cast<int>(p);
  }
  long inputs = 0;
  for (const auto& a : r.args) inputs += a.input() ? 1 : 0;
  long input_index = 0;
  for (std::size_t a = 0; a < r.args.size(); ++a) {
    if (!r.args[a].input()) continue;
    // Defaults belong to the last inputs: with three inputs and one default, inputs 0 and 1 are
    // required and 2 may be missing.
    bool required = input_index++ < inputs - r.defaults;
    int p = b.param_of_arg[a];
    // An Output parameter bound to an inout argument carries no value in, so it does not count as
    // supplied.
    bool supplied =
        p >= 0 && params[static_cast<std::size_t>(p)].direction != ParamDirection::Output;
    if (required && !supplied) {
      b.problem = fmt::format(
          "O procedimento \"{}\" exige o parâmetro \"{}\", que não foi informado.", r.name,
          r.args[a].name.empty() ? fmt::format("${}", a + 1) : "@" + r.args[a].name);
      return b;
    }
  }
  return b;
}

// Converts the value to the type the caller declared, before the statement casts it to the type of
// the argument. Null and Empty become NULL whatever the type.
Value as_param_type(const Value& v, ParamType type) {
  if (v.is_null() || v.is_empty()) return Value::null();
  switch (type) {
    case ParamType::Integer:
    case ParamType::SmallInt:
      return Value(static_cast<long long>(v.to_long()));
    case ParamType::BigInt:
      // An integer is passed as it is, since a double is exact only up to 2^53: 9007199254740993
      // would come back as 9007199254740992. Other kinds are rounded half away from zero, 2.5 to
      // 3.
      return v.kind() == Value::Kind::Integer
                 ? v
                 : Value(static_cast<long long>(std::llround(v.to_double())));
    case ParamType::Double:
      return Value(v.to_double());
    case ParamType::Currency:
      return Value(v.to_currency());
    case ParamType::Boolean:
      return Value(v.to_bool());
    case ParamType::VarChar:
    case ParamType::Char:
    case ParamType::Guid:
      return Value(v.to_text());
    case ParamType::Date:
      return Value(v.to_date());
    case ParamType::Bytes:
      return v;
  }
  return v;
}

}  // namespace

ProcedureCall::ProcedureCall(std::string name) : name_(std::move(name)) {}

// Parameters keep the order in which they are added, which decides the binding when the routine
// has unnamed arguments. Returning *this lets calls be chained.
ProcedureCall& ProcedureCall::add(std::string name, ParamType type, ParamDirection direction,
                                  Value value, long size) {
  params_.push_back({std::move(name), type, direction, size, std::move(value)});
  return *this;
}

ProcedureCall& ProcedureCall::input(std::string name, ParamType type, Value value, long size) {
  return add(std::move(name), type, ParamDirection::Input, std::move(value), size);
}

// The value is NULL until execute fills it in.
ProcedureCall& ProcedureCall::output(std::string name, ParamType type, long size) {
  return add(std::move(name), type, ParamDirection::Output, Value::null(), size);
}

ProcedureCall& ProcedureCall::input_output(std::string name, ParamType type, Value value,
                                           long size) {
  return add(std::move(name), type, ParamDirection::InputOutput, std::move(value), size);
}

namespace {

// Must give the same answer as the test in bind_parameters, so that a binding made by name is also
// written by name. A routine with no arguments counts as named.
bool all_named(const Routine& r) {
  for (const auto& a : r.args) {
    if (a.name.empty()) return false;
  }
  return true;
}

// The statement that calls the routine with the bound parameters, their values in `values`.
std::string call_statement(const Routine& r, const Binding& b,
                           const std::vector<ProcedureParameter>& params,
                           std::vector<Value>& values) {
  bool named = all_named(r);
  // A function is read as a table, so its output arguments arrive as columns, as those of a CALL
  // do.
  std::string sql = r.procedure ? "CALL " : "SELECT * FROM ";
  sql += quote_exact(r.schema) + "." + quote_exact(r.name) + "(";
  bool first = true;
  for (std::size_t a = 0; a < r.args.size(); ++a) {
    const Routine::Arg& arg = r.args[a];
    int p = b.param_of_arg[a];
    bool supplied =
        p >= 0 && params[static_cast<std::size_t>(p)].direction != ParamDirection::Output;
    std::string expr;
    if (arg.input() && supplied) {
      const ProcedureParameter& param = params[static_cast<std::size_t>(p)];
      values.push_back(as_param_type(param.value, param.type));
      // The value has just been added, so the size of the list is its placeholder number: the
      // third one gives "$3::" and the type. The cast to the catalog's type points the server to
      // this overload.
      expr = fmt::format("${}::{}", values.size(), arg.type);
    } else if (r.procedure && arg.mode == 'o') {
      expr = "NULL::" + arg.type;  // a procedure's OUT arguments take a placeholder
    } else {
      // An input left to its default is omitted, and so are the output arguments of a function,
      // which its call does not list.
      continue;
    }
    // Skipped arguments make the index useless for placing commas, so a flag tells whether
    // anything was written.
    if (!first) sql += ", ";
    first = false;
    // With names, leaving out an argument does not shift the ones after it.
    if (named) sql += quote_exact(arg.name) + " => ";
    sql += expr;
  }
  return sql + ")";
}

}  // namespace

Recordset ProcedureCall::execute(Connection& conn) {
  std::vector<Routine> routines = find_routines(conn, split_name(name_));
  if (routines.empty()) {
    throw Error("42883",
                fmt::format("O procedimento \"{}\" não existe no banco de dados \"{}\".", name_,
                            conn.params().database),
                "");
  }
  std::optional<Binding> binding;
  // Points into routines, which must stay unchanged until the outputs are read.
  const Routine* routine = nullptr;
  std::string problem;
  for (const Routine& r : routines) {
    Binding b = bind_parameters(r, params_);
    if (b.problem.empty()) {
      binding = std::move(b);
      routine = &r;
      break;
    }
    // The problem kept is that of the first candidate, the one the catalog order prefers; it is
    // reported only when no candidate fits.
    if (problem.empty()) problem = b.problem;
  }
  if (!routine) throw Error("42P02", problem, "");

  std::vector<Value> values;
  std::string sql = call_statement(*routine, *binding, params_, values);
  Recordset rs = conn.open(sql, values);

  // The k-th output argument is the k-th column of the result.
  std::vector<int> column_of_arg(routine->args.size(), -1);
  // Inputs take no column: arguments in, out, inout give -1, 0 and 1.
  int column = 0;
  for (std::size_t a = 0; a < routine->args.size(); ++a) {
    if (routine->args[a].output()) column_of_arg[a] = column++;
  }
  for (std::size_t a = 0; a < routine->args.size(); ++a) {
    int p = binding->param_of_arg[a];
    if (p < 0 || params_[static_cast<std::size_t>(p)].direction == ParamDirection::Input) continue;
    int c = column_of_arg[a];
    // Without a row or a matching column the parameter becomes NULL, so a value from an earlier
    // execute does not linger. The recordset is not moved, and the caller receives it still on its
    // first row.
    params_[static_cast<std::size_t>(p)].value =
        (!rs.EOF_() && c >= 0 && c < rs.field_count()) ? rs.Fields(c).Value() : Value::null();
  }
  return rs;
}

// True when any overload has the name, whatever its parameters; a malformed name raises 42602
// instead of giving false.
bool ProcedureCall::exists(Connection& conn, std::string_view name) {
  return !find_routines(conn, split_name(name)).empty();
}

// Input parameters are found too, and the first match wins. The reference points into params_:
// adding a parameter may invalidate it, and another execute may overwrite the value.
const Value& ProcedureCall::output_value(std::string_view name) const {
  for (const auto& p : params_) {
    if (bare(p.name) == bare(name)) return p.value;
  }
  throw vb::RuntimeError(3265,
                         "Item cannot be found in the collection corresponding to the requested "
                         "name or ordinal.",
                         "ADODB.Parameters");
}

}  // namespace db
