// db::ProcedureCall: a call of a server procedure or function by a name that comes from the
// data (a setting, a formula row), with typed input and output parameters, as the application
// calls an installation's own procedures. The name is looked up in the server's catalog and
// only the catalog's own spelling reaches the statement, so no name can change what runs;
// values always travel as parameters.
//
// Parameters are matched by name, with or without the leading "@" and ignoring letter case
// ("@iflx_tag" is the argument iflx_tag); a routine whose arguments have no names takes them
// in the order given. A procedure (CALL) hands back its OUT and INOUT arguments; a function is
// read as a table, so a function returning rows gives them in the recordset and its OUT or
// table columns are the outputs, read from its first row.
//
// A name that names no procedure or function raises db::Error 42883 with a message naming it;
// a parameter the routine does not have, or a required one left out, raises 42P02.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace db {

enum class ParamType {
  Integer,
  BigInt,
  SmallInt,
  Double,
  Currency,
  Boolean,
  VarChar,
  Char,
  Guid,
  Date,
  Bytes
};
enum class ParamDirection { Input, Output, InputOutput };

struct ProcedureParameter {
  std::string name;
  ParamType type;
  ParamDirection direction;
  long size = 0;  // the declared size of texts, kept for the caller's records
  Value value;    // the input; after execute, the output
};

class ProcedureCall {
 public:
  // `name` may carry a schema ("dbo.sp_x", "[dbo].[sp_x]"); without one the routine is looked
  // for on the search path, then in the schema dbo.
  explicit ProcedureCall(std::string name);

  ProcedureCall& input(std::string name, ParamType type, Value value, long size = 0);
  ProcedureCall& output(std::string name, ParamType type, long size = 0);
  ProcedureCall& input_output(std::string name, ParamType type, Value value, long size = 0);

  // Runs the call on `conn`, inside whatever transaction is open there, and returns the rows
  // it gave (none for a procedure without outputs).
  Recordset execute(Connection& conn);

  // An output after execute: Null when the routine left it NULL or has not run. Raises 3265
  // for a name that was not declared.
  const Value& output_value(std::string_view name) const;
  const std::vector<ProcedureParameter>& parameters() const { return params_; }
  const std::string& name() const { return name_; }

  // Whether the name names a procedure or function on the server.
  static bool exists(Connection& conn, std::string_view name);

 private:
  ProcedureCall& add(std::string name, ParamType type, ParamDirection direction, Value value,
                     long size);

  std::string name_;
  std::vector<ProcedureParameter> params_;
};

}  // namespace db
