/*
 * Runs stored procedures and functions in a PostgreSQL database through ProcedureCall and checks
 * what comes back. SetUp creates the routines; a test then names one, binds arguments by chaining
 * input, input_output and output, and calls execute with the connection. Rows arrive in the
 * Recordset that execute returns, while OUT values are read afterwards from the call object with
 * output_value. The table called is the witness: sp_registrar inserts into it, and calls() counts
 * what is left after a rollback or a refused call.
 */
#include "platform/db/procedure.h"

#include <gtest/gtest.h>

#include "platform/testing/database.h"
#include "platform/testing/support.h"

namespace {

using db::ParamType;
using db::ProcedureCall;
using db::Value;
using voq::test::error_of;
using voq::test::HasSqlState;

class ProcedureTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // sp_validar is created in the dbo schema and the other routines without one. Of
    // sp_registrar's inputs only extra has a default, which the tests on left-out arguments rely
    // on.
    conn().execute_script(R"sql(
      CREATE TABLE called (tag citext, n int);
      -- A procedure with inputs, an INOUT and an OUT argument, writing a row.
      CREATE PROCEDURE sp_registrar(IN iflx_tag citext, IN qtd int, INOUT nota text,
                                    OUT total int, IN extra int DEFAULT 100)
      LANGUAGE plpgsql AS $$
      BEGIN
        INSERT INTO called VALUES (iflx_tag, qtd);
        nota := coalesce(nota, '(vazia)') || '!';
        total := qtd + extra;
      END $$;
      -- A function answering rows, as the interception procedures do.
      CREATE FUNCTION dbo.sp_validar(sessa_id int, sebu_pkey text)
      RETURNS TABLE (Sucesso int, Mensagem text)
      LANGUAGE sql AS $$
        SELECT 1, 'ok ' || sebu_pkey UNION ALL SELECT 0, 'sessão ' || sessa_id
      $$;
      -- A function taking fixed-width keys.
      CREATE FUNCTION sp_chave(prod char(16), moty char(6), OUT chave text)
      LANGUAGE sql AS $$ SELECT rtrim(prod) || '/' || rtrim(moty) $$;
      -- A function with OUT arguments and no names for its inputs.
      CREATE FUNCTION dobro(int, OUT resultado int, OUT texto text)
      LANGUAGE sql AS $$ SELECT $1 * 2, 'x' || $1 $$;
    )sql");
  }
  long calls() {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM called").Fields(0).Value().as_integer());
  }
};

TEST_F(ProcedureTest, ProcedureTakesNamedInputsAndGivesBackItsOutputs) {
  ProcedureCall call("SP_Registrar");
  // The Guid goes in with braces and lower-case letters but is stored without braces and in upper
  // case. citext keeps letters as they were written, so the change happens before the insert, not
  // in the column.
  call.input("@iflx_tag", ParamType::Guid, Value("{a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11}"), 16)
      .input("@QTD", ParamType::Integer, Value("7"))
      .input_output("@nota", ParamType::VarChar, Value("olá"), 50)
      .output("@total", ParamType::Integer);
  call.execute(conn());
  EXPECT_EQ(call.output_value("@total").as_integer(), 107) << "the default of extra applies";
  EXPECT_EQ(call.output_value("nota").as_text(), "olá!");
  EXPECT_EQ(conn().open("SELECT tag FROM called").Fields(0).Value().as_text(),
            "A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11");
  EXPECT_EQ(error_of([&] { call.output_value("@nope"); }), 3265);

  // Inside a transaction the call is part of it.
  conn().begin_transaction();
  ProcedureCall again("sp_registrar");
  // total is left unbound although the procedure declares it as an OUT argument, and the call must
  // still go through. The null nota reaches coalesce as NULL, hence (vazia)!.
  again.input("iflx_tag", ParamType::VarChar, Value("x"))
      .input("qtd", ParamType::Integer, Value::null())
      .input_output("nota", ParamType::VarChar, Value::null())
      .input("extra", ParamType::Integer, Value(1));
  again.execute(conn());
  EXPECT_EQ(again.output_value("nota").as_text(), "(vazia)!");
  conn().rollback();
  EXPECT_EQ(calls(), 1);
}

// A key passed to a char(n) argument arrives whole, not cut to its first character.
TEST_F(ProcedureTest, FixedWidthArgumentsTakeTheWholeKey) {
  ProcedureCall call("sp_chave");
  // In PostgreSQL a cast to bare char means char(1), which would cut P1 to P and 010001 to 0 and
  // give P/0. The rtrim calls in sp_chave drop any blank padding, so only the keys are compared.
  call.input("@prod", ParamType::VarChar, Value("P1"), 16)
      .input("@moty", ParamType::VarChar, Value("010001"), 6)
      .output("@chave", ParamType::VarChar);
  call.execute(conn());
  EXPECT_EQ(call.output_value("@chave").as_text(), "P1/010001");
}

TEST_F(ProcedureTest, FunctionsGiveRowsAndOutputs) {
  // Brackets, capitals and a left-out schema must all lead to the same function in dbo.
  for (const char* name : {"dbo.sp_validar", "[dbo].[SP_VALIDAR]", "sp_validar"}) {
    SCOPED_TRACE(name);
    ProcedureCall call(name);
    // The quote in ORC'1 must arrive as part of the value and not end a string literal.
    call.input("@sessa_id", ParamType::Integer, Value(42))
        .input("@sebu_pkey", ParamType::Char, Value("ORC'1"), 18);
    db::Recordset rs = call.execute(conn());
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields("Sucesso").Value().as_integer(), 1);
    EXPECT_EQ(rs.Fields("Mensagem").Value().as_text(), "ok ORC'1");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("mensagem").Value().as_text(), "sessão 42");
  }
  ProcedureCall dobro("dobro");
  // The function's only input has no name, so valor matches nothing declared; 21 must still reach
  // it as $1.
  dobro.input("valor", ParamType::Integer, Value(21))
      .output("resultado", ParamType::Integer)
      .output("texto", ParamType::VarChar);
  dobro.execute(conn());
  EXPECT_EQ(dobro.output_value("resultado").as_integer(), 42);
  EXPECT_EQ(dobro.output_value("texto").as_text(), "x21");
}

TEST_F(ProcedureTest, MissingProceduresAndParametersAreClearErrors) {
  struct Case {
    const char* what;
    ProcedureCall call;
    const char* sqlstate;
    const char* in_message;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"missing", ProcedureCall("SP_FLUXO_NOTA_FISCAL_V01"), "42883", "SP_FLUXO_NOTA_FISCAL_V01"});
  cases.push_back({"wrong schema", ProcedureCall("outro.sp_validar"), "42883", "outro.sp_validar"});
  // input returns the call it was made on, so std::move takes the chained temporary into the case
  // before it is destroyed.
  cases.push_back({"unknown parameter",
                   std::move(ProcedureCall("sp_validar")
                                 .input("@sessa_id", ParamType::Integer, Value(1))
                                 .input("@sebu_pkey", ParamType::VarChar, Value("x"))
                                 .input("@vivi_pkey", ParamType::VarChar, Value("y"))),
                   "42P02", "@vivi_pkey"});
  cases.push_back(
      {"required left out",
       std::move(ProcedureCall("sp_registrar").input("qtd", ParamType::Integer, Value(1))), "42P02",
       "iflx_tag"});
  cases.push_back({"name that is a statement", ProcedureCall("sp_validar(); DROP TABLE called; --"),
                   "42602", "DROP TABLE"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const voq::test::Raised raised = error_of([&] { c.call.execute(conn()); });
    EXPECT_THAT(raised, HasSqlState(c.sqlstate));
    EXPECT_NE(raised.description().find(c.in_message), std::string::npos) << raised;
  }
  // The count itself would fail if the DROP TABLE in the last name had run, and zero shows that
  // the refused sp_registrar call inserted nothing.
  EXPECT_EQ(calls(), 0) << "the table is still there";
  EXPECT_FALSE(ProcedureCall::exists(conn(), "SP_FLUXO_NOTA_FISCAL_V01"));
  EXPECT_TRUE(ProcedureCall::exists(conn(), "dbo.SP_Validar"));
}

}  // namespace
