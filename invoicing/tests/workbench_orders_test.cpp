// The orders open for release on the workbench's first page, their release into the
// invoicing grid, and the approved release requests of the second page.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "invoicing/tests/workbench_fixture.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

class WorkbenchOrdersTest : public WorkbenchTest {
 protected:
  // An order of C1 with its lines still to release.
  std::string pending(const std::vector<Line>& lines) {
    const std::string key = sold(lines);
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0 WHERE"
        " seli_vivi_fkey = $1",
        {db::Value(key)});
    return key;
  }
  std::string number_of(const std::string& key) {
    return scalar("SELECT btrim(vivi_docu_numb) FROM Sell_Order WHERE vivi_pkey = $1",
                  {db::Value(key)});
  }
  std::vector<std::string> listed(frmFaturamento& form) {
    std::vector<std::string> out;
    for (int i = 1; i <= form.lvwEmpenho.ItemCount(); ++i)
      out.push_back(form.lvwEmpenho.Item(i).SubItems(8));
    return out;
  }
};

TEST_F(WorkbenchOrdersTest, TheListShowsPendingValuesAndFollowsItsFilters) {
  const std::string measured = pending({{"P1", 5, 10}});
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_comprimento = 2, seli_largura = 3 WHERE"
      " seli_vivi_fkey = $1",
      {db::Value(measured)});
  const std::string plain = pending({{"P2", 2, 7.5}});
  const std::string invoiced = sold({{"P1", 1}});
  std::string doc;
  ASSERT_TRUE(invoice({invoiced}, doc));
  conn().execute(
      "INSERT INTO Romaneio (roma_pkey, roma_docu_numb) VALUES ('RM', '0000000123');"
      "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey) SELECT 'RM', seli_pkey FROM"
      " Sell_Order_Iten WHERE seli_vivi_fkey = '" +
      plain + "'");
  conn().execute(
      "INSERT INTO QIX_Pedido_Historico_Posicao (pedhp_id, pedhp_vivi_fkey, pedhp_regi_date,"
      " pedhp_memo) VALUES (1, $1, '2024-01-01', 'antiga'), (2, $1, '2024-02-01', 'recente')",
      {db::Value(plain)});
  conn().execute(
      "UPDATE Sell_Order SET vivi_memo_interno = 'urgente', vivi_poped_id = 4 WHERE"
      " vivi_pkey = $1",
      {db::Value(plain)});
  frmFaturamento& form = open();
  form.dtpEmissaoInicio.SetValue(std::nullopt);
  form.cmdRefreshGrid.user_click();
  ASSERT_EQ(listed(form), (std::vector<std::string>{measured, plain}));
  EXPECT_EQ(form.lvwEmpenho.Item(1).SubItems(3), "300,00");
  EXPECT_EQ(form.lvwEmpenho.Item(2).SubItems(3), "15,00");
  EXPECT_EQ(form.lvwEmpenho.Item(2).SubItems(7), "recente");
  EXPECT_EQ(form.panTotal.Caption(), "R$ 315,00");
  form.lvwEmpenho.user_click(form.lvwEmpenho.Item(2));
  EXPECT_EQ(form.panMemo.Caption(), "[urgente] [recente]");

  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"romaneio 123", [&] { form.txtRomaneio.SetText("123"); }, {plain}},
      {"sem posição", [&] { form.cboPosicao_Pedido.SetListIndex(1); }, {measured}},
      {"número digitado acha o faturado",
       [&] { form.txtPedido.SetText(number_of(invoiced)); },
       {invoiced}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.txtRomaneio.SetText("");
    form.txtPedido.SetText("");
    form.cboPosicao_Pedido.SetListIndex(0);
    c.set();
    form.cmdRefreshGrid.user_click();
    EXPECT_EQ(listed(form), c.expected);
  }
  EXPECT_EQ(form.lvwEmpenho.Item(1).SubItems(3), "0,00");
}

TEST_F(WorkbenchOrdersTest, ReleasingAnOrderShowsItChosenOnTheInvoicingPage) {
  const std::string key = pending({{"P1", 2}});
  std::map<std::string, double> all;
  db::Recordset rs = conn().open(
      "SELECT seli_pkey, seli_qty FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {key});
  for (; !rs.EOF_(); rs.MoveNext())
    all[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().to_double();
  sales::sell_order_services().release_form = [all](const std::string&) {
    return std::optional<std::map<std::string, double>>(all);
  };
  frmFaturamento& form = open();
  form.dtpEmissaoInicio.SetValue(std::nullopt);
  form.cmdRefreshGrid.user_click();
  ASSERT_EQ(form.lvwEmpenho.ItemCount(), 1);
  form.lvwEmpenho.user_click(form.lvwEmpenho.Item(1));
  form.cmdLiberar.user_click();
  EXPECT_EQ(form.lvwEmpenho.ItemCount(), 0) << "nothing is left to release";
  EXPECT_EQ(form.tabPedidos.Tab(), 1);
  ASSERT_EQ(form.rptFaturamento.SelectedRows().Count(), 1);
  ui::ReportRecord& chosen = *form.rptFaturamento.SelectedRows().Row(0).Record();
  EXPECT_EQ(text(chosen, kColPkey), key);
  EXPECT_EQ(text(chosen, kColStatus), "FATURAMENTO Pendente");
  EXPECT_TRUE(enabled(form.CommandBars_NF, 30));
}

// The workbench's buttons need the same right as the toolbar keys that do the same: a user
// with no right to write on the workbench releases nothing and changes no series.
TEST_F(WorkbenchOrdersTest, TheButtonsCheckTheRightsOfTheirToolbarKeys) {
  const std::string key = pending({{"P1", 2, 10}});
  const std::string invoiceable = sold({{"P2", 1}});
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HE' WHERE voqr_form_name_cadastro = 'frmFaturamento'");
  bool asked = false;
  sales::sell_order_services().release_form = [&](const std::string&) {
    asked = true;
    return std::optional<std::map<std::string, double>>();
  };
  constexpr const char* kNoRight = "Você não possui permissão para executar esta função.";
  frmFaturamento& form = open();
  form.dtpEmissaoInicio.SetValue(std::nullopt);
  form.cmdRefreshGrid.user_click();
  ASSERT_EQ(form.lvwEmpenho.ItemCount(), 1);
  form.lvwEmpenho.user_click(form.lvwEmpenho.Item(1));
  host.answer(kNoRight, ui::vbOK);
  form.cmdLiberar.user_click();
  EXPECT_FALSE(asked);
  EXPECT_EQ(scalar("SELECT trim_scale(sum(seli_qty_faturar)) FROM Sell_Order_Iten WHERE"
                   " seli_vivi_fkey = $1",
                   {db::Value(key)}),
            "0");

  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, invoiceable);
  const std::string series = scalar(
      "SELECT COALESCE(vivi_seri, '') FROM Sell_Order WHERE"
      " vivi_pkey = $1",
      {db::Value(invoiceable)});
  host.answer(kNoRight, ui::vbOK);
  form.cmdSerie.user_click();
  host.answer(kNoRight, ui::vbOK);
  form.cmdRedefinirPagto.Click();  // the handler itself, whether the row enables it or not
  EXPECT_EQ(scalar("SELECT COALESCE(vivi_seri, '') FROM Sell_Order WHERE vivi_pkey = $1",
                   {db::Value(invoiceable)}),
            series);
}

TEST_F(WorkbenchOrdersTest, ApprovedRequestsAreListedWithTheirTotals) {
  const std::string key = sold({{"P1", 3, 12.5}, {"P2", 2, 4}});
  conn().execute(
      "UPDATE Sell_Order SET vivi_memo = 'Memo', vivi_memo_interno = 'Interno' WHERE"
      " vivi_pkey = $1",
      {db::Value(key)});
  conn().execute_script(
      "INSERT INTO Solicitacao_Liberacao (solbp_pkey, solbp_id, solbp_situacao, solbp_vivi_fkey)"
      " VALUES ('RA', 11, 2, '" +
      key + "'), ('RP', 12, 0, '" + key + "'), ('RF', 13, 4, '" + key +
      "');"
      "INSERT INTO Romaneio (roma_pkey, roma_docu_numb) VALUES ('RM', '0000000045');"
      "INSERT INTO Solicitacao_Liberacao (solbp_pkey, solbp_id, solbp_situacao, solbp_roma_fkey)"
      " VALUES ('RR', 14, 2, 'RM');"
      "INSERT INTO Solicitacao_Liberacao_Itens (solbi_solbp_fkey, solbi_seli_fkey, solbi_qtde)"
      " SELECT 'RA', seli_pkey, seli_qty FROM Sell_Order_Iten WHERE seli_vivi_fkey = '" +
      key + "'");
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.tabFaturamento_Solicitacao.user_select_tab(1);
  ASSERT_EQ(form.rptSolicitacoes.Records().Count(), 2) << "situations 0 and 4 are not listed";
  ui::ReportRecord& order = form.rptSolicitacoes.Records().Record(0);
  ui::ReportRecord& list = form.rptSolicitacoes.Records().Record(1);
  EXPECT_EQ(order.Item(kReqTotal).display_text(), "R$ 45,50");
  EXPECT_EQ(list.Item(kReqPedido).display_text(), "DIVERSOS");
  EXPECT_EQ(list.Item(kReqSerie).display_text(), "DV");
  EXPECT_EQ(list.Item(kReqUF).display_text(), "DV");
  EXPECT_EQ(list.Item(kReqCliente).display_text(), "ROMANEIO N° 0000000045");
  EXPECT_TRUE(order.Item(kReqMark).HasCheckbox());
  form.rptSolicitacoes.user_select(*form.rptSolicitacoes.row_of(order));
  EXPECT_EQ(form.txtPed_NF_Memo.Text(), "Memo\r\nInterno");
  for (int id : {20, 30, 40}) EXPECT_TRUE(enabled(form.CommandBars_NF, id)) << id;
  form.rptSolicitacoes.user_select(*form.rptSolicitacoes.row_of(list));
  EXPECT_EQ(form.txtPed_NF_Memo.Text(), "");
  EXPECT_EQ(form.txtCust_Memo.Text(), "");
}

}  // namespace
}  // namespace invoicing::test
