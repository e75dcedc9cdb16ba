// The product mass change through the headless Host on the real database: the browser's
// command, the field checks and releases, what the run writes for each group of switches, that
// a failure leaves every product as it was, and two workstations changing the same products at
// the same moment.
#include <gtest/gtest.h>

#include <thread>

#include "app/program_services.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/product_browser_query.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/screens/mass_change/frmProduct_Mass_Change.h"
#include "products/store/product_mass_change_store.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using products::frmProduct_Mass_Change;
namespace mc = products::mass_change;
using Strings = std::vector<std::string>;

// Each test starts from the same seeded rows and a user who holds the product form's rights.
// Answers and modal handlers are queued on the host before the click that raises the dialogs,
// since the click runs the dialogs before it returns.
class MassChangeTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    // The release dialog and the searches as the program's start installs them.
    app::install_program_services();
    // The rows are chosen for the expectations: P3 has a price of 0 and so gives a markup nothing
    // to divide by, the memo 'antes' marks a product that was not touched, and just three
    // extension columns get a caption.
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_pre_preco_venda,"
        " prod_memo, prod_tipr_fkey) VALUES"
        " ('P1', '100', 'PARAFUSO', 10, 'antes', 'T1'), ('P2', '200', 'PORCA', 8, 'antes', 'T1'),"
        " ('P3', '300', 'ARRUELA', 0, 'antes', 'T1');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000012', '000012', 'Aço Forte Ltda'), ('01000013', '000013', 'Outro');"
        "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_desc, hifs_icms)"
        " VALUES (7, 'H7', 'Isento', 'Isenção de ICMS', 18);"
        "INSERT INTO Product_Extensao_Dicionario (prexd_campo, prexd_campo_nome) VALUES"
        " ('prext_varchar_07', 'Cor'), ('prext_numeric_02', 'Fator'),"
        " ('prext_datetime_03', 'Validade');");
  }
  void TearDown() override {
    // The form lives in the registry and outlasts the test body, so it is unloaded here, ahead of
    // the base teardown.
    Forms().unload<frmProduct_Mass_Change>();
    SessionTest::TearDown();
  }
  // Starts from a renewed instance, so ticks from an earlier open() do not carry over. The keys go
  // in after Load and before Show, and their order matters: the supplier test expects quotations
  // numbered by it.
  frmProduct_Mass_Change& open(const Strings& keys = {"P1", "P2", "P3"}) {
    frmProduct_Mass_Change& f = Forms().renew<frmProduct_Mass_Change>();
    f.Load();
    for (const std::string& k : keys) f.Add_Product(k);
    f.Show();
    return f;
  }
  // Uses a user's click instead of setting the value, so that what hangs on the click happens too,
  // such as chkGain_Update becoming enabled.
  static void tick(ui::CheckBox& box) { box.user_click(); }
  // The release dialog lists its items and releases them (or not).
  Strings release(bool give) {
    // Shared ownership, because the handler runs during a later save, when release() has long
    // returned.
    auto seen = std::make_shared<Strings>();
    host.on_modal<frmSecurity_Pendencias>([seen, give](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        seen->push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.set_Autorizado(give);
      d.Hide();
    });
    // Tests read the listed items here after the save, not from the return value. The list stays
    // empty until the dialog has been shown, and another release() puts a new list in its place.
    seen_ = seen;
    return {};
  }
  // Queues the question and the success message in the order a save raises them, so it has to be
  // called before cmdSalvar_Click.
  void confirm_and_finish() {
    host.answer("Confirma a alteração dos produtos marcados conforme os dados informados?",
                ui::vbYes);
    host.answer("Os produtos selecionados foram alterados com sucesso!", Voq_Proc::kTaskOk);
  }
  std::string value(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  // Keeps the order of the query, so a query that can return several rows needs an ORDER BY for a
  // stable comparison. NULL is spelled out, unlike in value().
  Strings column(const std::string& sql) {
    Strings out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().is_null() ? "NULL" : rs.Fields(0).Value().text_or_empty());
    return out;
  }
  ui_test::TestHost host;
  // Null until release() is called, so a test that dereferences it must have called release()
  // first.
  std::shared_ptr<Strings> seen_;
};

// Runs the same command twice: with a row that is selected but not marked, which ends in the
// message, and then with its mark set, which opens the form with one product.
TEST_F(MassChangeTest, BrowserCommandOpensTheFormForOneMarkedProductAndRefusesNone) {
  products::frmProduct_Maintenance& b = Forms().get<products::frmProduct_Maintenance>();
  b.Load();
  b.Show();
  b.cmdRefreshGrid_Click();
  b.rptProd.user_select(b.rptProd.Rows().Row(0));
  ui::CommandBarControl* command = b.bar_control(22);
  ASSERT_NE(command, nullptr);
  host.answer(
      "Nenhum grupo de produtos foi marcado para alteração em massa. Marque ao menos um "
      "produto antes de utilizar esta função.",
      Voq_Proc::kTaskOk);
  b.CommandBars_Execute(*command);
  b.rptProd.Rows().Row(0).Record()->Item(products::browser::kMarkColumn).SetChecked(true);
  // The expectations inside the handler run only if the form opens; the counter makes the test
  // fail when it does not.
  int shown = 0;
  host.on_modal<frmProduct_Mass_Change>([&](frmProduct_Mass_Change& f) {
    ++shown;
    EXPECT_EQ(f.CountProduct(), 1);
    f.cmdSair_Click();
  });
  b.CommandBars_Execute(*command);
  EXPECT_EQ(shown, 1);
  Forms().unload<products::frmProduct_Maintenance>();
}

// Saves the same open form twice, first with no box ticked and then with a seven-digit NCM, and
// expects both to leave the products alone.
TEST_F(MassChangeTest, NothingTickedOrABadNcmWritesNothing) {
  frmProduct_Mass_Change& f = open();
  host.answer("Nenhum campo foi marcado para alteração. Informe ao menos um.", Voq_Proc::kTaskOk);
  f.cmdSalvar_Click();
  tick(f.chkNCM);
  f.mskNCM.user_type("1234567");
  // The dialog answers with the release given, yet the expectations below still want the form
  // unsaved and no NCM written.
  release(true);
  f.cmdSalvar_Click();
  EXPECT_EQ(*seen_, Strings{"O NCM precisa ter 8 dígitos numéricos."});
  EXPECT_FALSE(f.Saved());
  // The seed gives no product a prod_fisc_clas, so a single written row would show in this count.
  EXPECT_EQ(value("SELECT count(*) FROM Product WHERE prod_fisc_clas IS NOT NULL"), "0");
  // A refused release leaves the form open as it was.
  EXPECT_TRUE(f.loaded());
}

TEST_F(MassChangeTest, PriceListWithMarkupIsReleasedAndLoggedPerProduct) {
  frmProduct_Mass_Change& f = open();
  tick(f.chkLP[0]);
  EXPECT_TRUE(f.chkGain_Update.Enabled());
  tick(f.chkGain_Update);
  f.txtPV[0].user_enter(12.50);
  release(true);
  confirm_and_finish();
  f.cmdSalvar_Click();
  EXPECT_EQ(seen_->size(), 2u);
  // The markup is taken on each product's own prod_pre_preco_venda: (12.50 - 10) / 10 is 25 % for
  // P1 and (12.50 - 8) / 8 is 56.25 % for P2. P3 has a base of 0, where no ratio exists, and gets
  // 0.
  EXPECT_EQ(
      column("SELECT prod_sell_price || '/' || prod_gain_perc FROM Product ORDER BY prod_pkey"),
      (Strings{"12.5000/25.0000", "12.5000/56.2500", "12.5000/0.0000"}));
  // The control index counts from 0 and the logged list number from 1, so chkLP[0] and txtPV[0]
  // appear as list 1.
  EXPECT_EQ(column("SELECT prplg_prod_fkey || ':' || prplg_preco || ':' || prplg_lista FROM"
                   " Produto_Preco_Log ORDER BY prplg_prod_fkey"),
            (Strings{"P1:12.5000:1", "P2:12.5000:1", "P3:12.5000:1"}));
  // The change stamps every product with the user.
  EXPECT_EQ(value("SELECT count(*) FROM Product WHERE prod_cuse_fkey = '0000000001'"), "3");
}

TEST_F(MassChangeTest, ListsWriteNullForTheirNoValueEntryAndTextsStayText) {
  // The conflict clause lets the test run whether or not the table already holds code 102.
  conn().execute_script(
      "INSERT INTO Simples_Nacional_CSON (cson_pkey, cson_desc) VALUES ('102', 'Sem crédito')"
      " ON CONFLICT DO NOTHING;");
  // Opens with P1 alone, which leaves P2 as the control that the last expectation reads.
  frmProduct_Mass_Change& f = open({"P1"});
  tick(f.chkTipoProduto);  // the blank first entry stays chosen
  tick(f.chkSituacao);
  f.cboSituacao.user_select(1);
  tick(f.chkObservacoesLivres);  // left empty: an empty text, not NULL
  f.tabGrupo.SetTab(1);
  tick(f.chkCSOSN);
  f.cboCSON.user_select(0);
  tick(f.chkCEST);
  f.txtCEST.SetText("01.001.00");
  release(true);
  confirm_and_finish();
  f.cmdSalvar_Click();
  // Five boxes are ticked but a single item asks for release: the change to inactive, which names
  // the product by bar code and description.
  ASSERT_EQ(seen_->size(), 1u);
  EXPECT_EQ((*seen_)[0],
            "A alteração da situação cadastral de produtos e serviços para PRODUTO INATIVO requer "
            "autorização do administrador. [100 - PARAFUSO]");
  // COALESCE makes the two NULL keys readable. The memo has none on purpose of the check: a NULL
  // there would turn the whole concatenation into NULL, and value() would return empty text. The
  // empty place between the bars is therefore an empty memo.
  EXPECT_EQ(value("SELECT COALESCE(prod_tipr_fkey, 'NULL') || '|' || COALESCE(prod_cson_fkey,"
                  " 'NULL') || '|' || prod_memo || '|' || prod_cest || '|' || prod_type FROM"
                  " Product WHERE prod_pkey = 'P1'"),
            "NULL|NULL||01.001.00|4");
  EXPECT_EQ(value("SELECT prod_memo FROM Product WHERE prod_pkey = 'P2'"), "antes");
}

// Saves twice with the same input: the first attempt is stopped at the description, the second
// goes through and every group is then checked for both products.
TEST_F(MassChangeTest, HistoriesSupplierLogAndExtensionFieldsAreReplaced) {
  // P1 already has a fiscal history and an extension row and P2 has neither, so the run must both
  // replace and insert. Both products start with a quotation from the other supplier.
  conn().execute_script(
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso) VALUES"
      " ('P1', 7, 'S');"
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey) VALUES"
      " ('Q1', 41, 'P1', '01000013'), ('Q2', 42, 'P2', '01000013');"
      "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_07, prext_numeric_02) VALUES"
      " ('P1', 'azul', 3);"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PROD_LOG_DESCRITIVO', '1');");
  // P2 comes first so that list order and key order differ; the quotation numbers below can then
  // show which of them was followed.
  frmProduct_Mass_Change& f = open({"P2", "P1"});
  // Index 6 stands for prext_varchar_07, as the controls count from 0. Index 5 would be
  // prext_varchar_06, which has no dictionary row, and so its box is disabled.
  EXPECT_EQ(f.chkDicionario_Texto[6]->Caption(), "Cor");
  EXPECT_FALSE(f.chkDicionario_Texto[5]->Enabled());
  f.tabGrupo.SetTab(2);
  f.cboHistorico.user_select(0);
  f.cboHistorico_Usar.user_select("DENTRO DO ESTADO");
  f.cmdHistorico_Adicionar_Click();
  ASSERT_EQ(f.lvwHistorico.ItemCount(), 1);
  // One choice takes three forms: "DENTRO DO ESTADO" in the combo, "NO ESTADO" in the list and 'D'
  // in prhi_uso.
  EXPECT_EQ(f.lvwHistorico.Item(1).Text(), "NO ESTADO");
  f.tabGrupo.SetTab(0);
  tick(f.chkFornecedorPreferencial);
  f.perFornecedor.user_type("12");
  // The lookup completes the typed "12" to the stored six-digit code 000012.
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFornecedor.Code(), "000012");
  f.tabGrupo.SetTab(4);
  tick(*f.chkDicionario_Texto[6]);
  // The blanks around the text are there to be trimmed: the extension rows below hold "verde".
  f.txtDicionario_Texto[6]->SetText("  verde ");
  f.tabDicionario.SetTab(2);
  tick(*f.chkDicionario_Data[2]);  // no date: NULL
  // The description is asked; cancelled first, then typed.
  host.answer("Confirma a alteração dos produtos marcados conforme os dados informados?",
              ui::vbYes);
  // Cancelling comes after the confirmation was already answered with yes, so the count that
  // follows proves that a confirmed save still writes no quotation without a description.
  host.on_modal<frmMemo>([](frmMemo& m) { m.cmdCancel_Click(); });
  host.answer(
      "As configurações atuais exigem que a alteração cadastral seja descrita para que "
      "possa ser efetivada.",
      ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(value("SELECT count(*) FROM Product_Quotation WHERE proq_dist_fkey = '01000012'"), "0");
  host.on_modal<frmMemo>([](frmMemo& m) {
    m.txtMemo.SetText(" troca de fornecedor ");
    m.cmdSave_Click();
  });
  confirm_and_finish();
  f.cmdSalvar_Click();
  // P1 had the same history with use 'S'; a single row with 'D' shows that the old one was
  // replaced and not joined by a second.
  EXPECT_EQ(column("SELECT prhi_prod_fkey || ':' || prhi_hifs_id || ':' || prhi_uso FROM"
                   " Product_Historicos_Fiscais ORDER BY prhi_prod_fkey"),
            (Strings{"P1:7:D", "P2:7:D"}));
  // Each product keeps one quotation: the new supplier's, preferred, numbered in list order.
  EXPECT_EQ(column("SELECT proq_prod_fkey || ':' || proq_dist_fkey || ':' || proq_id || ':' ||"
                   " proq_preferencial || ':' || proq_qty FROM Product_Quotation ORDER BY proq_id"),
            (Strings{"P2:01000012:1:true:1.0000", "P1:01000012:2:true:1.0000"}));
  EXPECT_EQ(column("SELECT prlgd_prod_fkey || ':' || prlgd_descricao FROM Product_Log_Descritivo"
                   " ORDER BY prlgd_pkey"),
            (Strings{"P2:[ALTERAÇÃO EM MASSA] - troca de fornecedor",
                     "P1:[ALTERAÇÃO EM MASSA] - troca de fornecedor"}));
  // The existing extension row keeps its unticked column; the new one holds the ticked only.
  EXPECT_EQ(column("SELECT prext_prod_fkey || ':' || prext_varchar_07 || ':' ||"
                   " COALESCE(prext_numeric_02::text, 'NULL') || ':' ||"
                   " COALESCE(prext_datetime_03::text, 'NULL') FROM Product_Extensao ORDER BY 1"),
            (Strings{"P1:verde:3.0000:NULL", "P2:verde:NULL:NULL"}));
}

TEST_F(MassChangeTest, FormulaParametersReplaceOnlyTheSalePriceOnes) {
  // FPV owns PA and PB, FCR owns PC. P1 starts with values for PA and PC, one on each side of the
  // line the test draws, and none for PB.
  conn().execute_script(
      "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula)"
      " VALUES ('FPV', 'Varejo', 'PV'), ('FCR', 'Custo', 'CR');"
      "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_formula_name,"
      " prpr_format, prpr_order) VALUES ('PA', 'FPV', 'Margem', '@MARGEM', '0.00', 1),"
      " ('PB', 'FPV', 'Frete', '@FRETE', '0.00', 2), ('PC', 'FCR', 'Taxa', '@TAXA', '0.00', 1);"
      "INSERT INTO Product_Price_Parameters VALUES ('P1', 'PA', 9), ('P1', 'PC', 4);");
  frmProduct_Mass_Change& f = open({"P1"});
  f.tabGrupo.SetTab(1);
  tick(f.chkFormula_PV);
  f.cboFormulaPV.user_select(1);
  // Three rows are the heading and the two parameters of FPV. Row 1 is then PA, the first by
  // prpr_order.
  ASSERT_EQ(f.grd_Formacao_Preco.Rows(), 3);
  // Row and column are set before the double click, which opens the cell editor on the current
  // cell.
  f.grd_Formacao_Preco.SetRow(1);
  f.grd_Formacao_Preco.SetCol(1);
  f.grd_Formacao_Preco_DblClick();
  f.TxtCell_FormacaoPreco.SetText("");
  // KeyPress takes the key by reference and may change it, hence a variable, which is set again
  // before the second Enter.
  int enter = ui::vbKeyReturn;
  host.answer("Percentual Inválido!", ui::vbOK);
  f.TxtCell_FormacaoPreco_KeyPress(enter);
  int minus = '-';
  f.TxtCell_FormacaoPreco_KeyPress(minus);
  // A key set to 0 is discarded, so the minus sign never reaches the cell.
  EXPECT_EQ(minus, 0);
  // The comma is the decimal mark here: "12,375" is stored as 12.3750.
  f.TxtCell_FormacaoPreco.SetText("12,375");
  enter = ui::vbKeyReturn;
  f.TxtCell_FormacaoPreco_KeyPress(enter);
  confirm_and_finish();
  f.cmdSalvar_Click();
  EXPECT_EQ(value("SELECT prod_pv_prpf_fkey FROM Product WHERE prod_pkey = 'P1'"), "FPV");
  // PA goes from 9 to the typed value, PB was never edited and still gets a row with 0, and PC
  // keeps its 4 because it belongs to the other formula.
  EXPECT_EQ(column("SELECT pppr_prpr_fkey || ':' || pppr_valor FROM Product_Price_Parameters"
                   " ORDER BY 1"),
            (Strings{"PA:12.3750", "PB:0.0000", "PC:4.0000"}));
}

// A value beyond what the columns hold is refused before the run; a statement failing on the
// third product undoes the first two.
TEST_F(MassChangeTest, AFailingProductLeavesEveryProductAsItWas) {
  // The trigger needs both the key P3 and the memo 'falha', so it stays quiet in the 'depois' pass
  // and that pass fails for its amount alone.
  conn().execute_script(
      "CREATE FUNCTION refuse_p3() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.prod_pkey = 'P3' AND NEW.prod_memo = 'falha' THEN RAISE EXCEPTION 'recusado';"
      " END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_p3 BEFORE UPDATE ON Product FOR EACH ROW EXECUTE FUNCTION"
      " refuse_p3();");
  for (const char* memo : {"depois", "falha"}) {
    frmProduct_Mass_Change& f = open();
    tick(f.chkObservacoesLivres);
    f.txtObservacoes.SetText(memo);
    if (std::string(memo) == "depois") {
      tick(f.chkComissao_V1);
      f.txtComissao_V1.user_enter(1e17);
    }
    // The confirmation is queued for the second pass only, as the oversized amount is refused
    // before the question is asked.
    if (std::string(memo) == "falha")
      host.answer("Confirma a alteração dos produtos marcados conforme os dados informados?",
                  ui::vbYes);
    // Accepts the failure message by its button alone; its text is checked afterwards through the
    // host's list of dialogs.
    host.answer(ui::vbOK);
    f.cmdSalvar_Click();
    EXPECT_FALSE(f.Saved()) << memo;
    EXPECT_NE(host.dialogs().back().text.find("nenhum produto foi alterado"), std::string::npos)
        << host.dialogs().back().text;
    EXPECT_EQ(column("SELECT prod_memo FROM Product ORDER BY prod_pkey"),
              (Strings{"antes", "antes", "antes"}))
        << memo;
  }
}

TEST_F(MassChangeTest, AUserWithoutTheEditRightChangesNothing) {
  // Runs after SetUp granted the rights and changes the tag on every row, the product form's
  // included.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'H'");
  // open() goes round the browser's command, so the refusal has to come from the check made on
  // saving.
  frmProduct_Mass_Change& f = open();
  tick(f.chkObservacoesLivres);
  f.txtObservacoes.SetText("depois");
  host.answer(ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(value("SELECT count(*) FROM Product WHERE prod_memo = 'depois'"), "0");
}

// Two workstations change the same products at once, listed in opposite orders: the rows are
// locked in key order, so neither deadlocks, and each change is whole: every product ends with
// the price and memo of the same run, and each price change has its log line.
TEST_F(MassChangeTest, WorkstationsChangingTheSameProductsAtOnceNeverInterleave) {
  std::vector<std::string> keys;
  std::string values;
  for (int i = 0; i < 300; ++i) {
    // Starting at 1000 keeps the keys equally long, K1000 to K1299, so their text order is also
    // their number order.
    keys.push_back("K" + std::to_string(1000 + i));
    values += std::string(i ? "," : "") + "('" + keys.back() + "', '" + keys.back() + "', 'X', 5)";
  }
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc,"
      " prod_pre_preco_venda) VALUES " +
      values + ";");
  const std::vector<std::string> reversed(keys.rbegin(), keys.rend());
  // Puts the same number in the price and in the memo, so a product that took its price from one
  // run and its memo from the other can be recognised.
  auto change = [](int price) {
    mc::Change c;
    c.product_group = true;
    c.prices.push_back({1, vb::Currency::from_double(price), true});
    c.columns.push_back({"prod_memo", mc::ColumnValue::Kind::Text, std::to_string(price)});
    return c;
  };
  // Sized before the threads start. Each worker writes just its own element, so no lock is needed,
  // and the results are read after both joins.
  std::vector<std::string> errors(2);
  std::vector<int> changed(2);
  std::vector<std::thread> workers;
  for (int w = 0; w < 2; ++w)
    workers.emplace_back([&, w] {
      // An exception leaving a thread's function would end the whole program, so it is kept as
      // text and compared after the joins.
      try {
        // Each worker has a connection of its own, as a workstation would; on a shared one the two
        // runs would not compete for row locks.
        db::Connection other(params());
        changed[w] = mc::apply(other, w == 0 ? keys : reversed, change(w == 0 ? 10 : 20));
      } catch (const std::exception& e) {
        errors[w] = e.what();
      }
    });
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(errors, (Strings{"", ""}));
  EXPECT_EQ(changed, (std::vector<int>{300, 300}));
  EXPECT_EQ(value("SELECT count(*) FROM Product WHERE prod_pkey LIKE 'K%'"
                  " AND prod_sell_price::int::text = prod_memo"),
            "300");
  // A single memo value over 300 products means that the later run overwrote all of them,
  // whichever run that was.
  EXPECT_EQ(value("SELECT count(DISTINCT prod_memo) FROM Product WHERE prod_pkey LIKE 'K%'"), "1");
  // Both runs log each product: 2 x 300 lines, including those of the run whose prices were
  // overwritten.
  EXPECT_EQ(value("SELECT count(*) FROM Produto_Preco_Log WHERE prplg_prod_fkey LIKE 'K%'"), "600");
}

}  // namespace
