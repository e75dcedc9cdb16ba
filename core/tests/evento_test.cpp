#include <gtest/gtest.h>

#include "core/session/Cls_Voq_Evento.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"

namespace {

class EventoTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().SessionId = "417";
    conn().execute(
        "CREATE TABLE Snap_Type (snty_pkey citext PRIMARY KEY, snty_desc citext, "
        "snty_valu numeric(19,4), snty_qtde integer, snty_flag boolean, snty_date timestamp, "
        "snty_memo text)");
  }
  void TearDown() override {
    Session() = SessionContext();
    SessionTest::TearDown();
  }
  db::Connection& global() { return Session().Connection(); }
  db::Value column(const std::string& id, const char* name) {
    return conn()
        .open(std::string("SELECT ") + name + "::text FROM VOQ_Evento WHERE even_id = $1",
              {std::stoll(id)})
        .Fields(0)
        .Value();
  }
};

TEST_F(EventoTest, AnEventHoldsTheSessionTheServerTimeAndTheTrimmedTexts) {
  Cls_Voq_Evento evento;
  const std::string id =
      evento.Criar_Evento(7, 1, "  Tipo de Movimento Alterado ", " frmTipoMovimento.VoqSave() ",
                          " Moviment_Type ", " 010001", " 0001 ", " memo ");
  ASSERT_FALSE(id.empty());
  db::Recordset rs = conn().open(
      "SELECT even_sessa_id, even_tipo, even_nivel, even_desc, even_origem, even_tabela, "
      "even_chave, even_documento, even_memo, abs(extract(epoch FROM GETDATE() - even_data)) "
      "AS age FROM VOQ_Evento WHERE even_id = $1",
      {std::stoll(id)});
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields("even_sessa_id").Value().as_integer(), 417);
  EXPECT_EQ(rs.Fields("even_tipo").Value().as_integer(), 7);
  EXPECT_EQ(rs.Fields("even_nivel").Value().as_integer(), 1);
  EXPECT_EQ(rs.Fields("even_desc").Value().as_text(), "Tipo de Movimento Alterado");
  EXPECT_EQ(rs.Fields("even_origem").Value().as_text(), "frmTipoMovimento.VoqSave()");
  EXPECT_EQ(rs.Fields("even_tabela").Value().as_text(), "Moviment_Type");
  // Key, document and memo are kept as given.
  EXPECT_EQ(rs.Fields("even_chave").Value().as_text(), " 010001");
  EXPECT_EQ(rs.Fields("even_documento").Value().as_text(), " 0001 ");
  EXPECT_EQ(rs.Fields("even_memo").Value().as_text(), " memo ");
  EXPECT_LT(rs.Fields("age").Value().to_double(), 60);

  // Each event is a row of its own; a session without a number leaves the column empty.
  Session().SessionId = "";
  const std::string second = evento.Criar_Evento(5, 2, "Erro", "x", "t", "", "", "");
  EXPECT_NE(second, id);
  EXPECT_TRUE(column(second, "even_sessa_id").is_null());
}

TEST_F(EventoTest, AnEventWrittenInsideTheCallersTransactionGoesWithItsRollback) {
  Cls_Voq_Evento evento;
  global().begin_transaction();
  const std::string id = evento.Criar_Evento(6, 0, "Criado", "s", "t", "k", "d", "");
  EXPECT_EQ(conn().open("SELECT count(*) FROM VOQ_Evento").Fields(0).Value().as_integer(), 0);
  global().rollback();
  EXPECT_TRUE(conn().open("SELECT 1 FROM VOQ_Evento WHERE even_id = $1", {std::stoll(id)}).EOF_());
}

TEST_F(EventoTest, SnapshotsAreTheRowsAsElementsOfTheirTable) {
  conn().execute(
      "INSERT INTO Snap_Type VALUES ('0101', 'Venda <A & B>', 12.5, 3, true, "
      "'2024-03-01 10:20:30', NULL), ('0102', 'Linha 1' || chr(13) || chr(10) || 'fim', 0, "
      "NULL, false, NULL, 'x')");
  Cls_Voq_Evento evento;
  const std::string id = evento.Criar_Evento(7, 1, "Alterado", "s", "Snap_Type", "0101", "", "");
  evento.Registrar_XML(0, id, "SELECT * FROM Snap_Type WHERE snty_pkey = '0101'");
  evento.Registrar_XML(1, id,
                       "SELECT TOP 5 * FROM dbo.Snap_Type s WITH (NOLOCK) ORDER BY snty_pkey");

  EXPECT_EQ(column(id, "even_xml_antes").as_text(),
            "<Snap_Type><snty_pkey>0101</snty_pkey><snty_desc>Venda &lt;A &amp; B&gt;</snty_desc>"
            "<snty_valu>12.5</snty_valu><snty_qtde>3</snty_qtde><snty_flag>1</snty_flag>"
            "<snty_date>2024-03-01T10:20:30</snty_date></Snap_Type>");
  // The alias names the rows; the server reads the snapshot back as XML (a fragment of one
  // element per row, put under one root for xpath).
  db::Recordset rs = conn().open(
      "SELECT (xpath('count(/r/s)', x))[1]::text AS n, "
      "(xpath('/r/s[2]/snty_desc/text()', x))[1]::text AS d, "
      "(xpath('/r/s[2]/snty_flag/text()', x))[1]::text AS f "
      "FROM (SELECT xmlelement(name r, even_xml_depois) AS x FROM VOQ_Evento "
      "WHERE even_id = $1) e",
      {std::stoll(id)});
  EXPECT_EQ(rs.Fields("n").Value().text_or_empty(), "2");
  EXPECT_EQ(rs.Fields("d").Value().text_or_empty().substr(0, 7), "Linha 1");
  EXPECT_NE(column(id, "even_xml_depois").as_text().find("<snty_desc>Linha 1&#xD;\nfim<"),
            std::string::npos)
      << "a carriage return survives XML's line-end folding";
  EXPECT_EQ(rs.Fields("f").Value().text_or_empty(), "0");
}

TEST_F(EventoTest, SnapshotsThatCannotBeTakenChangeNothingAndNeverFailTheSave) {
  Cls_Voq_Evento evento;
  const std::string id = evento.Criar_Evento(7, 1, "Alterado", "s", "Snap_Type", "0101", "", "");
  conn().execute("INSERT INTO Snap_Type (snty_pkey) VALUES ('0101')");

  global().begin_transaction();
  evento.Registrar_XML(0, id, "SELECT * FROM No_Such_Table");
  evento.Registrar_XML(0, id, "DELETE FROM Snap_Type");
  evento.Registrar_XML(2, id, "SELECT * FROM Snap_Type");
  evento.Registrar_XML(-1, id, "SELECT * FROM Snap_Type");
  evento.Registrar_XML(1, "", "SELECT * FROM Snap_Type");
  evento.Registrar_XML(1, "12; DROP TABLE Snap_Type", "SELECT * FROM Snap_Type");
  evento.Registrar_XML(1, id, "SELECT * FROM Snap_Type WHERE snty_pkey = 'none'");
  global().execute("UPDATE Snap_Type SET snty_desc = 'depois'");
  global().commit();

  EXPECT_TRUE(column(id, "even_xml_antes").is_null());
  EXPECT_TRUE(column(id, "even_xml_depois").is_null()) << "no row, no snapshot";
  EXPECT_EQ(conn().open("SELECT snty_desc FROM Snap_Type").Fields(0).Value().as_text(), "depois");
}

}  // namespace
