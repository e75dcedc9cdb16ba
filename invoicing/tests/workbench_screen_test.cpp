// The workbench's start-up, filters, keys and contingency choice, the grid of released orders
// and pending documents with each row's status, and the command states of the chosen row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/tests/workbench_fixture.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

class WorkbenchScreenTest : public WorkbenchTest {};

TEST_F(WorkbenchScreenTest, StartUpLoadsNoListAndSetsTheDefaults) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2026, 6, 15, 10), {&Session().Connection()});
  sold({{"P1", 2}});
  frmFaturamento& form = open();
  EXPECT_EQ(form.tabPedidos.Tab(), 0);
  EXPECT_EQ(form.tabPedidos.TabCaption(0), "&Pedidos Aguardando Liberação");
  EXPECT_EQ(form.tabFaturamento_Solicitacao.Tab(), 0);
  EXPECT_EQ(form.dtpEmissaoInicio.Value()->date_part(), vb::DateTime::from_parts(2026, 6, 10));
  EXPECT_EQ(form.dtpEmissaoFinal.Value()->date_part(), vb::DateTime::from_parts(2026, 6, 15));
  EXPECT_FALSE(form.dtpFat_Inicio.Value().has_value());
  EXPECT_FALSE(form.dtpFat_Fim.Enabled());
  EXPECT_TRUE(form.optEmissao_Normal_1.Value());
  EXPECT_EQ(form.emission_type(), 1);
  EXPECT_EQ(form.rptFaturamento.Records().Count(), 0);
  EXPECT_EQ(form.lvwEmpenho.ItemCount(), 0);
  for (ui::ComboBox* c : {&form.cboVendedor, &form.cboVendedorFat, &form.cboCanal, &form.cboMoty,
                          &form.cboPosicao_Pedido, &form.cboTipoMovimento})
    EXPECT_EQ(c->List(0), "<TODOS>") << c->Name();
  EXPECT_EQ(form.cboPeriodicidade.List(0), "<TODAS>");
  EXPECT_EQ(form.cboPosicao_Pedido.List(1), "<SEM POSIÇÃO>");
  EXPECT_EQ(form.cboCanal.List(1), "<SEM CANAL DEFINIDO>");
  EXPECT_EQ(form.cboVendedorFat.List(1), "0000001 - Vera");
  for (int id : {10, 20, 30, 40, 50}) EXPECT_FALSE(enabled(form.CommandBars_NF, id)) << id;
  // No cash-desk control: the cashier commands stay off.
  for (int id : {10, 20, 30}) EXPECT_FALSE(enabled(form.CommandBars_Principal, id)) << id;
  EXPECT_FALSE(form.bTransmissor_UniNFE);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(WorkbenchScreenTest, AMissingTransmitterFolderIsToldOnceUnlessSilenced) {
  conn().execute(
      "INSERT INTO Site (site_pkey, site_ente, site_site, site_code) VALUES ('01002', '01',"
      " '002', '002') ON CONFLICT DO NOTHING");
  conn().execute("UPDATE VOQ_User SET cuse_alternar_filial = 1");
  const std::string missing = (std::filesystem::temp_directory_path() / "sem_uninfe_w50").string();
  for (const char* site : {"001", "002"}) {
    Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", site);
    Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", missing, "", "NFe", "", site);
  }
  host.answer(ui::vbOK);
  frmFaturamento& form = open();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Configuração Incorreta");
  EXPECT_NE(host.dialogs()[0].text.find("na filial (001):"), std::string::npos);
  EXPECT_TRUE(form.bTransmissor_UniNFE);

  // A caller that loads the workbench without the user hears nothing.
  host.clear_dialogs();
  Forms().unload<frmFaturamento>();
  frmFaturamento& hidden = Forms().get<frmFaturamento>();
  hidden.bNotShowMsgOnLoad = true;
  hidden.Load();
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(WorkbenchScreenTest, BankCodeKeysAndContingencyChoice) {
  conn().execute("INSERT INTO Bank (bank_pkey, bank_desc) VALUES ('01001', 'BANCO DO BRASIL')");
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.txtBank_Cod.SetFocus();
  form.txtBank_Cod.user_type("1");
  EXPECT_EQ(form.panBank_Desc.Caption(), "");
  form.user_key(ui::vbKeyReturn);
  EXPECT_EQ(form.txtBank_Cod.Text(), "001");
  EXPECT_EQ(form.panBank_Desc.Caption(), "BANCO DO BRASIL");
  form.txtBank_Cod.SetFocus();
  form.txtBank_Cod.user_replace("999");
  EXPECT_EQ(form.panBank_Desc.Caption(), "") << "a hand edit forgets the bank";
  form.user_key(ui::vbKeyReturn);
  EXPECT_EQ(form.panBank_Desc.Caption(), "");
  EXPECT_EQ(form.ActiveControl(), &form.txtBank_Cod);

  host.answer(ui::vbNo);
  form.optEmissao_SVC_AN_6.user_click();
  EXPECT_TRUE(form.optEmissao_Normal_1.Value());
  host.answer(ui::vbYes);
  form.optEmissao_SVC_RS_7.user_click();
  EXPECT_EQ(form.emission_type(), 7);
}

// Orders P, C and S, and documents of every kind and step, in one refresh.
TEST_F(WorkbenchScreenTest, TheGridListsEachKindWithItsStatus) {
  const std::string p = sold({{"P1", 2, 10}, {"P2", 1, 5.5}});
  const std::string c = sold({{"P1", 1}});
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_conferido = 0 WHERE seli_vivi_fkey = $1",
                 {db::Value(c)});
  const std::string s = sold({{"P2", 3}});
  conn().execute("UPDATE Sell_Order SET vivi_tipo_fechamento = 1 WHERE vivi_pkey = $1",
                 {db::Value(s)});
  document("N1", "D1", "01");
  document("N2", "D1", "01", "2", "000123");
  document("E1", "55", "55");
  document("E2", "55", "55", "4", "000010");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135', fiou_nfe_canc_protocolo ="
      " '136' WHERE fiou_pkey = 'E2'");
  document("E3", "65", "65", "4", "000011");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '137', fiou_nfe_danfe = 1 WHERE"
      " fiou_pkey = 'E3'");
  document("S1", "SV", "NFSE", "4", "000012");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_recibo = '77' WHERE fiou_pkey = 'S1';"
      "UPDATE Fiscal_Series SET seri_padrao_nfse = 'NACIONAL' WHERE seri_pkey = 'SV'");
  document("S2", "SG", "NFSE", "4", "000013");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '9' WHERE fiou_pkey = 'S2';"
      "UPDATE Fiscal_Series SET seri_padrao_nfse = 'GINFES' WHERE seri_pkey = 'SG'");
  document("DONE", "55", "55", "4", "000014");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '1', fiou_nfe_danfe = 1,"
      " fiou_nfe_email = 1 WHERE fiou_pkey = 'DONE'");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_clas_fkey) VALUES"
      " ('I1', 'N1', '5102'), ('I2', 'N1', '6102'), ('I3', 'N1', '5102')");

  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();

  struct Case {
    std::string key, kind, status, button;
    bool checkbox;
    ui::Color color;
  };
  const ui::Color none = ui::kDefaultColor;
  const Case cases[] = {
      {p, "P", "FATURAMENTO Pendente", "", true, none},
      {c, "C", "CONFERÊNCIA Pendente", "", true, none},
      {s, "S", "RECEBIMENTO DE SINAL Pendente", "", false, none},
      {"N1", "N", "IMPRESSÃO Pendente!", "", false, 255},
      {"N2", "N", "RE-IMPRESSÃO disponível!", "", false, 32768},
      {"E1", "NFE", "NF-e GERAÇÃO Pendente", "Ver Espelho", false, 255},
      {"E2", "NFE", "CANCELAMENTO Pendente no VOQMARN", "", false, none},
      {"E3", "NFE", "NF-e com E-MAIL Pendente", "", false, none},
      {"S1", "NFSE", "NFS-e RPS Pendente", "Consultar RPS", false, none},
      {"S2", "NFSE", "NFS-e Impressão Pendente", "Abrir Link", false, none},
  };
  EXPECT_EQ(form.rptFaturamento.Records().Count(), 10) << "the finished NF-e is not listed";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    ui::ReportRecord& r = row(form, k.key);
    EXPECT_EQ(text(r, kColTipo), k.kind);
    EXPECT_EQ(text(r, kColStatus), k.status);
    EXPECT_EQ(r.Item(kColStatus).ButtonCaption(), k.button);
    EXPECT_EQ(r.Item(kColMark).HasCheckbox(), k.checkbox);
    EXPECT_EQ(r.Item(kColEmissao).ForeColor(), k.color);
  }
  // The orders' values to invoice are the order object's own.
  EXPECT_EQ(row(form, p).Item(kColTotal).Value().to_currency(),
            Cls_Sell_Order().GetTotal_Faturar(p));
  EXPECT_EQ(text(row(form, p), kColTotal), "25,50");
  EXPECT_EQ(text(row(form, "N1"), kColCFOP), "5102/6102");
  EXPECT_EQ(text(row(form, p), kColEmissao), "05/03/2024");
  EXPECT_EQ(text(row(form, p), kColVendedor), "Vera");
  // The kinds come sorted, the first row chosen.
  EXPECT_EQ(text(*form.rptFaturamento.Rows().Row(0).Record(), kColTipo), "C");
  ASSERT_EQ(form.rptFaturamento.SelectedRows().Count(), 1);

  // "Pedidos de Venda" lists the orders alone, the statement without a union.
  form.optDoc_PV.SetValue(true);
  form.cmdRefreshGrid_NF.user_click();
  EXPECT_EQ(form.rptFaturamento.Records().Count(), 3);
  workbench::GridFilter only_orders;
  only_orders.documents = false;
  EXPECT_EQ(workbench::grid_statement(only_orders).text.find("UNION"), std::string::npos);
  // One document by key: only while it waits at status '2'.
  form.RefreshGrid_Faturamento("N2", "", "");
  ASSERT_EQ(form.rptFaturamento.Records().Count(), 1);
  EXPECT_EQ(text(form.rptFaturamento.Records().Record(0), kColPkey), "N2");
  form.RefreshGrid_Faturamento("E2", "", "");
  EXPECT_EQ(form.rptFaturamento.Records().Count(), 0);
  EXPECT_EQ(form.rptFaturamento.SelectedRows().Count(), 0);
}

TEST_F(WorkbenchScreenTest, ANumberedNfeRefusedBeforeSendingIsNotAwaitingAuthorisation) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("uninfe_w_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", "001");
  Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", folder.string(), "", "NFe", "", "001");
  document("REFUSED", "55", "55", "4", "000020");
  document("SENT", "55", "55", "4", "000021");
  conn().execute(
      "INSERT INTO NFe_Lote (nflo_numero, nflo_fiou_fkey, nflo_datahora) VALUES (7, 'SENT',"
      " '2024-03-05 10:05')");
  frmFaturamento& form = open();
  ASSERT_TRUE(form.bTransmissor_UniNFE);
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  EXPECT_EQ(text(row(form, "REFUSED"), kColStatus), "NF-e GERAÇÃO Pendente");
  EXPECT_EQ(row(form, "REFUSED").Item(kColStatus).ButtonCaption(), "Ver Espelho");
  EXPECT_EQ(text(row(form, "SENT"), kColStatus), "NF-e AUTORIZAÇÃO Pendente");
  std::filesystem::remove_all(folder);
}

// The value to invoice read in one statement equals the order object's per order.
TEST_F(WorkbenchScreenTest, BatchedTotalsEqualTheOrdersOwn) {
  std::vector<std::string> orders = {sold({{"P1", 3, 12.345}}),
                                     sold({{"P1", 1, 9.99}, {"P2", 7, 0.33}})};
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_perc_ipi = 10, seli_comprimento = 2.5 WHERE"
      " seli_vivi_fkey = $1",
      {db::Value(orders[1])});
  conn().execute("UPDATE Sell_Order SET vivi_desp_acce = 7, vivi_disc_valo = 3");
  conn().execute("UPDATE Sell_Order_Iten SET seli_perc_acce = 50, seli_perc_desconto_rateado = 25");
  const auto totals = workbench::totals_to_invoice(orders);
  for (const std::string& o : orders)
    EXPECT_EQ(totals.at(o), Cls_Sell_Order().GetTotal_Faturar(o)) << o;
}

TEST_F(WorkbenchScreenTest, CommandsFollowTheChosenRow) {
  const std::string p = sold({{"P1", 1}});
  document("N1", "D1", "01");
  document("E1", "55", "55", "4", "000010");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135', fiou_nfe_danfe = 0,"
      " fiou_nfe_chave_acesso = '35190511222333000181550010000000101000000101' WHERE"
      " fiou_pkey = 'E1'");
  conn().execute("UPDATE Customer SET cust_cred_valo = 10 WHERE cust_pkey = 'C1'");
  frmFaturamento& form = open();
  form.bTransmissor_UniNFE = true;
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  struct Case {
    std::string key;
    std::vector<int> on, off;
  };
  const Case cases[] = {
      {p, {20, 30, 40}, {10, 50, 60, 75, 110, 91, 93}},
      {"N1", {10, 40, 50, 110}, {20, 30, 60, 75, 80}},
      {"E1", {10, 40, 75, 80, 91, 92, 93, 110}, {20, 30, 50, 60}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    select(form, k.key);
    for (int id : k.on) EXPECT_TRUE(enabled(form.CommandBars_NF, id)) << id;
    for (int id : k.off) EXPECT_FALSE(enabled(form.CommandBars_NF, id)) << id;
  }
  EXPECT_TRUE(form.cmdSerie.Enabled());
  EXPECT_FALSE(form.cmdRedefinirPagto.Enabled());
  // Without the transmitter the three NF-e functions are off whatever the row.
  form.bTransmissor_UniNFE = false;
  form.Atualizar_Comandos();
  for (int id : {91, 92, 93}) EXPECT_FALSE(enabled(form.CommandBars_NF, id)) << id;

  // Cash-desk control with no open cash desk: only the cashier's own commands.
  auto& cash = workbench_cash_desk_services();
  cash.IsOpen_Cash = [] { return std::string(); };
  form.bControle_Caixa = true;
  form.Atualizar_Comandos();
  EXPECT_TRUE(enabled(form.CommandBars_Principal, 10));
  EXPECT_TRUE(enabled(form.CommandBars_Principal, 30));
  EXPECT_FALSE(enabled(form.CommandBars_Principal, 20));
  for (int id : {10, 20, 30, 40, 50, 60, 75, 80, 110})
    EXPECT_FALSE(enabled(form.CommandBars_NF, id));
  EXPECT_FALSE(form.cmdSerie.Enabled());
}

TEST_F(WorkbenchScreenTest, RowsAreFoundByKeyWithoutBracesAndOnlyOrdersReadyAreTicked) {
  const std::string p = sold({{"P1", 1}});
  const std::string c = sold({{"P2", 1}});
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_conferido = 0 WHERE seli_vivi_fkey = $1",
                 {db::Value(c)});
  document("N1", "D1", "01");
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  form.Posicionar_Linha(form.rptFaturamento, "{" + p + "}", kColPkey);
  EXPECT_EQ(form.rptFaturamento.SelectedRows().Row(0).Record(), &row(form, p));
  form.Posicionar_Linha(form.rptFaturamento, "nenhum", kColPkey);
  EXPECT_EQ(form.rptFaturamento.SelectedRows().Row(0).Record(), &row(form, p));

  ui::ReportRow& checked = *form.rptFaturamento.row_of(row(form, c));
  host.answer(
      "Só é possível marcar pedidos aguardando faturamento para que sejam faturados em "
      "conjunto. Notas fiscais devem ser selecionadas uma a uma para impressão e Pedidos "
      "aguardando conferência devem ser conferidos primeiro.",
      ui::vbOK);
  form.rptFaturamento.user_check(checked, form.rptFaturamento.Columns().Column(kColMark), true);
  EXPECT_FALSE(row(form, c).Item(kColMark).Checked());
  form.rptFaturamento.user_check(*form.rptFaturamento.row_of(row(form, p)),
                                 form.rptFaturamento.Columns().Column(kColMark), true);
  EXPECT_TRUE(row(form, p).Item(kColMark).Checked());
}

TEST_F(WorkbenchScreenTest, SelectingARowShowsItsMemosSeriesAndInstallments) {
  const std::string p = sold({{"P1", 5}});
  conn().execute(
      "UPDATE Sell_Order SET vivi_memo = ' Entregar cedo ', vivi_memo_interno = 'Cliente novo'"
      " WHERE vivi_pkey = $1",
      {db::Value(p)});
  conn().execute("UPDATE Customer SET cust_memo = ' Paga em dia ' WHERE cust_pkey = 'C1'");
  conn().execute("UPDATE Fiscal_Series SET seri_name = 'Série 1' WHERE seri_pkey = '1'");
  document("N1", "D1", "01");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_memo = ' memo da nota ' WHERE fiou_pkey = 'N1'");
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, p);
  EXPECT_EQ(form.txtCust_Memo.Text(), "Paga em dia");
  EXPECT_EQ(form.txtPed_NF_Memo.Text(), "Entregar cedo\r\nCliente novo");
  EXPECT_EQ(form.panSerie.Caption(), "1 - Série 1");
  ASSERT_EQ(form.lvwParcelas.ItemCount(), 1);
  EXPECT_EQ(form.lvwParcelas.Item(1).SubItems(1), "50,00");
  select(form, "N1");
  EXPECT_EQ(form.txtPed_NF_Memo.Text(), " memo da nota ");
  EXPECT_EQ(form.lvwParcelas.ItemCount(), 0);
}

}  // namespace
}  // namespace invoicing::test
