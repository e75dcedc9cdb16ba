// Deletion of an outgoing document: only a cancelled document never authorised goes, with
// every row that hangs on it; its kardex rows stay with a deletion note, the release requests
// stay unlinked, and other documents keep everything but their reference to it.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::test {
namespace {

class DocumentDeletionTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    Session().UserName = "O'Neil";
    saved_document("D1", {{"fiou_stat", " 6 "}});
    saved_document("D2", {{"fiou_stat", "4"}});
    const long item = saved_item("D1", "I1", "P1", "1", "10", "0001");
    saved_item("D2", "I2", "P1", "1", "10", "0001");
    const std::string id = std::to_string(item);
    for (const std::string& sql : {
             std::string(
                 "INSERT INTO Carta_Correcao (ccor_pkey, ccor_fiou_fkey) VALUES ('C1', 'D1')"),
             std::string(
                 "INSERT INTO Carta_Correcao_Item (cori_pkey, cori_ccor_fkey) VALUES ('CI', 'C1')"),
             std::string("INSERT INTO QIX_Livro_Fiscal (livr_pkey, livr_fiot_fkey) VALUES ('L1', "
                         "'I1'), ('L2', 'I2')"),
             std::string("INSERT INTO Fiscal_Document_Out_Volumes (fiov_pkey, fiov_fiou_fkey) "
                         "VALUES ('V1', 'D1')"),
             std::string("INSERT INTO Fiscal_Document_Out_Volumes_Detail (fivd_pkey, "
                         "fivd_fiot_fkey) VALUES ('VD', 'I1')"),
             "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id) VALUES (" + id + ")",
             std::string(
                 "INSERT INTO Fiscal_Document_Out_Referenciada (fdorf_pkey, fdorf_fiou_fkey,"
                 " fdorf_referenciada_fiou_fkey) VALUES ('R1', 'D1', 'D9'), ('R2', 'D2', 'D1'),"
                 " ('R3', 'D2', 'D8')"),
             std::string(
                 "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D1'), ('D2')"),
             std::string("INSERT INTO Fiscal_Document_Out_Acesso_XML (fdoax_pkey, fdoax_fiou_fkey) "
                         "VALUES ('A1', 'D1')"),
             std::string("INSERT INTO Fiscal_Document_Out_Delivery (fdodl_pkey, fdodl_fiou_fkey) "
                         "VALUES ('E1', 'D1')"),
             std::string("INSERT INTO Kardex (kard_fiou_fkey, kard_qtde, kard_custo, kard_memo)"
                         " VALUES ('D1', 3, 7.5, 'VENDA'), ('D2', 1, 1, 'OUTRA')"),
         })
      conn().execute(sql);
    crm_event();
    conn().execute("INSERT INTO Solicitacao_Liberacao (solbp_fiou_fkey) VALUES ('D1')");
  }
  void crm_event() {
    conn().execute(
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_fiou_fkey) VALUES ('F1', 'F1ID', "
        "'D1')");
    conn().execute(
        "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ('A', 'F1')");
    conn().execute(
        "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey) VALUES ('P', 'F1')");
    conn().execute(
        "INSERT INTO CRM_follow_Up_Extensao (crmxt_pkey, crmxt_crmf_id) VALUES ('X', 'F1ID')");
  }
  long count(const std::string& table) { return std::stol(value("SELECT count(*) FROM " + table)); }
  ui_test::TestHost host;
};

TEST_F(DocumentDeletionTest, DeletesEverythingHangingOnTheDocumentAndKeepsItsKardexAsHistory) {
  EXPECT_TRUE(Cls_NotaFiscal::Document_Delete("D1"));
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(column("SELECT fiou_pkey FROM Fiscal_Document_Out"), (std::vector<std::string>{"D2"}));
  for (const char* table :
       {"Carta_Correcao", "Carta_Correcao_Item", "Fiscal_Document_Out_Volumes",
        "Fiscal_Document_Out_Volumes_Detail", "Fiscal_Document_Out_Item_IBSCBS",
        "Fiscal_Document_Out_Acesso_XML", "Fiscal_Document_Out_Delivery", "CRM_Follow_Up",
        "CRM_Follow_Up_Alert", "CRM_Follow_Up_Participantes", "CRM_follow_Up_Extensao"})
    EXPECT_EQ(count(table), 0) << table;
  EXPECT_EQ(column("SELECT livr_pkey FROM QIX_Livro_Fiscal"), (std::vector<std::string>{"L2"}));
  EXPECT_EQ(column("SELECT fiot_pkey FROM Fiscal_Document_Out_Item"),
            (std::vector<std::string>{"I2"}));
  EXPECT_EQ(column("SELECT fiex_fiou_fkey FROM Fiscal_Document_Out_Ex"),
            (std::vector<std::string>{"D2"}));
  EXPECT_EQ(column("SELECT fdorf_pkey FROM Fiscal_Document_Out_Referenciada"),
            (std::vector<std::string>{"R3"}));
  EXPECT_EQ(value("SELECT count(*) FROM Solicitacao_Liberacao WHERE solbp_fiou_fkey IS NULL"), "1");

  db::Recordset k = conn().open(
      "SELECT kard_fiou_fkey, kard_qtde::float8, kard_custo::float8, kard_memo FROM Kardex"
      " WHERE kard_memo LIKE 'VENDA%'");
  ASSERT_FALSE(k.EOF_());
  EXPECT_TRUE(k.Fields(0).Value().is_null());
  EXPECT_EQ(k.Fields(1).Value().to_double(), 3);
  EXPECT_EQ(k.Fields(2).Value().to_double(), 7.5);
  EXPECT_EQ(k.Fields(3).Value().to_text().rfind("VENDA - NF EXCLUÍDA POR: \"O'Neil\" EM ", 0), 0u);
  EXPECT_EQ(value("SELECT kard_memo FROM Kardex WHERE kard_fiou_fkey = 'D2'"), "OUTRA");
}

TEST_F(DocumentDeletionTest, RefusesDocumentsNotCancelledOrEverAuthorised) {
  const struct {
    const char* stat;
    const char* protocol;
    const char* refusal;
  } cases[] = {
      {"4", "NULL", "Somente notas canceladas podem ser excluídas."},
      {"6", "135240000012345",
       "Notas eletrônicas que foram autorizadas não podem mais ser excluídas, mesmo estando "
       "canceladas. Você deve manter armazenadas todas as NF-e transmitidas e autorizadas, "
       "inclusive as que posteriormente foram canceladas."},
  };
  for (const auto& c : cases) {
    update("Fiscal_Document_Out", "fiou_pkey", "D1",
           {{"fiou_stat", c.stat}, {"fiou_nfe_protocolo", c.protocol}});
    host.clear_dialogs();
    host.answer(c.refusal, 1);
    EXPECT_FALSE(Cls_NotaFiscal::Document_Delete("D1"));
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].instruction, "Não Permitido");
    EXPECT_EQ(count("Fiscal_Document_Out_Item"), 2);
    EXPECT_EQ(value("SELECT count(*) FROM Kardex WHERE kard_fiou_fkey = 'D1'"), "1");
  }
  // A blank protocol is no authorisation.
  update("Fiscal_Document_Out", "fiou_pkey", "D1",
         {{"fiou_stat", "6"}, {"fiou_nfe_protocolo", "  "}});
  EXPECT_TRUE(Cls_NotaFiscal::Document_Delete("D1"));
}

}  // namespace
}  // namespace fiscal::test
