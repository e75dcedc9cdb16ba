// The workbench's steps around invoicing release requests and orders: the joint check before
// any request is released, the batch movements of a shipping list's air or sea quantities
// (all of them or none, recorded when they fail and completed later), and the card rebate of
// the new receivables in the installation that asks for it.
#include <gtest/gtest.h>

#include "invoicing/run/joint_checks.h"
#include "invoicing/tests/workbench_fixture.h"
#include "invoicing/workbench/shipping_list_lots.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

constexpr const char* kConfirmRequest = "Confirma o faturamento desta solicitação ?";

class WorkbenchRequestStepsTest : public WorkbenchTest {
 protected:
  frmFaturamento& requests_page() {
    frmFaturamento& form = open();
    form.tabPedidos.user_select_tab(1);
    form.tabFaturamento_Solicitacao.user_select_tab(1);
    return form;
  }
  void tick_all_requests(frmFaturamento& form) {
    for (int i = 0; i < form.rptSolicitacoes.Rows().Count(); ++i)
      form.rptSolicitacoes.user_check(form.rptSolicitacoes.Rows().Row(i),
                                      form.rptSolicitacoes.Columns().Column(kColMark), true);
    form.rptSolicitacoes.user_select(form.rptSolicitacoes.Rows().Row(0));
  }
  // The request comes from shipping list `list` with `note`; the order's first item is on the
  // list with `air` and `sea` quantities, leaving from batch L7.
  void on_shipping_list(long request_id, const std::string& order, const std::string& list,
                        const std::string& note, double air, double sea) {
    conn().execute(
        "UPDATE Solicitacao_Liberacao SET solbp_roma_fkey = $2, solbp_observacoes = $3 WHERE"
        " solbp_id = $1::bigint",
        {db::Value(request_id), db::Value(list), db::Value(note)});
    conn().execute(
        "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey, roit_qtde_aereo,"
        " roit_qtde_maritimo, roit_lote) SELECT $1, seli_pkey, $3::numeric, $4::numeric, ' L7 '"
        " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $2 ORDER BY seli_orde LIMIT 1",
        {db::Value(list), db::Value(order), db::Value(air), db::Value(sea)});
  }
  std::string lot_moves() {
    return scalar(
        "SELECT COALESCE(string_agg(klot_lote_numero_fkey || ':' || trim_scale(klot_qtde), ' '"
        " ORDER BY klot_lote_numero_fkey, klot_qtde), '') FROM Kardex_Lote WHERE "
        "klot_kard_fkey::text"
        " IN (SELECT fiot_kard_fkey FROM Fiscal_Document_Out_Item)");
  }
};

TEST_F(WorkbenchRequestStepsTest, RequestsOfOrdersThatCannotShareADocumentAreNotReleased) {
  const std::string a = sold({{"P1", 5}});
  const std::string b = sold({{"P2", 5}});
  conn().execute("UPDATE Sell_Order SET vivi_seri = '9' WHERE vivi_pkey = $1", {db::Value(b)});
  request(11, a, 2);
  request(12, b, 1);
  frmFaturamento& form = requests_page();
  ASSERT_EQ(form.rptSolicitacoes.Records().Count(), 2);
  tick_all_requests(form);
  const std::string before = footprint();
  host.answer("Os pedidos selecionados não possuem a mesma série! Faturamento cancelado.",
              ui::vbOK);
  form.CommandBars_NF.user_execute(30);
  // Refused before the question: nothing released, logged or invoiced.
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(scalar("SELECT string_agg(solbp_situacao::text, ',') FROM Solicitacao_Liberacao"),
            "2,2");
  EXPECT_EQ(count("Solicitacao_Liberacao_Log"), 0);
}

TEST_F(WorkbenchRequestStepsTest, OrdersThatMayShareADocumentComeBackAsAQuotedKeyList) {
  const std::string a = sold({{"P1", 1}});
  const std::string b = sold({{"P2", 1}});
  std::string recipient = "stale", keys;
  EXPECT_TRUE(Validar_Pedidos_Selecionados({a}, recipient, keys, {}));
  EXPECT_EQ(keys, "'" + a + "'");
  EXPECT_EQ(recipient, "");
  EXPECT_TRUE(Validar_Pedidos_Selecionados({a, b}, recipient, keys, {}));
  EXPECT_EQ(keys, "'" + a + "', '" + b + "'");
  EXPECT_TRUE(host.dialogs().empty());
}

// The way and the origin come from the request's note, in any letter case; the quantity of
// the way is cut to two decimals.
TEST_F(WorkbenchRequestStepsTest, TheShippingListsWayDecidesTheBatchMovement) {
  const std::string a = sold({{"P1", 5}});
  request(9, a, 5);
  on_shipping_list(9, a, "RM1", "Envio AÉREO - ordem de produção 12", 2.559, 1);
  frmFaturamento& form = requests_page();
  form.rptSolicitacoes.user_select(form.rptSolicitacoes.Rows().Row(0));
  host.answer(kConfirmRequest, ui::vbYes);
  form.CommandBars_NF.user_execute(30);
  ASSERT_EQ(count("Fiscal_Document_Out"), 1);
  EXPECT_EQ(lot_moves(), "L7:2.55");
  const std::string doc = scalar("SELECT fiou_pkey FROM Fiscal_Document_Out");
  EXPECT_TRUE(workbench::pending_steps(doc).empty());

  struct Case {
    const char* list;
    const char* note;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"RM1", "Envio aéreo - Ordem de Produção", {2.55}},
      {"RM1", "marítimo, nota fiscal de entrada 77", {1}},
      {"RM1", "Aéreo e Marítimo - Ordem de Produção", {2.55}},
      {"RM1", "Marítimo", {}},
      {"RM1", "Aéreo sem origem", {}},
      {"RM1", "", {}},
      {"", "Aéreo - Ordem de Produção", {}},
      {"RM2", "Aéreo - Ordem de Produção", {}},  // the item is not on that list
  };
  for (const Case& c : cases) {
    conn().execute(
        "UPDATE Solicitacao_Liberacao SET solbp_roma_fkey = NULLIF($1, ''),"
        " solbp_observacoes = $2",
        {db::Value(c.list), db::Value(c.note)});
    std::vector<double> got;
    for (const workbench::ShippingLotMove& m : workbench::shipping_list_lot_moves("9", doc)) {
      EXPECT_EQ(m.lot, "L7");
      EXPECT_EQ(m.product, "P1");
      got.push_back(m.quantity);
    }
    EXPECT_EQ(got, c.expected) << c.list << " / " << c.note;
  }
}

// A document item whose stock posting is gone fails the whole step: no batch of the request
// moves, the step stays recorded with the document and is told; once the posting is there
// the next print moves them all.
TEST_F(WorkbenchRequestStepsTest, AFailedBatchMovementMovesNothingAndStaysRecorded) {
  const std::string a = sold({{"P1", 3}, {"P2", 2}});
  request(9, a, 3);
  conn().execute(
      "INSERT INTO Solicitacao_Liberacao_Itens (solbi_solbp_fkey, solbi_seli_fkey, solbi_qtde)"
      " SELECT 'R9', seli_pkey, 2 FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
      " seli_prod_fkey = 'P2'",
      {db::Value(a)});
  on_shipping_list(9, a, "RM1", "Marítimo - Nota Fiscal de Entrada", 0, 3);
  conn().execute(
      "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey, roit_qtde_maritimo, roit_lote)"
      " SELECT 'RM1', seli_pkey, 2, 'L8' FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
      " seli_prod_fkey = 'P2'",
      {db::Value(a)});
  // The second item's stock posting disappears between the run's commit and the movements.
  conn().execute(
      "CREATE FUNCTION pg_temp.lose_posting() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.fiot_prod_fkey = 'P2' THEN NEW.fiot_kard_fkey := 'K-LOST'; END IF; RETURN NEW;"
      " END $$");
  conn().execute(
      "CREATE TRIGGER lose_posting BEFORE INSERT OR UPDATE ON Fiscal_Document_Out_Item FOR"
      " EACH ROW EXECUTE FUNCTION pg_temp.lose_posting()");
  frmFaturamento& form = requests_page();
  form.rptSolicitacoes.user_select(form.rptSolicitacoes.Rows().Row(0));
  host.answer(kConfirmRequest, ui::vbYes);
  host.answer(ui::vbOK);
  form.CommandBars_NF.user_execute(30);
  ASSERT_EQ(count("Fiscal_Document_Out"), 1);
  const std::string doc = scalar("SELECT fiou_pkey FROM Fiscal_Document_Out");
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("Lotes do romaneio"), std::string::npos)
      << host.dialogs().back().text;
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "0");
  EXPECT_EQ(workbench::pending_steps(doc), std::vector<std::string>{"Lotes do romaneio"});

  // Still lost: told again, still recorded.
  host.answer(ui::vbOK);
  form.complete_pending_steps(doc);
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "0");
  EXPECT_EQ(workbench::pending_steps(doc), std::vector<std::string>{"Lotes do romaneio"});

  conn().execute("DROP TRIGGER lose_posting ON Fiscal_Document_Out_Item");
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item i SET fiot_kard_fkey = k.kard_pkey::text FROM Kardex k WHERE"
      " k.kard_fiou_fkey = i.fiot_fiou_fkey AND k.kard_prod_fkey = 'P2' AND i.fiot_prod_fkey ="
      " 'P2'");
  form.complete_pending_steps(doc);
  EXPECT_EQ(lot_moves(), "L7:3 L8:2");
  EXPECT_TRUE(workbench::pending_steps(doc).empty());
}

// In the installation that asks for it, the invoiced card receivables are numbered with their
// count and take the rebate of their payment type. (Installments due on the day: that
// installation settles term titles at once.)
TEST_F(WorkbenchRequestStepsTest, TheCardRebateOfTheNewReceivablesInItsInstallation) {
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome) VALUES ('K', 'Cartão') ON"
      " CONFLICT DO NOTHING;"
      "INSERT INTO Account_Payment_Type_Restr (acptr_acpa_fkey, acptr_restricao_qtde,"
      " acptr_percentual_rebate) VALUES ('K', 1, 2.5), ('K', 2, 1);");
  const std::string a = released_order({{"P1", 2}}, {{0, 100}});
  conn().execute("UPDATE Sell_Order SET vivi_sell_fkey = '010010000001'");
  conn().execute("UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = 'K'");
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 4, 1, 10, 0, 0),
                            {&Session().Connection()});
  Session().Database = "qix_sovrena";
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, a);
  host.answer("Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?",
              ui::vbYes);
  host.answer("O encerramento das ordens de serviço do pedido não está disponível nesta estação.",
              ui::vbOK);
  form.CommandBars_NF.user_execute(30);
  ASSERT_EQ(count("Fiscal_Document_Out"), 1);
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_sequ_final) || ':' ||"
                   " trim_scale(tore_rebate_percentual), ' ' ORDER BY tore_pkey) FROM"
                   " Account_ToReceive WHERE tore_fiou_fkey IS NOT NULL"),
            "1:2.5");
}

}  // namespace
}  // namespace invoicing::test
