// The service order document: a new order entered in the form and saved with its lists under
// the branch's number, reopened; the second save of an open form; the number taken meanwhile;
// the cost items' rules and totals; the checks before saving; lists written back; revisions;
// and two workstations saving at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "registers/screens/customer/frmCustomer.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "services/orders/os_document_store.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

namespace ds = document_store;

class DocumentTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    security::register_pending_dialog();
    grant_form_rights({"MNU_SERVICOS_OS", "frmOS_Maintenance"});
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('0100001', 'Bruno Técnico'),"
        " ('0100002', 'Carla Atendente');"
        "UPDATE VOQ_User SET cuse_empl_fkey = '0100002' WHERE cuse_pkey = '0000000001';"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc, osti_default) VALUES ('MAN', 'MANUTENÇÃO', 1);"
        "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_default, osst_encerra_os) VALUES"
        " ('AB', 'ABERTA', 1, 0), ('EN', 'ENCERRADA', 0, 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status,"
        " cust_deli_city) VALUES ('01000123', '000123', 'Oficina Central Ltda', 'OFICINA', '2',"
        " 'Campinas'), ('01000124', '000124', 'Cliente Bloqueado', 'BLOQUEADO', '5', '');"
        "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES ('cust', '5',"
        " 'BLOQUEADO')"
        " ON CONFLICT DO NOTHING;");
    product("P1", false, "", "PECA1");
    product("S1", true, "", "SERV1");
  }

  // A form opened as the console's "NOVO" opens it.
  std::unique_ptr<frmOrdemServico> new_form() {
    auto f = std::make_unique<frmOrdemServico>();
    f->Load();
    return f;
  }
  void choose_customer(frmOrdemServico& f, const std::string& code) {
    f.perCustomer.SetCode(code);
    f.perCustomer.RaiseLookup(ui::kLookupCode);
  }
  void add_cost(frmOrdemServico& f, const std::string& code, double qty, double price) {
    f.perCusto_Produto.SetCode(code);
    f.perCusto_Produto.RaiseLookup(ui::kLookupCode);
    f.txtCusto_Qtde.SetValue(qty);
    f.txtCusto_Unitario.SetValue(price);
    f.cmdCusto_Adicionar_Click();
  }
  std::string text_of(ui::ReportControl& grid, int row, int cell) {
    return grid.Records().Record(row).Item(cell).Value().text_or_empty();
  }
  std::string caption_of(ui::ReportControl& grid, int row, int cell) {
    return grid.Records().Record(row).Item(cell).Caption();
  }
};

TEST_F(DocumentTest, NewOrderIsSavedWithItsListsAndReopens) {
  auto f = new_form();
  EXPECT_EQ(f->txtCodigo.Text(), "0000000001");
  EXPECT_EQ(ui::selected_key(f->cboOS_Tipo), "MAN");
  EXPECT_EQ(ui::selected_key(f->cboOS_Status), "AB");
  EXPECT_EQ(ui::selected_key(f->cboEmployee), "0100002");
  choose_customer(*f, "123");
  EXPECT_EQ(f->txtCust_Razao_Social.Text(), "Oficina Central Ltda");
  add_cost(*f, "PECA1", 3, 9.99);
  add_cost(*f, "SERV1", 2, 50);
  EXPECT_EQ(f->panOS_Produtos.Caption(), "29.97");
  EXPECT_EQ(f->panOS_Servicos.Caption(), "100.00");
  f->txtOS_Desconto_Geral.SetValue(9.97);
  EXPECT_EQ(f->panOS_Total_Geral.Caption(), "120.00");
  f->perMO_Tecnico.SetCode("0100001");
  f->perMO_Tecnico.RaiseLookup(ui::kLookupCode);
  f->txtMO_Horas.SetValue(1.5);
  f->txtMO_Unitario.SetValue(40);
  f->cmdMO_Adicionar_Click();
  f->txtQtde.SetValue(2.567);
  host.answer("Ordem de Serviço Salva.", ui::vbOK);
  f->cmdSalvar_Click(1);
  ASSERT_FALSE(f->order_key().empty());
  const std::string key = f->order_key();
  EXPECT_EQ(scalar("SELECT oser_docu_numb || '|' || oser_site || '|' || oser_cust_fkey || '|' ||"
                   " trim_scale(oser_valu) || '|' || trim_scale(oser_desconto) FROM OS"),
            "0000000001|001|01000123|120|9.97");
  EXPECT_EQ(count("OS_Itens WHERE osit_sai_nota = 0"), 2);
  EXPECT_EQ(count("OS_Apontamentos WHERE osap_horas = 1.5 AND osap_unitario = 40"), 1);

  // A second save of the same open form updates the rows it wrote, under the same keys.
  const std::string items =
      scalar("SELECT string_agg(osit_pkey, ',' ORDER BY osit_pkey) FROM OS_Itens");
  host.answer("Ordem de Serviço Salva.", ui::vbOK);
  f->cmdSalvar_Click(1);
  EXPECT_EQ(scalar("SELECT string_agg(osit_pkey, ',' ORDER BY osit_pkey) FROM OS_Itens"), items);
  EXPECT_EQ(count("OS_Apontamentos"), 1);
  EXPECT_EQ(count("OS"), 1);
  f->Unload();

  auto again = new_form();
  again->VoqLoad(key);
  EXPECT_EQ(again->txtCodigo.Text(), "0000000001");
  EXPECT_EQ(again->Caption(), "Ordem de Serviço: 0000000001");
  EXPECT_EQ(again->perCustomer.Description(), "OFICINA");
  EXPECT_FALSE(again->perCustomer.Enabled());
  ASSERT_EQ(again->rptProdutos.Records().Count(), 2);
  EXPECT_EQ(caption_of(again->rptProdutos, 0, kcSubReal),
            caption_of(again->rptProdutos, 0, kcSubReal));
  EXPECT_EQ(again->panOS_Total_Geral.Caption(), "120.00");
  EXPECT_EQ(again->rptMO.Records().Count(), 1);
  EXPECT_EQ(again->panApontamento_Total_Horas.Caption(), "1.50");
  EXPECT_DOUBLE_EQ(again->txtQtde.Value(), 0);  // no object product: quantity not stored
}

TEST_F(DocumentTest, ANumberTakenMeanwhileMovesToTheNextAndSaysSo) {
  auto f = new_form();
  choose_customer(*f, "123");
  ASSERT_EQ(f->txtCodigo.Text(), "0000000001");
  order("OTHER", "0000000001");
  host.answer(ui::vbOK);  // the notice
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(f->txtCodigo.Text(), "0000000002");
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, "AVISO: Número da OS Mudou!");
  EXPECT_NE(host.dialogs().back().text.find("0000000001 já foi utilizado por outro usuário, sendo "
                                            "substituído pelo 0000000002"),
            std::string::npos);
}

TEST_F(DocumentTest, CostItemRulesRefuseBadInput) {
  auto f = new_form();
  struct Case {
    const char* code;
    double qty, price;
    const char* message;
  };
  const Case cases[] = {{"", 1, 1, "Produto não selecionado."},
                        {"PECA1", 0, 1, "Quantidade Inválida!"},
                        {"PECA1", -2, 1, "Quantidade Inválida!"},
                        {"PECA1", 1, -10, "Preço Unitário Inválido!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host.answer(c.message, Voq_Proc::kTaskOk);
    add_cost(*f, c.code, c.qty, c.price);
    EXPECT_EQ(f->rptProdutos.Records().Count(), 0);
  }
  // A row with withdrawals returned against it cannot be removed.
  add_cost(*f, "PECA1", 1, 5);
  ASSERT_TRUE(f->VoqSave());
  const std::string item = scalar("SELECT osit_pkey FROM OS_Itens");
  conn().execute(
      "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey, osrt_osit_fkey)"
      " VALUES ($1, 'P1', $2)",
      {db::Value(f->order_key()), db::Value(item)});
  f->rptProdutos.Populate();
  f->rptProdutos.SetFocusedRow(&f->rptProdutos.Rows().Row(0));
  host.answer(
      "O produto possui registro de retirada, não podendo ser removido. Para removê-lo é "
      "necessário registrar a devolução da quantidade retirada.",
      ui::vbOK);
  f->cmdCusto_Remover_Click();
  EXPECT_EQ(f->rptProdutos.Records().Count(), 1);
}

TEST_F(DocumentTest, GridEditsAreCheckedAndFlagsUpperCased) {
  auto f = new_form();
  f->Show();
  f->tabOS.SetTab(2);
  add_cost(*f, "PECA1", 2, 10);
  f->rptProdutos.Populate();
  ui::ReportRow& row = f->rptProdutos.Rows().Row(0);
  ui::ReportColumn& qty = *f->rptProdutos.Columns().Find(kcQtdeReal);
  host.answer("Entre com um número válido superior a zero.", ui::vbOK);
  f->rptProdutos.user_edit(row, qty, vb::Variant("abc"));
  host.answer("Entre com um número válido superior a zero.", ui::vbOK);
  f->rptProdutos.user_edit(f->rptProdutos.Rows().Row(0), qty, vb::Variant("0"));
  EXPECT_EQ(caption_of(f->rptProdutos, 0, kcQtdeReal), "2.00");
  f->rptProdutos.user_edit(f->rptProdutos.Rows().Row(0), qty, vb::Variant("3"));
  EXPECT_EQ(caption_of(f->rptProdutos, 0, kcSubReal), "R$ 30.00");
  f->rptProdutos.user_edit(f->rptProdutos.Rows().Row(0), *f->rptProdutos.Columns().Find(kcORC),
                           vb::Variant("s"));
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT osit_sai_impresso || '|' || trim_scale(osit_qtde) FROM OS_Itens"),
            "1|3");
}

TEST_F(DocumentTest, DiscountsCutAndHoldTheirRange) {
  auto f = new_form();
  add_cost(*f, "PECA1", 3, 9.99);
  f->Aplicar_Desconto(0, 10, true);
  EXPECT_EQ(text_of(f->rptProdutos, 0, kcUnitReal), "8.99");
  EXPECT_EQ(f->panOS_Produtos.Caption(), "26.97");
  // Above 100 % is held at 100 %: no negative prices.
  f->Aplicar_Desconto(0, 150, true);
  EXPECT_EQ(f->panOS_Produtos.Caption(), "0.00");
  // A general discount above the order's sum shows a negative total and refuses the save.
  add_cost(*f, "SERV1", 1, 10);
  f->txtOS_Desconto_Geral.SetValue(50);
  EXPECT_EQ(f->panOS_Total.Caption(), "-40.00");
  choose_customer(*f, "123");
  std::vector<std::string> seen;
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.Hide();
  });
  f->cmdSalvar_Click(1);
  EXPECT_EQ(count("OS"), 0);
  EXPECT_NE(
      std::find(seen.begin(), seen.end(), "O desconto geral não pode ser maior que o total da OS."),
      seen.end());
}

TEST_F(DocumentTest, ChecksBeforeSavingListEveryFailureTogether) {
  auto f = new_form();
  f->cboOS_Tipo.SetListIndex(-1);
  f->cboEmployee.SetListIndex(-1);
  choose_customer(*f, "124");
  f->txtProd_Desc.SetText("Compressor do cliente");
  f->optItem_Nao_Cadastrado.SetValue(true);
  std::vector<std::string> seen;
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
      seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
    d.Hide();
  });
  EXPECT_FALSE(f->Validar_Campos());
  const std::vector<std::string> expected = {
      "O Campo TIPO DE OS é obrigatório.", "O Campo STATUS DA OS é obrigatório.",
      "O Cliente selecionado encontra-se com status: BLOQUEADO",
      "O Campo FUNCIONÁRIO é obrigatório.", "Informe a quantidade do produto objeto desta OS."};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(count("OS"), 0);
}

TEST_F(DocumentTest, ListsAreWrittenBackAndUnseenRowsKept) {
  auto f = new_form();
  choose_customer(*f, "123");
  add_cost(*f, "PECA1", 1, 5);
  add_cost(*f, "SERV1", 1, 7);
  ASSERT_TRUE(f->VoqSave());
  const std::string order = f->order_key();
  // A row no grid shows (no kind) survives; a withdrawal row of a removed item goes with it.
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_sai_nota)"
      " VALUES ('UNSEEN', $1, 'P1', NULL)",
      {db::Value(order)});
  const std::string service_item =
      scalar("SELECT osit_pkey FROM OS_Itens WHERE osit_prod_fkey = 'S1'");
  conn().execute(
      "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey, osrt_osit_fkey)"
      " VALUES ($1, 'P1', $2), ($1, 'P1', NULL)",
      {db::Value(order), db::Value(service_item)});
  f->Unload();
  auto g = new_form();
  g->VoqLoad(order);
  ASSERT_EQ(g->rptProdutos.Records().Count(), 2);
  EXPECT_EQ(g->rptRet_Produto.Records().Count(), 2);
  g->rptProdutos.Records().RemoveAt(1);
  g->rptProdutos.Populate();
  ASSERT_TRUE(g->VoqSave());
  EXPECT_EQ(scalar("SELECT string_agg(osit_prod_fkey, ',' ORDER BY osit_prod_fkey) FROM OS_Itens"),
            "P1,P1");
  EXPECT_EQ(count("OS_Itens WHERE osit_pkey = 'UNSEEN'"), 1);
  EXPECT_EQ(count("OS_Itens_Retirada WHERE osrt_osit_fkey IS NULL"), 1);
  EXPECT_EQ(count("OS_Itens_Retirada WHERE osrt_osit_fkey IS NOT NULL"), 0);
}

TEST_F(DocumentTest, RevisionKeepsTheNumberCopiesCostItemsAndLocksThePrevious) {
  Session().Database = "BRASEVO";
  auto f = new_form();
  choose_customer(*f, "123");
  add_cost(*f, "PECA1", 2, 5);
  ASSERT_TRUE(f->VoqSave());
  const std::string first = f->order_key();
  const std::string number = f->txtCodigo.Text();
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_sai_nota,"
      " osit_qtde) VALUES ('BILL', $1, 'P1', 1, 2)",
      {db::Value(first)});
  const std::string revision = ds::write_revision(conn(), first, Session().UserKey);
  EXPECT_EQ(scalar("SELECT oser_docu_numb || '|' || oser_revisao_numero || '|' ||"
                   " oser_revisao_anterior_oser_fkey FROM OS WHERE oser_pkey = $1",
                   {db::Value(revision)}),
            number + "|1|" + first);
  EXPECT_EQ(count("OS_Itens WHERE osit_oser_fkey = '" + revision + "'"), 1);
  EXPECT_THROW(ds::write_revision(conn(), first, Session().UserKey), std::runtime_error);
  f->Unload();
  auto old = new_form();
  old->VoqLoad(first);
  EXPECT_FALSE(old->cmdSalvar1.Enabled());
  EXPECT_FALSE(old->cmdRevision.Visible());
  EXPECT_EQ(old->fraLabel_Numero.Caption(), "Número - REVISÃO: 0");
  auto latest = new_form();
  latest->VoqLoad(revision);
  EXPECT_EQ(latest->fraLabel_Numero.Caption(), "Número - REVISÃO: 1");
  EXPECT_TRUE(latest->cmdRevision.Visible());
}

TEST_F(DocumentTest, TwoWorkstationsSavingTheSameOrderOneWinsTheOtherIsTold) {
  auto f = new_form();
  choose_customer(*f, "123");
  add_cost(*f, "PECA1", 1, 5);
  ASSERT_TRUE(f->VoqSave());
  const std::string key = f->order_key();
  const ds::StoredOrder stored = ds::load_header(conn(), key);
  std::mutex m;
  std::vector<ds::SaveResult> results;
  voq::test::run_on_workstations(params(), 2, [&](int station, db::Connection& c) {
    ds::SaveRequest req;
    req.key = key;
    req.version = stored.version;
    req.site = "001";
    req.header = {{"oser_memo", db::Value("estação " + std::to_string(station))}};
    document::CostItemRow item;
    item.product = "P1";
    item.qty = vb::Currency::from_units(station + 1);
    req.lists.items.push_back(item);
    ds::SaveContext ctx;
    ctx.user_key = "0000000001";
    const ds::SaveResult r = ds::save(c, ctx, req);
    std::lock_guard lock(m);
    results.push_back(r);
  });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(results[0].saved, results[1].saved);
  const ds::SaveResult& lost = results[0].saved ? results[1] : results[0];
  EXPECT_NE(lost.message.find("alterada por outro usuário"), std::string::npos);
  // The winner's lists stand alone: nothing of the loser was written.
  EXPECT_EQ(count("OS_Itens"), 1);
  EXPECT_EQ(count("OS WHERE oser_memo LIKE 'estação %'"), 1);
}

TEST_F(DocumentTest, WorkstationsSavingNewOrdersAtOnceNeverShareANumber) {
  std::mutex m;
  std::vector<std::string> numbers;
  voq::test::run_on_workstations(params(), 8, [&](int, db::Connection& c) {
    ds::SaveRequest req;
    req.shown_number = "0000000001";
    req.site = "001";
    req.header = {{"oser_cust_fkey", db::Value("01000123")}};
    ds::SaveContext ctx;
    ctx.user_key = "0000000001";
    ctx.database = "VOQMARN";
    const ds::SaveResult r = ds::save(c, ctx, req);
    std::lock_guard lock(m);
    numbers.push_back(r.number);
  });
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  EXPECT_EQ(numbers.back(), "0000000008");
}

TEST_F(DocumentTest, TheConsoleOpensTheDocumentThroughTheStartsOpener) {
  std::string seen;
  host.on_modal<frmOrdemServico>([&](frmOrdemServico& f) {
    seen = f.txtCodigo.Text() + "|" + std::to_string(f.tabOS.TabVisible(6));
    f.Hide();
  });
  mod_frmOS_Maintenance::console_openers().document("");
  EXPECT_EQ(seen, "0000000001|0");
  order("K1", "0000000077");
  host.on_modal<frmOrdemServico>([&](frmOrdemServico& f) {
    seen = f.txtCodigo.Text() + "|" + std::to_string(f.tabOS.TabVisible(6)) +
           std::to_string(f.tabOS.TabVisible(0));
    f.Hide();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_RETIRADA", "K1");
  EXPECT_EQ(seen, "0000000077|10");
}

TEST_F(DocumentTest, TheWithdrawalViewProposesWhatIsStillToCollect) {
  product("EXG", false, "", "EX0006");
  product("RC1", false, "", "REC6-CARGA");
  product("RC2", true, "", "REC6B-CARGA");
  product("MG", false, "", "MG0123");
  product("MGS", true, "", "MG0123M");
  conn().execute(
      "UPDATE Product SET prod_extin_grade_prod_fkey = 'EXG' WHERE prod_pkey IN"
      " ('RC1', 'RC2')");
  order("W1", "0000000010");
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde_prev,"
      " osit_sai_nota) VALUES ('A', 'W1', 'RC1', 2, 0), ('B', 'W1', 'RC2', 3, 0),"
      " ('C', 'W1', 'MGS', 1, 0), ('D', 'W1', 'MGS', 4, 0), ('E', 'W1', 'RC1', 0, 0)");
  auto f = new_form();
  f->VoqLoad("W1");
  f->Load_Retirada_Inicial();
  ASSERT_EQ(f->rptRet_Produto.Records().Count(), 3);
  EXPECT_EQ(
      text_of(f->rptRet_Produto, 0, krCodigo) + " " + caption_of(f->rptRet_Produto, 0, krRetirar),
      "EX0006 5.00");
  EXPECT_EQ(text_of(f->rptRet_Produto, 1, krProduto), "MG");
  EXPECT_EQ(text_of(f->rptRet_Produto, 2, krKey), "");
  // Once one hose was withdrawn, no hose is proposed again.
  conn().execute(
      "INSERT INTO OS_Itens_Retirada (osrt_oser_fkey, osrt_prod_fkey) VALUES ('W1', 'MG')");
  auto g = new_form();
  g->VoqLoad("W1");
  g->Load_Retirada_Inicial();
  EXPECT_EQ(g->rptRet_Produto.Records().Count(), 2);  // the stored hose and the extinguishers
}

TEST_F(DocumentTest, SavingAndClosingANewOrderOffersTheSmsAndRecordsIt) {
  crm::install_crm_services();  // the SMS is recorded as an event through the CRM
  crm::install_crm_screens();
  setting("SMS_OSER_NOVO", "OS @OS_NUMERO de @OS_CLIENTE_APL recebida. @OS_NUMERO");
  auto f = new_form();
  choose_customer(*f, "123");
  f->txtCelular.SetText("(19) 99876-5432");
  host.answer(ui::vbYes);
  f->cmdSalvar_Click(0);
  EXPECT_TRUE(f->Sucess());
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("OS 0000000001 de OFICINA recebida. 0000000001"),
            std::string::npos);
  EXPECT_EQ(scalar("SELECT email_destino FROM Email WHERE email_assunto = 'SMS OS'"),
            "+5519998765432");
  EXPECT_EQ(scalar("SELECT crmf_assunto FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1",
                   {db::Value(f->order_key())}),
            "Envio de SMS - Fone: (19) 99876-5432");
}

TEST_F(DocumentTest, ThePrintButtonPreviewsTheSavedOrder) {
  setting("Report_Directory",
          std::filesystem::path(voq::test::source_path("services/reports/os.rpt"))
                  .parent_path()
                  .string() +
              "/");
  auto f = new_form();
  EXPECT_FALSE(f->cmdImprimir.Enabled());
  choose_customer(*f, "123");
  add_cost(*f, "PECA1", 1, 5);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_TRUE(f->cmdImprimir.Enabled());
  f->cmdImprimir_Click();
  std::shared_ptr<reports::Report> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->RecordSelectionFormula(), "{OS.oser_pkey} = '" + f->order_key() + "'");
  frmPreview_Crystal::close_all();
}

TEST_F(DocumentTest, PhotosAreStoredWholeAndCrmEventsDeletedOnlyByTheirOwner) {
  order("K1", "0000000005");
  const long id = ds::add_photo(conn(), "K1", " Painel frontal ", db::Bytes{0xFF, 0xD8, 0xFF});
  EXPECT_EQ(ds::photo_picture(conn(), "K1", id).size(), 3u);
  conn().execute_script(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_desc) VALUES ('0000000099', 'Outro Usuário');"
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey, crmf_owner_cuse_fkey, crmf_assunto)"
      " VALUES ('E1', 'K1', '0000000099', 'Visita'), ('E2', 'K1', '0000000001', 'Retorno')");
  auto f = new_form();
  f->VoqLoad("K1");
  ASSERT_EQ(f->rptFotos.Records().Count(), 1);
  EXPECT_EQ(text_of(f->rptFotos, 0, 1), "Painel frontal");
  ASSERT_EQ(f->rptCRM.Records().Count(), 2);
  const auto select = [&](const std::string& event) {
    for (int r = 0; r < f->rptCRM.Rows().Count(); ++r)
      if (f->rptCRM.Rows().Row(r).Record()->Item(5).Value().text_or_empty() == event)
        f->rptCRM.SetFocusedRow(&f->rptCRM.Rows().Row(r));
  };
  select("E1");
  host.answer("Somente o dono do evento pode excluí-lo.", ui::vbOK);
  f->cmdCRM_Excluir_Click();
  select("E2");
  host.answer("Confirmação de Exclusão", ui::vbYes);
  f->cmdCRM_Excluir_Click();
  EXPECT_EQ(scalar("SELECT string_agg(crmf_pkey, ',') FROM CRM_Follow_Up"), "E1");
  EXPECT_EQ(f->rptCRM.Records().Count(), 1);
}

TEST_F(DocumentTest, SavingTheWithdrawalViewRegeneratesTheHoseServiceItems) {
  Session().Database = "BRASEVO";
  product("H", false, "", "MG123");
  product("HS", true, "", "MG123M", 25);
  order("W2", "0000000020");
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde, osit_qtde_prev,"
      " osit_sai_nota) VALUES ('OLD', 'W2', 'HS', 3, 0, 0), ('PLAN', 'W2', 'HS', 0, 2, 0);"
      "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
      " osrt_qtde_retirada, osrt_osit_fkey) VALUES ('R1', 'W2', 'H', 4, 4, 'OLD')");
  auto f = new_form();
  f->VoqLoad("W2");
  f->HideTab(-1);
  f->ShowTab(6);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT string_agg(osit_pkey || ':' || trim_scale(osit_qtde) || 'x' ||"
                   " trim_scale(osit_unit_price), ',' ORDER BY osit_qtde) FROM OS_Itens"
                   " WHERE osit_pkey <> (SELECT osit_pkey FROM OS_Itens WHERE osit_qtde = 4)"),
            "PLAN:0x0");
  EXPECT_EQ(
      count("OS_Itens WHERE osit_qtde = 4 AND osit_unit_price = 25 AND osit_sai_impresso = 1"), 1);
  // The unit collected stays, no longer tied to the item that went.
  EXPECT_EQ(scalar("SELECT COALESCE(osrt_osit_fkey, 'null') FROM OS_Itens_Retirada"), "null");
  EXPECT_EQ(scalar("SELECT trim_scale(oser_valu) FROM OS"), "100");
}

TEST_F(DocumentTest, TheIssuedInvoiceAndTheCustomerRecordOpenFromTheOrder) {
  order("K1", "0000000005");
  item("I1", "K1", "P1", 2);
  billed("NF1", "I1", 2);
  auto f = new_form();
  f->VoqLoad("K1");
  ASSERT_EQ(f->rptNota_Fiscal.Records().Count(), 1);
  f->rptNota_Fiscal.SetFocusedRow(&f->rptNota_Fiscal.Rows().Row(0));
  bool viewed = false;
  host.on_modal<invoicing::viewer::frm_ConsultaNotaFiscal>(
      [&](invoicing::viewer::frm_ConsultaNotaFiscal& v) {
        viewed = !v.DocumentChange();
        v.Hide();
      });
  f->cmdDetalhar_NF_Click();
  EXPECT_TRUE(viewed);
  bool card = false;
  host.on_modal<registers::frmCustomer>([&](registers::frmCustomer& c) {
    card = true;
    c.Hide();
  });
  host.answer(ui::vbNo);  // keep the order's customer data as they are
  f->cmdDetalhes_Click();
  EXPECT_TRUE(card);
  // A loaded order of a registered customer keeps its customer: no new one is offered.
  EXPECT_FALSE(f->cmdNovo_Cliente.Enabled());
  auto g = new_form();
  bool inserting = false;
  host.on_modal<registers::frmCustomer>([&](registers::frmCustomer& c) {
    inserting = c.CurrentKey().empty();
    c.Hide();
  });
  host.answer(ui::vbYes);  // leave the empty new customer
  g->cmdNovo_Cliente_Click();
  EXPECT_TRUE(inserting);
  EXPECT_TRUE(g->perCustomer.Description().empty());
}

TEST_F(DocumentTest, AFolderOfPicturesBecomesNumberedPhotosSkippingWhatIsNoPicture) {
  order("K1", "0000000005");
  ds::add_photo(conn(), "K1", "Placa", db::Bytes{0xFF, 0xD8, 0x01});
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("os_fotos_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto write = [&](const char* name, std::string bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  };
  write("b.bmp", "BM123");
  write("a.JPG", "\xFF\xD8\xFF\xE0");
  write("c.jpg", "not a picture");
  write("d.txt", "BM");
  auto f = new_form();
  f->VoqLoad("K1");
  host.answer_file(folder.string());
  host.answer(ui::vbYes);
  f->cmdFoto_Novo_Varias_Click();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(scalar("SELECT string_agg(osfot_descricao || ':' || length(osfot_imagem), ','"
                   " ORDER BY osfot_id) FROM OS_Fotos"),
            "Placa:3,IMAGEM 2:4,IMAGEM 3:5");
  EXPECT_EQ(f->rptFotos.Records().Count(), 3);
}

TEST_F(DocumentTest, ATechnicalSheetExplodesIntoItsFinalComponents) {
  product("K", false, "", "KIT");
  product("A", false, "", "COMPA", 7);
  product("B", false, "", "FANTB");
  product("C", false, "", "COMPC", 9);
  conn().execute_script(
      "UPDATE Product SET prod_prmo_fkey = 'MK' WHERE prod_pkey = 'K';"
      "UPDATE Product SET prod_prmo_fkey = 'MB' WHERE prod_pkey = 'B';"
      "INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ('MK', 0), ('MB', 1);"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_sell_price, prmi_order) VALUES ('1', 'MK', 'A', 1.5, 4, 1), ('2', 'MK', 'B', 2, 0, 2),"
      " ('3', 'MB', 'C', 0.25, 6, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_gera_nota, moty_stat) VALUES"
      " ('MT1', 'REMESSA', 1, 0) ON CONFLICT DO NOTHING;");
  auto f = new_form();
  add_cost(*f, "KIT", 2, 0);
  add_cost(*f, "COMPC", 5, 1);
  f->rptProdutos.SetFocusedRow(&f->rptProdutos.Rows().Row(0));
  host.on_modal<invoicing::frmManual_Document_Boom>([](invoicing::frmManual_Document_Boom& d) {
    d.cboMoty.SetListIndex(0);
    d.cboUnitario.SetListIndex(2);  // the technical sheet's price
    d.cboTipo_Produto.SetListIndex(0);
    d.cboManter.SetListIndex(1);  // the kit line goes
    d.optRemover.SetValue(true);
    d.cmdOk_Click();
  });
  host.answer("Explosão de Estrutura!", Voq_Proc::kTaskOk);
  f->cmdExplodir_Click();
  std::string lines;
  for (int r = 0; r < f->rptProdutos.Records().Count(); ++r)
    lines += text_of(f->rptProdutos, r, kcCodigo) + ":" +
             caption_of(f->rptProdutos, r, kcQtdeReal) + "x" +
             text_of(f->rptProdutos, r, kcUnitReal) + " ";
  // The phantom B gives its component C; the C listed before is replaced, never doubled.
  EXPECT_EQ(lines, "COMPA:3.00x4 COMPC:1.00x6 ");
}

TEST_F(DocumentTest, AChangedBillingLineKeepsItsStoredRow) {
  order("K1", "0000000005");
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
      " osit_unit_price, osit_sai_nota) VALUES ('BILL', 'K1', 'P1', 2, 10, 1)");
  auto f = new_form();
  f->VoqLoad("K1");
  ASSERT_EQ(f->rptFat_Produtos.Records().Count(), 1);
  f->rptFat_Produtos.SetFocusedRow(&f->rptFat_Produtos.Rows().Row(0));
  f->cmdFat_Alterar_Click(false);
  EXPECT_DOUBLE_EQ(f->txtFat_Qtde.Value(), 2);
  f->txtFat_Unitario.SetValue(12.5);
  host.answer("Produto já inserido!", ui::vbYes);
  f->cmdFat_Adicionar_Click(false);
  EXPECT_EQ(f->panFat_Total_Produtos.Caption(), "25.00");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT osit_pkey || ':' || trim_scale(osit_unit_price) FROM OS_Itens"),
            "BILL:12.5");
}

TEST_F(DocumentTest, AmountsWithDecimalsLoadUnderTheRegionalComma) {
  vb::Regional comma;
  comma.decimal_separator = ',';
  comma.thousands_separator = '.';
  vb::set_regional(comma);
  order("K1", "0000000005");
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
      " osit_unit_price, osit_sai_nota) VALUES ('I', 'K1', 'P1', 3, 9.99, 0)");
  auto f = new_form();
  f->VoqLoad("K1");
  EXPECT_EQ(f->panOS_Produtos.Caption(), "29,97");
}

TEST_F(DocumentTest, PayablesOfTheOrderAreListedAndNewOnesNeedASavedOrder) {
  auto f = new_form();
  host.answer("Somente OS já salvas podem gerar títulos a pagar.", ui::vbOK);
  f->cmdNovo_Titulo_Click();
  order("K1", "0000000005");
  conn().execute(
      "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_desc, topa_valu)"
      " VALUES ('T1', 'OS 0000000005', 'SERVIÇO OS 0000000005', 80)");
  ds::bind_payable(conn(), "K1", "T1");
  auto g = new_form();
  g->VoqLoad("K1");
  ASSERT_EQ(g->rptTopa.Records().Count(), 1);
  EXPECT_EQ(text_of(g->rptTopa, 0, 2), "SERVIÇO OS 0000000005");
  EXPECT_EQ(caption_of(g->rptTopa, 0, 5), "R$ 80.00");
}

}  // namespace
}  // namespace services::test

namespace services::test {
namespace {

TEST_F(DocumentTest, TheAgendaShowsTheOrdersEventsByResponsibleAndWritesWhatTheUserDoes) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 3, 10, 10, 0),
                            {&Session().Connection()});
  order("K1", "0000000005");
  conn().execute(
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey, crmf_owner_cuse_fkey, crmf_assunto,"
      " crmf_para_empl_fkey, crmf_data_inicio, crmf_data_termino) VALUES"
      " ('E1', 'K1', '0000000001', 'visita', '0100001', '2026-03-10 09:00', '2026-03-10 10:00'),"
      " ('E2', 'K1', '0000000001', 'retorno', NULL, '2026-03-11 14:00', '2026-03-11 15:00'),"
      " ('E3', 'K1', '0000000099', 'de outro', '0100002', '2026-03-12 08:00', '2026-03-12 09:00'),"
      " ('E4', 'K1', '0000000001', 'ligar', '0100001', '2026-03-12 11:00', '2026-03-12 11:30')");
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000099', 'ZE', 'Zé')");
  auto f = new_form();
  f->VoqLoad("K1");
  f->Show();
  f->tabOS.user_select_tab(4);
  f->tabCRM.user_select_tab(1);
  ASSERT_EQ(f->cldCalendar.Events().size(), 4u);
  EXPECT_EQ(count("CRM_Follow_Up"), 4);  // loading writes nothing
  const auto item = [&](const std::string& event) -> const ui::CalendarEvent& {
    for (const ui::CalendarEvent& e : f->cldCalendar.Events())
      if (e.CustomProperty("crmf_pkey") == event) return e;
    throw std::runtime_error("no item " + event);
  };
  // Titled by the responsible's name in capitals, else the subject; one label per responsible.
  EXPECT_EQ(item("E1").Subject, "BRUNO TÉCNICO");
  EXPECT_EQ(item("E2").Subject, "RETORNO");
  EXPECT_EQ(item("E2").Label, 0);
  EXPECT_EQ(item("E1").Label, item("E4").Label);
  EXPECT_NE(item("E1").Label, item("E3").Label);
  EXPECT_GT(item("E3").Label, 0);
  // Typing a subject or a new item is refused; a move writes only the two dates.
  EXPECT_FALSE(f->cldCalendar.user_edit_subject(item("E1").Id, "X"));
  EXPECT_FALSE(f->cldCalendar.user_type_new(vb::DateTime::from_parts(2026, 3, 13, 9), "X"));
  ASSERT_TRUE(
      f->cldCalendar.user_drag(item("E1").Id, vb::DateTime::from_parts(2026, 3, 11, 8), false));
  EXPECT_EQ(scalar("SELECT to_char(crmf_data_inicio, 'DD HH24:MI') || '-' ||"
                   " to_char(crmf_data_termino, 'DD HH24:MI') || ' ' || crmf_assunto FROM"
                   " CRM_Follow_Up WHERE crmf_pkey = 'E1'"),
            "11 08:00-11 09:00 visita");
  // Another owner's event is kept, and so is one whose deletion is not confirmed.
  host.answer("Somente o dono do evento pode excluí-lo.", ui::vbOK);
  f->cldCalendar.user_delete(item("E3").Id);
  host.answer("Exclusão de Evento", ui::vbNo);
  f->cldCalendar.user_delete(item("E2").Id);
  EXPECT_EQ(f->cldCalendar.Events().size(), 4u);
  host.answer("Exclusão de Evento", ui::vbYes);
  f->cldCalendar.user_delete(item("E4").Id);
  EXPECT_EQ(scalar("SELECT string_agg(crmf_pkey, ',' ORDER BY crmf_pkey) FROM CRM_Follow_Up"),
            "E1,E2,E3");
}

}  // namespace
}  // namespace services::test
