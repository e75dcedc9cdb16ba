// The service order's header and its small commands: the consumer customer and the customer's
// situation, the object found by its serial number, the movement type's stock flag, the price
// list of a cost item, the fiscal history, the vehicle details and the customers' vehicles
// (with two workstations registering one plate), and the extinguisher grade.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/unsaved_input.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "services/screens/extinguishers/frmExtin_Produto_Grade.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/setup/frmCustomer_Veiculo.h"
#include "services/screens/setup/frmOS_Detalhe_Veiculo.h"
#include "services/setup/customer_vehicle_store.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

class HeaderTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    grant_form_rights({"MNU_SERVICOS_OS", "frmOS_Maintenance"});
    conn().execute_script(
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc, osti_default) VALUES ('MAN', 'MANUTENÇÃO', 1),"
        " ('003', 'CONTRATO', 0);"
        "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_default) VALUES ('AB', 'ABERTA', 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status) VALUES"
        " ('01000000', '000000', 'Consumidor', 'CONSUMIDOR', '2'),"
        " ('01000123', '000123', 'Oficina Central Ltda', 'OFICINA', '2'),"
        " ('01000124', '000124', 'Cliente Bloqueado', 'BLOQUEADO', '5'),"
        " ('01000125', '000125', 'Transportes Sul', 'TRANSUL', '2');"
        "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES ('cust', '5',"
        " 'BLOQUEADO') ON CONFLICT DO NOTHING;"
        "INSERT INTO Veiculos_Marca (vemrc_id, vemrc_nome, vemrc_caminhao, vemrc_relevancia)"
        " VALUES (1, 'VOLVO', 1, 5), (2, 'SCANIA', 1, 9), (3, 'FIAT', 0, 0);");
    product("P1", false, "", "PECA1", 12.349);
  }
  std::unique_ptr<frmOrdemServico> new_form() {
    auto f = std::make_unique<frmOrdemServico>();
    f->Load();
    return f;
  }
  void choose_customer(frmOrdemServico& f, const std::string& code) {
    f.perCustomer.SetCode(code);
    f.perCustomer.RaiseLookup(ui::kLookupCode);
  }
  // A vehicle typed in the vehicle form and saved.
  static void type_vehicle(frmCustomer_Veiculo& v, const std::string& plate) {
    v.txtPlaca.SetText(plate);
    v.cboMarca.SetListIndex(ui::find_key(v.cboMarca, "1"));
    v.txtModelo.SetText(" FH 540 ");
    v.txtTacografo.SetText("T-77");
  }
};

TEST_F(HeaderTest, TheConsumerCustomerIsTakenOnlyWhereTheSettingAllowsIt) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    setting("ERP_OS_CUST_CONSUMIDOR", allowed ? "1" : "0");
    auto f = new_form();
    if (!allowed)
      host.answer("As configurações atuais não permitem a utilização do cliente 000000-CONSUMIDOR.",
                  ui::vbOK);
    choose_customer(*f, "0");  // zero-filled to 000000
    EXPECT_EQ(f->perCustomer.Code(), allowed ? "000000" : "");
    EXPECT_EQ(f->perCustomer.Description(), allowed ? "CONSUMIDOR" : "");
    EXPECT_EQ(f->txtCust_Razao_Social.Text(), allowed ? "Consumidor" : "");
    EXPECT_EQ(f->cmdCopy.Enabled(), allowed);
    EXPECT_FALSE(f->cmdDetalhes.Enabled());  // never for the consumer
    f->Unload();
  }
}

TEST_F(HeaderTest, ACustomerNotActiveIsToldOnlyWhileTheFormIsShownAndStaysChosen) {
  auto f = new_form();
  choose_customer(*f, "124");  // hidden: nothing is shown
  EXPECT_EQ(f->perCustomer.Description(), "BLOQUEADO");
  f->Show();
  f->perCustomer.ClearField();
  host.answer("ATENÇÃO! O cliente selecionado encontra-se na situação: 5 - BLOQUEADO", ui::vbOK);
  choose_customer(*f, "124");
  EXPECT_EQ(f->perCustomer.Description(), "BLOQUEADO");
  EXPECT_TRUE(f->cmdDetalhes.Enabled());
  f->Unload();
}

TEST_F(HeaderTest, InSerialModeTheObjectIsFoundByItsNumberInTheBranchsWarehouseOnly) {
  Session().SerialNumberStockMode = true;
  conn().execute_script(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('OUTRO', 'Outro');"
      "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero) VALUES"
      " ('ALMX-OS', 'P1', 'SN-1'), ('OUTRO', 'P1', 'SN-2');"
      "INSERT INTO Distributor_Product (disp_prod_fkey, disp_refe) VALUES ('P1', ' REF-9 ');");
  auto f = new_form();
  EXPECT_FALSE(f->txtProduto_Serie.Enabled());  // the number comes from the look-up
  f->perProduto.SetCode("SN-1");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perProduto.Code(), "PECA1");
  EXPECT_EQ(f->perProduto.Key(), "P1");
  EXPECT_EQ(f->txtProduto_Serie.Text(), "SN-1");
  EXPECT_EQ(f->txtReferencia_Fornecedor.Text(), "REF-9");
  host.answer("Lote ou Número de Série não encontrado neste almoxarifado.", ui::vbOK);
  f->perProduto.SetCode("SN-2");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f->perProduto.Key().empty());
  EXPECT_EQ(f->txtProduto_Serie.Text(), "");
  f->Unload();

  // A stored order's object is read by its product code, whatever the mode.
  order("K1", "0000000005");
  conn().execute("UPDATE OS SET oser_prod_fkey = 'P1', oser_prod_seri_numb = 'SN-1'");
  auto g = new_form();
  g->VoqLoad("K1");
  EXPECT_EQ(g->perProduto.Key(), "P1");
  EXPECT_EQ(g->txtProduto_Serie.Text(), "SN-1");
  // The not-registered option frees the object field and offers the composer.
  g->optItem_Nao_Cadastrado.SetValue(true);
  g->optItem_Click();
  EXPECT_TRUE(g->perProduto.Key().empty());
  EXPECT_FALSE(g->perProduto.Enabled());
  EXPECT_TRUE(g->cmdConfigurar.Enabled());
  EXPECT_TRUE(g->txtProd_Desc.Visible());
}

TEST_F(HeaderTest, LeavingAsksBeforeTypedInputIsLost) {
  auto f = new_form();
  f->Show();
  f->cmdSair.user_click();  // untouched: no question
  EXPECT_FALSE(f->Visible());

  auto g = new_form();
  g->Show();
  g->tabOS.SetTab(1);
  ASSERT_TRUE(g->txtAssunto.user_focus());
  g->txtAssunto.user_type("TROCA DE OLEO");
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g->cmdSair.user_click();
  EXPECT_TRUE(g->Visible());
  EXPECT_EQ(g->txtAssunto.Text(), "TROCA DE OLEO");
  host.answer(core::kDiscardQuestion, ui::vbYes);
  g->cmdSair.user_click();
  EXPECT_FALSE(g->Visible());
}

TEST_F(HeaderTest, ANumericOrderNumberIsZeroFilledOnLeavingItsField) {
  auto f = new_form();
  const std::pair<const char*, const char*> cases[] = {
      {"42", "0000000042"}, {"A-15", "A-15"}, {"0000000007", "0000000007"}};
  for (const auto& [typed, shown] : cases) {
    f->txtCodigo.SetText(typed);
    f->txtCodigo_LostFocus();
    EXPECT_EQ(f->txtCodigo.Text(), shown) << typed;
  }
}

TEST_F(HeaderTest, EnterMovesOnExceptInTheLongTextsAndF6OnTheObjectCreatesADirectSaleProduct) {
  auto f = new_form();
  f->Show();
  f->tabOS.SetTab(1);
  f->txtAssunto.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_NE(f->ActiveControl(), &f->txtAssunto);
  f->txtSintoma.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->ActiveControl(), &f->txtSintoma);
  // F6 elsewhere does nothing; on the object field it offers the direct-sale product form.
  f->txtAssunto.SetFocus();
  f->user_key(ui::vbKeyF6);
  f->perProduto.SetFocus();
  host.answer(
      "Atenção! Não existe nenhum fabricante padrão configurado para os Produtos Especiais. "
      "Contacte o suporte técnico.",
      ui::vbOK);
  bool offered = false;
  host.on_modal("frm_DirectSell", [&](ui::Form& d) {
    offered = true;
    d.Hide();
  });
  f->user_key(ui::vbKeyF6);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(f->perProduto.Key().empty());
  f->Unload();
}

TEST_F(HeaderTest, MovementTypePriceListAndFiscalHistoryFillWhatTheyShould) {
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_gera_nota, moty_stat, moty_movi_esto)"
      " VALUES ('M1', 'REMESSA', 1, 0, 1), ('M2', 'SERVICO', 1, 0, 0);"
      "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc, hifs_show_os) VALUES"
      " ('01', 'Garantia', '  Serviço em garantia. ', 1);");
  auto f = new_form();
  const std::pair<std::string, const char*> types[] = {{"", "N/A"}, {"M1", "SIM"}, {"M2", "NÃO"}};
  for (const auto& [key, shown] : types) {
    f->cboMoty.SetListIndex(ui::find_key(f->cboMoty, key));
    EXPECT_EQ(f->panMoty_Mov_estoque.Caption(), shown) << key;
  }
  // No product: the list goes back to the first and the price stays.
  f->txtCusto_Unitario.SetValue(7);
  f->cboPreco.SetListIndex(f->cboPreco.ListCount() - 1);
  EXPECT_EQ(f->cboPreco.ListIndex(), 0);
  EXPECT_DOUBLE_EQ(f->txtCusto_Unitario.Value(), 7);
  // A list price is cut to cents; no contract for an empty customer gives 0.
  f->perCusto_Produto.SetCode("PECA1");
  f->perCusto_Produto.RaiseLookup(ui::kLookupCode);
  EXPECT_DOUBLE_EQ(f->txtCusto_Unitario.Value(), 12.34);
  f->cboPreco.SetListIndex(ui::find_key(f->cboPreco, "CONTRATO"));
  EXPECT_DOUBLE_EQ(f->txtCusto_Unitario.Value(), 0);

  f->txtMemo.SetText("texto digitado");
  f->cboHistorico.SetListIndex(-1);
  host.answer("Selecione um histórico primeiro.", ui::vbOK);
  f->cmdHistorico_Aplicar_Click();
  EXPECT_EQ(f->txtMemo.Text(), "texto digitado");
  f->cboHistorico.SetListIndex(0);
  f->cmdHistorico_Aplicar_Click();
  EXPECT_EQ(f->txtMemo.Text(), "Serviço em garantia.");
}

TEST_F(HeaderTest, VehicleDetailsAreKeptWhenSavedAndItsKmIsAWholeNumber) {
  auto f = new_form();
  choose_customer(*f, "123");
  host.on_modal<frmOS_Detalhe_Veiculo>([](frmOS_Detalhe_Veiculo& d) {
    d.txtMarca.SetText(" VDO ");
    d.txtKM.SetValue(12345.6);
    d.txtVivi_Adesivo_06.SetText("A6");
    d.chkRelacracao_Cambio.SetValue(ui::vbChecked);
    d.cmdSalvar_Click();
  });
  f->cmdVeiculo_Mais_Click();
  host.on_modal<frmOS_Detalhe_Veiculo>([](frmOS_Detalhe_Veiculo& d) {
    EXPECT_EQ(d.txtMarca.Text(), "VDO");
    d.txtMarca.SetText("OUTRA");
    d.cmdSair_Click();  // leaves the order's values as they were
  });
  f->cmdVeiculo_Mais_Click();
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT oser_tacografo_marca || '|' || oser_tacografo_km || '|' ||"
                   " oser_tacografo_vivi_adesivo_06 || '|' || oser_veiculo_relacracao_cambio"
                   " FROM OS"),
            "VDO|12346|A6|1");
}

TEST_F(HeaderTest, ACustomersVehicleIsRegisteredCheckedAndMovedToTheCustomerWhoSavesIt) {
  auto f = new_form();
  host.answer("Selecione o cliente primeiro.", ui::vbOK);
  f->cmdNovo_Veiculo_Click();
  choose_customer(*f, "123");
  host.on_modal<frmCustomer_Veiculo>([this](frmCustomer_Veiculo& v) {
    // Brands offered: the truck brands, the most relevant first.
    ASSERT_EQ(v.cboMarca.ListCount(), 2);
    EXPECT_EQ(ui::key_of(v.cboMarca, 0), "2");
    const std::pair<const char*, const char*> refusals[] = {
        {"", "A placa é de preenchimento obrigatório."}, {"AB12", "Placa inválida."}};
    for (const auto& [plate, message] : refusals) {
      v.txtPlaca.SetText(plate);
      host.answer(message, ui::vbOK);
      v.cmdSave_Click();
    }
    v.txtPlaca.SetText("abc1d23");
    host.answer("A marca é de preenchimento obrigatório.", ui::vbOK);
    v.cmdSave_Click();
    type_vehicle(v, "abc1d23");
    v.txtModelo.SetText(" ");
    host.answer("O modelo é de preenchimento obrigatório.", ui::vbOK);
    v.cmdSave_Click();
    type_vehicle(v, "abc1d23");
    v.cmdSave_Click();
  });
  f->cmdNovo_Veiculo_Click();
  EXPECT_EQ(scalar("SELECT veitr_placa || '|' || veitr_modelo || '|' || veitr_tacografo ||"
                   " '|' || COALESCE(veitr_ano_modelo::text, 'null') FROM Veiculos_Terceiros"),
            "ABC1D23|FH 540|T-77|null");
  ASSERT_EQ(f->cboVeiculo_Terceiro.ListCount(), 1);
  EXPECT_EQ(vb::Left(f->cboVeiculo_Terceiro.List(0), 22), "ABC1D23 - VOLVO - FH 5");
  // Choosing it on a new order takes its tachograph into the order.
  f->cboVeiculo_Terceiro.SetListIndex(0);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT oser_tacografo_numero FROM OS"), "T-77");

  // Another customer typing the plate goes on with that vehicle, which moves to them.
  auto g = new_form();
  choose_customer(*g, "125");
  host.on_modal<frmCustomer_Veiculo>([](frmCustomer_Veiculo& v) {
    v.txtPlaca.SetText("ABC1D23");
    v.txtPlaca_LostFocus();
    EXPECT_EQ(v.txtModelo.Text(), "FH 540");
    EXPECT_FALSE(v.txtPlaca.Enabled());
    v.cmdSave_Click();
  });
  g->cmdNovo_Veiculo_Click();
  EXPECT_EQ(count("Veiculos_Terceiros"), 1);
  EXPECT_EQ(scalar("SELECT string_agg(clivc_cust_fkey, ',') FROM Cliente_Veiculos"), "01000125");
  // New vehicles without plate may be many.
  for (int i = 0; i < 2; ++i) {
    host.on_modal<frmCustomer_Veiculo>([](frmCustomer_Veiculo& v) {
      v.chkZero_KM.SetValue(ui::vbChecked);
      v.chkZero_KM_Click();
      type_vehicle(v, v.txtPlaca.Text());
      v.cmdSave_Click();
    });
    g->cmdNovo_Veiculo_Click();
  }
  EXPECT_EQ(count("Veiculos_Terceiros WHERE veitr_placa = '0KM'"), 2);
}

TEST_F(HeaderTest, AnExtinguisherGradeBecomesPlannedLinesMergedWithTheProductsTheOrderHolds) {
  setting("EXTIN_N1", "N1");
  product("EXT", false, "", "EX10", 70);
  product("SRV", true, "", "MANUT", 0);
  conn().execute_script(
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_servico_prod_fkey,"
      " oper_os_extin_gera_produto, oper_classification) VALUES"
      " ('N1', 'MANUTENÇÃO NÍVEL 1', 'SRV', 1, '1'), ('PT', 'PINTURA', 'SRV', 0, '2');"
      "INSERT INTO Extin_Tipo_Agente_Extintor VALUES ('PQS', 'PÓ QUÍMICO');"
      "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey,"
      " pgsv_preco_venda) VALUES ('EXT', 'SRV', 35)");
  conn().execute("UPDATE Product SET prod_tage_fkey = 'PQS' WHERE prod_pkey = 'EXT'");
  auto f = new_form();
  choose_customer(*f, "123");
  // The dialog: products but the grade's own, one tick a grid, the pair's lines at the
  // customer's prices, the quantity typed on each line.
  const auto choose = [this, &f](const char* activity_key, bool take, const char* quantity) {
    host.on_modal<frmExtin_Produto_Grade>([=, this](frmExtin_Produto_Grade& d) {
      d.cmdAtualizar_Click();
      ASSERT_EQ(d.rptProduto.Records().Count(), 3);  // EX10, MANUT and PECA1
      for (int r = 0; r < d.rptProduto.Rows().Count(); ++r)
        if (d.rptProduto.Rows().Row(r).Record()->Item(1).Value().text_or_empty() == "EX10")
          d.rptProduto.user_check(d.rptProduto.Rows().Row(r), *d.rptProduto.Columns().Find(0),
                                  true);
      host.answer("Selecione corretamente um produto e uma atividade para formação da grade.",
                  ui::vbOK);
      d.cmdAdicionar_Click();
      for (int r = 0; r < d.rptAtividade.Rows().Count(); ++r)
        if (d.rptAtividade.Rows().Row(r).Record()->Item(2).Value().text_or_empty() == activity_key)
          d.rptAtividade.user_check(d.rptAtividade.Rows().Row(r), *d.rptAtividade.Columns().Find(0),
                                    true);
      if (std::string(activity_key) == "PT") {
        host.answer("Não foi encontrada combinação compatível na grade.", ui::vbOK);
        d.cmdAdicionar_Click();
        return d.cmdFechar_Click();
      }
      d.cmdAdicionar_Click();
      ASSERT_EQ(d.rptResultado.Records().Count(), 2);
      for (int r = 0; r < 2; ++r)
        d.rptResultado.user_edit(d.rptResultado.Rows().Row(r), *d.rptResultado.Columns().Find(2),
                                 vb::Variant(std::string(quantity)));
      if (take)
        d.cmdSelecionar_Click();
      else
        d.cmdFechar_Click();
    });
    f->cmdGrade_Extin_Click();
  };
  choose("N1", true, "2,999");
  ASSERT_EQ(f->rptProdutos.Records().Count(), 2);
  const auto line = [&](const std::string& code) {
    for (int r = 0; r < f->rptProdutos.Records().Count(); ++r) {
      const ui::ReportRecord& rec = f->rptProdutos.Records().Record(r);
      if (rec.Item(kcCodigo).Value().text_or_empty() == code)
        return rec.Item(kcQtdeReal).Value().text_or_empty() + "|" +
               rec.Item(kcQtdePrev).Value().text_or_empty() + "x" +
               rec.Item(kcUnitPrev).Value().text_or_empty() + "=" +
               rec.Item(kcSubPrev).Value().text_or_empty() + "|" +
               rec.Item(kcORC).Value().text_or_empty();
    }
    return std::string("<none>");
  };
  EXPECT_EQ(line("EX10-CARGA"), "0|2.99x70=209.3|S");
  EXPECT_EQ(line("EX10-SRV-N1"), "0|2.99x35=104.65|S");
  // Under the contract type the grade's services cost nothing, the customer's contract price
  // holds, and the lines the order holds take the grade's quantity on their planned one.
  conn().execute(
      "INSERT INTO customer_price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) SELECT "
      "'CP1',"
      " '01000123',"
      " prod_pkey, 12.5 FROM Product WHERE prod_bar__code = 'EX10-CARGA'");
  f->cboOS_Tipo.SetListIndex(ui::find_key(f->cboOS_Tipo, "003"));
  choose("N1", true, "1");
  EXPECT_EQ(f->rptProdutos.Records().Count(), 2);
  EXPECT_EQ(line("EX10-SRV-N1"), "0|3.99x0=0|S");
  EXPECT_EQ(line("EX10-CARGA"), "0|3.99x12.5=49.87|S");
  // Closed without choosing, or a pair that makes no grade: nothing changes.
  choose("N1", false, "5");
  choose("PT", false, "5");
  EXPECT_EQ(line("EX10-CARGA"), "0|3.99x12.5=49.87|S");
}

TEST_F(HeaderTest, TwoWorkstationsFormingOneGradeAtOnceMakeItsProductsOnce) {
  setting("EXTIN_N1", "N1");
  product("EXT", false, "", "EX10", 70);
  product("SRV", true, "", "MANUT", 0);
  conn().execute(
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_servico_prod_fkey,"
      " oper_os_extin_gera_produto) VALUES ('N1', 'MANUTENÇÃO NÍVEL 1', 'SRV', 1)");
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    std::string operation = "N1", recharge, service;
    together();
    return products::Cls_Product().Extin_Create_Or_Get_Grade("EXT", operation, "", recharge,
                                                             service)
               ? 0
               : 1;
  });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(count("Product WHERE prod_bar__code = 'EX10-SRV-N1'"), 1);
  EXPECT_EQ(count("Product WHERE prod_bar__code = 'EX10-CARGA'"), 1);
}

TEST_F(HeaderTest, TwoWorkstationsRegisteringOnePlateAtOnceMakeOneVehicle) {
  std::mutex m;
  std::vector<setup::SaveOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int station, db::Connection& c) {
    setup::Vehicle v;
    v.placa = "XYZ9A88";
    v.brand = 1;
    v.modelo = "Estação " + std::to_string(station);
    const setup::SaveOutcome out =
        setup::save_vehicle(c, v, station == 0 ? "01000123" : "01000125");
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  const setup::SaveOutcome& lost = outcomes[0].saved ? outcomes[1] : outcomes[0];
  EXPECT_EQ(lost.message, "Essa placa já foi utilizada em outro veículo.");
  EXPECT_EQ(count("Veiculos_Terceiros"), 1);
  EXPECT_EQ(count("Cliente_Veiculos"), 1);
}

}  // namespace
}  // namespace services::test
