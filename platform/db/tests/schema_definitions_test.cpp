// Every table is created once in the schema files, and a column declared again (an ADD COLUMN
// IF NOT EXISTS of another area) has the type it already has: two definitions that can
// disagree leave the table's shape to whichever file happened to run first.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/schema_bundle.h"

namespace {

// The text with comments, quoted strings and dollar-quoted bodies (functions, DO blocks)
// blanked out, in lower case, so that only the file's own statements remain.
std::string statements_only(std::string_view sql) {
  // Blanking rather than cutting keeps the words on either side apart and lets later steps split
  // at semicolons and commas without meeting those inside texts. An unclosed comment or string
  // runs to the end of the input.
  std::string out;
  out.reserve(sql.size());
  for (std::size_t i = 0; i < sql.size();) {
    if (sql.compare(i, 2, "--") == 0) {
      // Stops on the newline itself, which the next round copies, so the lines before and after
      // the comment do not join.
      i = sql.find('\n', i);
      if (i == sql.npos) break;
    } else if (sql.compare(i, 2, "/*") == 0) {
      i = sql.find("*/", i);
      i = i == sql.npos ? sql.size() : i + 2;
      out += ' ';
    } else if (sql[i] == '\'') {
      // A doubled quote needs no case of its own: 'O''Brien' is read as two strings side by side,
      // and nothing between the outer quotes gets through.
      i = sql.find('\'', i + 1);
      i = i == sql.npos ? sql.size() : i + 1;
      out += "''";
    } else if (sql[i] == '$') {
      const std::size_t close = sql.find('$', i + 1);
      const std::string_view tag = close == sql.npos ? "" : sql.substr(i, close - i + 1);
      bool is_tag = !tag.empty();
      for (char c : tag.substr(1, tag.size() - 2)) is_tag = is_tag && (std::isalnum(c) || c == '_');
      if (!is_tag) {
        out += sql[i++];
        continue;
      }
      // The search is for the whole tag, so a body opened with $fn$ is not ended by a $$ inside
      // it.
      const std::size_t end = sql.find(tag, close + 1);
      i = end == sql.npos ? sql.size() : end + tag.size();
      out += " body ";
    } else {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++])));
    }
  }
  return out;
}

// The parts of a column list or of ALTER TABLE's actions, split at the commas outside
// parentheses.
std::vector<std::string> top_level_parts(std::string_view text) {
  // Starts with one empty part, so back() is valid from the first character on and empty text
  // gives one empty part. In id citext, saldo numeric(19, 4) the second comma is at depth 1, so
  // two parts result.
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Reduces a name to the key used for tables and columns: dbo.lote and "lote" both become lote.
std::string unquoted(std::string name) {
  std::erase(name, '"');
  const std::size_t dot = name.rfind('.');
  return dot == name.npos ? name : name.substr(dot + 1);
}

// The type of a column definition ("numeric(19, 4) NOT NULL DEFAULT 0" -> "numeric(19,4)"),
// with PostgreSQL's other spellings of a type brought to one.
std::string type_of(const std::string& definition) {
  static const std::regex words(R"(\s+)");
  static const std::regex stop(
      R"(\s(not|null|default|primary|references|unique|check|constraint|generated|collate)\b.*)");
  // The added blanks let a stop word match at the end of the definition too. Newlines become
  // blanks here, which the next step needs, since the dot in its pattern does not match across
  // lines.
  std::string type = std::regex_replace(" " + definition + " ", words, " ");
  type = std::regex_replace(type, stop, "");
  // Removes blanks around parentheses and commas, so numeric(19, 4) and numeric(19,4) compare
  // equal.
  type = std::regex_replace(type, std::regex(R"(\s*([(),])\s*)"), "$1");
  while (!type.empty() && type.front() == ' ') type.erase(0, 1);
  while (!type.empty() && type.back() == ' ') type.pop_back();
  static const std::map<std::string, std::string> same = {
      {"int", "integer"},
      {"int4", "integer"},
      {"int8", "bigint"},
      {"int2", "smallint"},
      {"bool", "boolean"},
      {"decimal", "numeric"},
      {"float8", "double precision"},
      {"varchar", "character varying"},
      {"timestamp without time zone", "timestamp"},
      {"timestamptz", "timestamp with time zone"}};
  // Only the part before the parenthesis is looked up and the rest is put back: varchar(30)
  // becomes character varying(30). With no parenthesis the base is the whole type and nothing is
  // appended.
  const std::size_t paren = type.find('(');
  const std::string base = type.substr(0, paren);
  auto it = same.find(base);
  return it == same.end() ? type : it->second + type.substr(base.size());
}

// What is wrong with a set of schema files: each table created a second time, and each column
// declared again with another type.
class SchemaChecker {
 public:
  // Applies a file's statements in order to the tables known so far, so files must be read in the
  // order in which they would run. The three patterns are anchored at the start of the statement,
  // so at most one of them matches.
  void read(const std::string& file, std::string_view sql) {
    for (const std::string& statement : top_level_statements(statements_only(sql))) {
      std::smatch m;
      if (std::regex_search(statement, m, create_)) {
        // Group 1 is set for a temporary table, which is passed over: it may share its name with a
        // real one and is no part of the schema.
        if (!m[1].matched) created(file, unquoted(m[2]), m.suffix());
      } else if (std::regex_search(statement, m, alter_)) {
        altered(file, unquoted(m[1]), m.suffix());
      } else if (std::regex_search(statement, m, drop_)) {
        // One DROP can name several tables. A forgotten table may be created again, even with
        // other column types, without a problem being noted.
        for (std::string name : top_level_parts(m.suffix().str())) {
          name = std::regex_replace(name, std::regex(R"(\s|cascade|restrict)"), "");
          tables_.erase(unquoted(name));
        }
      }
    }
  }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Column {
    std::string type;
    std::string file;
  };
  struct Table {
    std::string file;
    std::map<std::string, Column> columns;
  };

  // Relies on statements_only having run first: a semicolon inside a string, comment or function
  // body would otherwise split a statement in two.
  static std::vector<std::string> top_level_statements(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == ';') {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  }

  void created(const std::string& file, const std::string& table, std::string rest) {
    // IF NOT EXISTS does not excuse a second creation, and the columns of the second one are not
    // read, so it yields one problem and not one for each differing column.
    if (auto it = tables_.find(table); it != tables_.end()) {
      problems_.push_back(table + " is created in " + it->second.file + " and again in " + file);
      return;
    }
    Table& t = tables_[table];
    t.file = file;
    // The table is already registered at this point, so one made without a column list still
    // counts as created. The list runs from the first opening to the last closing parenthesis,
    // which keeps those of types and checks inside it.
    const std::size_t open = rest.find('('), close = rest.rfind(')');
    if (open == rest.npos || close == rest.npos || rest.substr(0, open).find("as") != rest.npos) {
      return;  // CREATE TABLE ... AS: no column list
    }
    for (const std::string& part : top_level_parts(rest.substr(open + 1, close - open - 1))) {
      declared(file, table, part);
    }
  }

  void declared(const std::string& file, const std::string& table, const std::string& part) {
    static const std::regex column(R"(^\s*("?\w+"?)\s+(.+)$)");
    static const std::regex constraint(
        R"(^\s*(constraint|primary|unique|foreign|check|exclude|like)\b)");
    std::smatch m;
    // A part that begins with a constraint word declares no column; without this test, PRIMARY KEY
    // (id) would be taken for a column named primary.
    if (std::regex_search(part, constraint) || !std::regex_search(part, m, column)) return;
    const std::string name = unquoted(m[1]), type = type_of(m[2]);
    auto& columns = tables_[table].columns;
    // The first type stays on record after a clash, so a third declaration is also measured
    // against it. When the types agree, the emplace below changes nothing and the file named in a
    // later problem is still that of the first declaration.
    if (auto it = columns.find(name); it != columns.end() && it->second.type != type) {
      problems_.push_back(table + "." + name + " is " + it->second.type + " in " + it->second.file +
                          " and " + type + " in " + file);
      return;
    }
    columns.emplace(name, Column{type, file});
  }

  void altered(const std::string& file, const std::string& table, const std::string& actions) {
    static const std::regex add(R"(^\s*add\s+(column\s+)?(if\s+not\s+exists\s+)?)");
    static const std::regex add_constraint(
        R"(^\s*add\s+(constraint|primary|unique|foreign|check|exclude)\b)");
    static const std::regex retype(
        R"(^\s*alter\s+(column\s+)?("?\w+"?)\s+(set\s+data\s+)?type\s+(.+)$)");
    static const std::regex drop(R"(^\s*drop\s+(column\s+)?(if\s+exists\s+)?("?\w+"?))");
    for (const std::string& action : top_level_parts(actions)) {
      std::smatch m;
      // Must come before the test for add, whose optional words would let it match ADD CONSTRAINT
      // as well.
      if (std::regex_search(action, add_constraint)) continue;
      if (std::regex_search(action, m, add)) {
        declared(file, table, m.suffix());
      } else if (std::regex_search(action, m, retype)) {
        // A deliberate change of type replaces the recorded one without a problem, and later
        // declarations are compared with the new type and this file.
        tables_[table].columns[unquoted(m[2])] = Column{type_of(m[4]), file};
      } else if (std::regex_search(action, m, drop)) {
        // Once dropped, a column may be added again with any type.
        tables_[table].columns.erase(unquoted(m[3]));
      }
    }
  }

  // Group 1 is the temporary marker and group 2 the table name. The patterns are in lower case
  // because they only meet text that statements_only has lowered.
  const std::regex create_{
      R"(^\s*create\s+(?:(?:global|local)\s+)?(temp\s+|temporary\s+)?(?:unlogged\s+)?table\s+(?:if\s+not\s+exists\s+)?("?[\w.]+"?))"};
  const std::regex alter_{R"(^\s*alter\s+table\s+(?:if\s+exists\s+)?(?:only\s+)?("?[\w.]+"?))"};
  const std::regex drop_{R"(^\s*drop\s+table\s+(?:if\s+exists\s+)?)"};
  // The tables as they stand after the statements read so far, keyed by bare lower-case name and
  // kept from one file to the next.
  std::map<std::string, Table> tables_;
  std::vector<std::string> problems_;
};

std::vector<std::string> problems_of(
    const std::vector<std::pair<std::string, std::string>>& files) {
  // A new checker for each call keeps the tables of one case from clashing with those of another.
  SchemaChecker checker;
  for (const auto& [name, sql] : files) checker.read(name, sql);
  return checker.problems();
}

TEST(SchemaDefinitions, TheCheckFindsASecondCreationAndAColumnOfAnotherType) {
  // The third case expects no problem: int equals integer, x was changed to citext before b.sql
  // declares it so, and the DROP clears the way for n as bigint. In the second, numeric(19,4) and
  // numeric(19,6) differ only in scale, and that is enough.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> problems;
  } cases[] = {
      {"created twice, the second time only if missing",
       {{"a.sql", "CREATE TABLE Lote (id citext PRIMARY KEY);"},
        {"b.sql", "create table if not exists \"lote\" (\n  id citext\n);"}},
       {"lote is created in a.sql and again in b.sql"}},
      {"a column added again with another type",
       {{"a.sql", "CREATE TABLE t (id citext PRIMARY KEY, saldo numeric(19, 4) DEFAULT 0);"},
        {"b.sql",
         "ALTER TABLE t ADD COLUMN IF NOT EXISTS saldo numeric(19,6) DEFAULT 0,\n"
         "  ADD COLUMN IF NOT EXISTS obs citext;"}},
       {"t.saldo is numeric(19,4) in a.sql and numeric(19,6) in b.sql"}},
      {"the same type spelt otherwise, a changed type, a dropped and re-created table",
       {{"a.sql",
         "CREATE TABLE t (n int NOT NULL, d timestamp, x text);\n"
         "ALTER TABLE t ALTER COLUMN x TYPE citext;"},
        {"b.sql",
         "ALTER TABLE t ADD COLUMN IF NOT EXISTS n integer,"
         " ADD COLUMN IF NOT EXISTS d timestamp without time zone,"
         " ADD COLUMN IF NOT EXISTS x citext, ADD CONSTRAINT u UNIQUE (n);\n"
         "DROP TABLE IF EXISTS t; CREATE TABLE t (n bigint);"}},
       {}},
      {"function bodies, temporary tables, comments and texts are not the schema",
       {{"a.sql",
         "CREATE TABLE t (n int); -- CREATE TABLE t (n int)\n"
         "CREATE FUNCTION f() RETURNS void LANGUAGE plpgsql AS $fn$ BEGIN\n"
         "  CREATE TABLE t (n int); END $fn$;\n"
         "CREATE TEMP TABLE t (n text); SELECT 'CREATE TABLE t (n int);';"}},
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(problems_of(c.files), c.problems) << c.what;
}

TEST(SchemaDefinitions, EachTableOfTheProgramIsCreatedOnceAndEachColumnHasOneType) {
  // One checker reads the whole bundle, so a clash between two files is seen as well as one within
  // a file.
  SchemaChecker checker;
  for (const db::SchemaFile& file : db::schema_bundle()) {
    checker.read(std::string(file.name), file.sql);
  }
  // Joins the problems so that one failing run lists them together.
  std::string all;
  for (const std::string& p : checker.problems()) all += p + "\n";
  EXPECT_TRUE(checker.problems().empty()) << all;
}

}  // namespace
