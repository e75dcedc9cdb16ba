#include <gtest/gtest.h>

#include "core/session/app_title.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

class DeletionTest : public ServiceOrderTest {
 protected:
  // An order with one row in every table that hangs on it, and a reserved item.
  void full_order(const std::string& key, const std::string& number) {
    order(key, number);
    item(key + "-I", key, "P", 5);
    conn().execute_script(fmt_rows(key));
    ASSERT_TRUE(Cls_Ordem_Servico().Empenhar(key));
  }
  static std::string fmt_rows(const std::string& k) {
    return "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey) VALUES ('" + k + "-RT', '" +
           k +
           "');"
           "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey) VALUES ('" +
           k + "-RS', '" + k +
           "');"
           "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey) VALUES ('" +
           k +
           "-RS');"
           "INSERT INTO OS_Apontamentos (osap_oser_fkey) VALUES ('" +
           k +
           "');"
           "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_oser_fkey) VALUES ('" +
           k + "-F', '" + k + "-FID', '" + k +
           "');"
           "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ('" +
           k + "-A', '" + k +
           "-F');"
           "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey) VALUES ('" +
           k + "-P', '" + k +
           "-F');"
           "INSERT INTO CRM_follow_Up_Extensao (crmxt_pkey, crmxt_crmf_id) VALUES ('" +
           k + "-X', '" + k +
           "-FID');"
           "INSERT INTO OS_Fotos (osfot_oser_fkey) VALUES ('" +
           k +
           "');"
           "INSERT INTO OS_Extensao (osext_oser_id) SELECT oser_id FROM OS WHERE oser_pkey = '" +
           k + "';";
  }
  long rows_of(const std::string& k) {
    return count("OS WHERE oser_pkey = '" + k + "'") +
           count("OS_Itens WHERE osit_oser_fkey = '" + k + "'") +
           count("OS_Itens_Retirada WHERE osrt_oser_fkey = '" + k + "'") +
           count("OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = '" + k + "'") +
           count("OS_Itens_Retirada_Detail_Verificacoes WHERE oirv_osrs_fkey = '" + k + "-RS'") +
           count("OS_Apontamentos WHERE osap_oser_fkey = '" + k + "'") +
           count("CRM_Follow_Up WHERE crmf_oser_fkey = '" + k + "'") +
           count("CRM_Follow_Up_Alert WHERE crma_crmf_fkey = '" + k + "-F'") +
           count("CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = '" + k + "-F'") +
           count("CRM_follow_Up_Extensao WHERE crmxt_crmf_id = '" + k + "-FID'") +
           count("OS_Fotos WHERE osfot_oser_fkey = '" + k + "'") +
           count(
               "OS_Extensao e WHERE NOT EXISTS (SELECT 1 FROM OS WHERE oser_id = e.osext_oser_id)");
  }
  void SetUp() override {
    ServiceOrderTest::SetUp();
    product("P");
  }
};

TEST_F(DeletionTest, RemovesEveryRowOfTheOrderAndItsReservationOnly) {
  full_order("A", "0000000001");
  full_order("B", "0000000002");
  EXPECT_EQ(reserved("A-I"), "5");
  EXPECT_EQ(rows_of("A"), 11);
  EXPECT_TRUE(Cls_Ordem_Servico().Delete("A"));
  EXPECT_EQ(rows_of("A"), 0);
  EXPECT_EQ(reserved("A-I"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_lock_qty)::text FROM Stock WHERE stoc_prod_fkey = 'P'"),
            "5");
  // The other order keeps everything.
  EXPECT_EQ(rows_of("B"), 11);
  EXPECT_EQ(reserved("B-I"), "5");
}

TEST_F(DeletionTest, RevisionsGoFromTheLatestBackwards) {
  order("R0", "0000000010");
  order("R1", "0000000011");
  item("R0-I", "R0", "P", 2);
  ASSERT_TRUE(Cls_Ordem_Servico().Empenhar("R0"));
  conn().execute("UPDATE OS SET oser_revisao_proxima_oser_fkey = 'R1' WHERE oser_pkey = 'R0'");
  host.answer(
      "Esta OS já foi revisada em uma OS superior, não podendo ser excluída. Para excluí-la, é "
      "necessário excluir as revisões futuras primeiro.",
      ui::vbOK);
  EXPECT_FALSE(Cls_Ordem_Servico().Delete("R0"));
  EXPECT_EQ(host.dialogs().back().title, core::kAppTitle);
  EXPECT_EQ(count("OS_Itens WHERE osit_oser_fkey = 'R0'"), 1);
  EXPECT_EQ(reserved("R0-I"), "2");
  EXPECT_TRUE(Cls_Ordem_Servico().Delete("R1"));
  EXPECT_TRUE(Cls_Ordem_Servico().Delete("R0"));
  EXPECT_EQ(count("OS"), 0);
}

TEST_F(DeletionTest, AnOrderWithDocumentsOrTitlesIsKept) {
  const std::string message =
      "Esta OS possui documentos fiscais ou títulos vinculados, não podendo ser excluída. Para "
      "excluí-la, é necessário cancelar ou excluir esses documentos primeiro.";
  order("N", "0000000001");
  item("N-I", "N", "P", 2);
  billed("NF1", "N-I", 1);
  host.answer(message, ui::vbOK);
  EXPECT_FALSE(Cls_Ordem_Servico().Delete("N"));
  // A cancelled document does not hold the order; a receivable does.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6'");
  conn().execute("INSERT INTO Account_ToReceive (tore_pkey, tore_oser_fkey) VALUES ('T1', 'N')");
  host.answer(message, ui::vbOK);
  EXPECT_FALSE(Cls_Ordem_Servico().Delete("N"));
  conn().execute("DELETE FROM Account_ToReceive");
  EXPECT_TRUE(Cls_Ordem_Servico().Delete("N"));
  EXPECT_EQ(count("Fiscal_Document_Out_Item WHERE fiot_osit_fkey = 'N-I'"), 1);
}

TEST_F(DeletionTest, AFailureKeepsTheWholeOrderAndItsReservations) {
  full_order("A", "0000000001");
  conn().execute_script(
      "CREATE FUNCTION refuse_os_delete() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
      "CREATE TRIGGER refuse_os_delete BEFORE DELETE ON OS FOR EACH ROW"
      " EXECUTE FUNCTION refuse_os_delete()");
  EXPECT_THROW(Cls_Ordem_Servico().Delete("A"), db::Error);
  EXPECT_EQ(rows_of("A"), 11);
  EXPECT_EQ(reserved("A-I"), "5");
}

TEST_F(DeletionTest, LotMovementsGoAndTheirLotsAreRebuilt) {
  product("Q");
  order("L", "0000000001");
  conn().execute_script(
      "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) VALUES ('P', 'LOTE1', 9),"
      " ('Q', 'LOTE1', 4);"
      "INSERT INTO Kardex_Lote (klot_pkey, klot_prod_fkey, klot_lote_numero_fkey, klot_oser_fkey,"
      " klot_tipo, klot_qtde) VALUES ('K1', 'P', 'LOTE1', 'L', 'E', 2),"
      " ('K2', 'Q', 'LOTE1', 'L', 'E', 4), ('K3', 'P', 'LOTE1', NULL, 'E', 7)");
  EXPECT_TRUE(Cls_Ordem_Servico().Delete("L"));
  EXPECT_EQ(scalar("SELECT string_agg(klot_pkey, ',' ORDER BY klot_pkey) FROM Kardex_Lote"), "K3");
  // Both lots are rebuilt: P's from its remaining movement, Q's gone with its last one.
  EXPECT_EQ(scalar("SELECT string_agg(lote_prod_fkey || ':' || trim_scale(lote_saldo), ',')"
                   " FROM Lote WHERE lote_numero = 'LOTE1'"),
            "P:7");
}

}  // namespace
}  // namespace services::test
