// The invoicing and material remittance of service orders, from the console's commands: the
// items still to bill offered with the order's billing definition, the checks of typed
// quantities and prices, the marked rows filled into a new manual fiscal document whose save
// links each item to the order item it bills (a grouped invoice spread over the orders' items),
// and a remittance's new type and status written with that save and never without it.
#include "core/screens/forms/form_instances.h"
#include "invoicing/tests/manual_save_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/strings.h"
#include "services/screens/billing/frmOS_Faturamento.h"
#include "services/screens/billing/frmOS_Remessas.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/order_screens_install.h"
#include "services/services_install.h"

namespace services::test {
namespace {

using billing::frmOS_Faturamento;
using billing::frmOS_Remessas;
using billing::OsSelectionForm;
using invoicing::frmManual_Document;
namespace manual = invoicing::manual;

// Fixture that adds service orders, their items and earlier documents to the manual document's
// save fixture. A test writes its rows with order, item and invoiced, hands host.on_modal a
// handler that works the form, and then calls command to open that form; the handler has to be set
// first. What the form fills is then checked in frmManual_Document and, after the save, in the
// database.
class BillingTest : public invoicing::test::ManualSaveTest {
 protected:
  void SetUp() override {
    ManualSaveTest::SetUp();
    install_service_order_services();
    install_service_order_screens();
    // The values are chosen for the tests below. VEND is a sale, while REME issues a document
    // without being one and moves no stock. Status AB carries the remittance proposals: movement
    // type 01REME, order type 002 and next status RE, whose osst_preenche_data_retirada is 1.
    // Series "10" stands beside "1" so that a match on the first character alone would pick the
    // wrong one.
    conn().execute_script(R"(
UPDATE Moviment_Type SET moty_code = 'VEND', moty_venda = 1 WHERE moty_pkey = '01VEND';
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto, moty_stat,
  moty_gera_nota, moty_inclusao_manual, moty_venda, moty_cfop_code, moty_cfop_oust)
  VALUES ('01REME', 'REME', 'REMESSA CONSERTO', 'S', 0, 0, 1, 1, 0, '5915', '6915');
INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES
  ('5915', '5915', 'Remessa para conserto') ON CONFLICT DO NOTHING;
UPDATE Fiscal_Series SET seri_inativo = 0, seri_name = 'NF-e' WHERE seri_pkey = '1';
INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_inativo, seri_name) VALUES
  ('10', '55', 0, 'NF-e Dez');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fal3_fkey)
  VALUES ('S1', 'S1', 'Mão de obra', 1, '01010101'), ('DV', 'DV', 'Venda direta', 0, '01999999');
INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES ('01030', '030', '30 DIAS');
INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'CONSERTO'), ('002', 'GARANTIA');
INSERT INTO OS_Status (osst_pkey, osst_desc, osst_remessa_moty_fkey, osst_remessa_osti_fkey,
  osst_remessa_osst_fkey, osst_preenche_data_retirada) VALUES
  ('AB', 'ABERTA', '01REME', '002', 'RE', 0), ('RE', 'REMETIDA', NULL, NULL, NULL, 1);
INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT '0000000001',
  fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name IN ('GERAR FATURAMENTO',
  'GERAR REMESSA');
)");
  }
  // Both forms are unloaded before the base fixture is torn down, so no instance with an earlier
  // test's rows reaches the next test.
  void TearDown() override {
    Forms().unload<frmOS_Faturamento>();
    Forms().unload<frmOS_Remessas>();
    ManualSaveTest::TearDown();
  }
  // An order of customer 000001 in status AB, billing goods under VEND in series "10".
  void order(const std::string& key, double discount = 0, const std::string& terms = "") {
    // The service discount is fixed at 1, so a goods invoice that wrongly added it would show a
    // total one too high. Empty terms are stored as null.
    conn().execute(
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_osti_fkey,"
        " oser_osst_fkey, oser_faturamento_moty_fkey, oser_faturamento_seri_fkey,"
        " oser_fat_desconto_produto, oser_fat_desconto_servico, oser_tall_fkey, oser_prod_fkey,"
        " oser_prod_qtde) VALUES ($1, $1, '001', '01000001', '001', 'AB', '01VEND', '10', $2, 1,"
        " NULLIF($3, ''), 'P2', 1)",
        {db::Value(key), db::Value(discount), db::Value(terms)});
  }
  void item(const std::string& key, const std::string& order, const std::string& product,
            double qty, double price, bool billed = true) {
    // `billed` sets osit_sai_nota: 1 puts the item on the invoice's list, 0 on the remittance's.
    conn().execute(
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
        " osit_unit_price, osit_sai_nota) VALUES ($1, $2, $3, $4, $5, $6)",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(qty), db::Value(price),
         db::Value(billed ? 1 : 0)});
  }
  // An earlier document (cancelled with status "6") holding `qty` of the item.
  void invoiced(const std::string& doc, const std::string& item, double qty,
                const std::string& status = "4") {
    // Keys passed here must begin with "OLD", because items_of_saved and the count of saved
    // documents leave out such keys and take the rest as new.
    conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ($1, $2)",
                   {db::Value(doc), db::Value(status)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_osit_fkey, fiot_qty)"
        " VALUES (NEWID(), $1, $2, $3)",
        {db::Value(doc), db::Value(item), db::Value(qty)});
  }
  // Searches all records by product code and returns the first match, so a test that looks up a
  // code needs it on one row only. An unknown code throws, which ends the test with the code in
  // the message.
  static ui::ReportRecord& record(OsSelectionForm& f, const std::string& code) {
    for (int i = 0; i < f.rptProdutos.Records().Count(); ++i) {
      ui::ReportRecord& r = f.rptProdutos.Records().Record(i);
      if (r.Item(OsSelectionForm::kColCodigo).Value().text_or_empty() == code) return r;
    }
    throw std::runtime_error("no row " + code);
  }
  static ui::ReportRow& row(OsSelectionForm& f, const std::string& code) {
    // Rows are matched by the address of their record, which works because record returns a
    // reference and not a copy.
    const ui::ReportRecord* wanted = &record(f, code);
    for (ui::ReportRow* r : f.rptProdutos.Rows())
      if (r->Record() == wanted) return *r;
    throw std::runtime_error("row not shown " + code);
  }
  // Returns whether the grid took the typed value, which the test of typed quantities compares
  // with its expectation.
  static bool edit(OsSelectionForm& f, const std::string& code, int column, const std::string& v) {
    return f.rptProdutos.user_edit(row(f, code), *f.rptProdutos.Columns().Find(column),
                                   vb::Variant(v));
  }
  static std::string cell(OsSelectionForm& f, const std::string& code, int column) {
    return record(f, code).Item(column).Caption();
  }
  void confirm(OsSelectionForm& f, const char* instruction) {
    // The answer is queued before the click, since the question comes up during it. An empty
    // pending list afterwards shows that no missing field was reported.
    host.answer(instruction, ui::vbYes);
    f.cmdSalvar.user_click();
    EXPECT_EQ(pending, std::vector<std::string>{});
  }
  // The console's command on one order (empty list) or on the marked orders.
  static void command(const std::string& which, const std::string& key,
                      const std::vector<std::string>& keys = {}) {
    // Any name other than "FATURAMENTO" opens the remittance. One order goes in `key` with an
    // empty list; a group goes in `keys` with an empty key.
    const auto& o = mod_frmOS_Maintenance::console_openers();
    (which == "FATURAMENTO" ? o.invoicing : o.remittance)(key, keys);
  }
  std::string items_of_saved() {
    // Gives one "item/order:quantity" per saved line, such as "I1/O1:2", sorted by item.
    // trim_scale drops trailing zeros, so a stored 2.000 reads as 2, and a line linked to no order
    // item shows "-".
    return scalar(
        "SELECT string_agg(COALESCE(fiot_osit_fkey, '-') || '/' || fiot_oser_fkey || ':' ||"
        " trim_scale(fiot_qty), ' ' ORDER BY fiot_osit_fkey) FROM Fiscal_Document_Out_Item i"
        " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
        " WHERE d.fiou_pkey NOT LIKE 'OLD%'");
  }
};

TEST_F(BillingTest, OneOrderIsInvoicedFromWhatIsStillToBillAndTheSavedItemsLowerIt) {
  order("O1", 2, "01030");
  item("I1", "O1", "P1", 3, 10);
  item("I2", "O1", "P2", 2, 5);
  item("I3", "O1", "S1", 1, 50);        // a service: not with "Produtos"
  item("I4", "O1", "P2", 7, 5, false);  // not for the invoice
  item("I5", "O1", "DV", 1, 5);         // direct sale: never listed
  invoiced("OLD1", "I1", 1);
  invoiced("OLD2", "I1", 5, "6");  // cancelled: bills nothing
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    EXPECT_EQ(f.Caption(), "Nota Fiscal de Faturamento");
    // The two rows are P1 from I1 and P2 from I2; with the service option the third is S1 from I3.
    EXPECT_EQ(f.rptProdutos.Records().Count(), 2);
    // I1 orders 3 and OLD1 holds 1, which leaves 2; the 5 of the cancelled OLD2 are not taken off.
    EXPECT_EQ(cell(f, "P1", OsSelectionForm::kColPendente), "2,00");
    EXPECT_EQ(cell(f, "P1", OsSelectionForm::kColQtde), "2,00");
    EXPECT_EQ(f.cboTipoMovimento.Text(), "VEND - VENDA MANUAL");
    // Series "1" and "10" share their first character: the order's "10" is chosen.
    EXPECT_EQ(vb::Trim(vb::Right(f.cboSerie.Text(), 10)), "10");
    EXPECT_EQ(f.perCliente.Code(), "000001");
    EXPECT_EQ(f.perInstallmenting.Description(), "30 DIAS");
    // "Ambos" lists the service too; "Produtos" again drops it and the marks.
    f.optSel_Conjugado.user_click();
    EXPECT_EQ(f.rptProdutos.Records().Count(), 3);
    f.optSel_Produto.user_click();
    EXPECT_EQ(f.rptProdutos.Records().Count(), 2);
    // The mark is set after the last change of option, which would have cleared it. P2 stays
    // unmarked, so the document must get a single line.
    record(f, "P1").Item(0).SetChecked(true);
    confirm(f, "Gerar Faturamento");
  });
  command("FATURAMENTO", "O1");
  frmManual_Document& doc = Forms().get<frmManual_Document>();
  ASSERT_TRUE(doc.Visible());
  EXPECT_EQ(doc.perCliente.Code(), "000001");
  EXPECT_EQ(doc.cboTipoMovimento.Text().substr(0, 4), "VEND");
  EXPECT_FALSE(doc.cmdAdd_Item.Enabled());
  EXPECT_TRUE(doc.optRecalcular_Itens_SIM.Value());
  ASSERT_EQ(doc.rptItens.Records().Count(), 1);
  const ui::ReportRecord& r = doc.rptItens.Records().Record(0);
  EXPECT_EQ(r.Item(manual::kQtde).Value().to_double(), 2);
  // These two hidden keys tie the document line to its order item; the save writes them and the
  // pending quantity is worked out from them.
  EXPECT_EQ(r.Item(manual::kOsitKey).Value().text_or_empty(), "I1");
  EXPECT_EQ(r.Item(manual::kOserKey).Value().text_or_empty(), "O1");
  EXPECT_EQ(r.Item(manual::kCFOP).Value().text_or_empty(), "5102");
  EXPECT_EQ(r.Item(manual::kMovEstoque).Caption(), "SIM");
  EXPECT_EQ(r.Item(manual::kDI).Caption(), "NÃO");
  // O1 has a goods discount of 2 and a service discount of 1; only the first belongs to an invoice
  // of goods.
  EXPECT_DOUBLE_EQ(doc.txtDisc_Valo.Value(), 2);  // the goods discount
  EXPECT_EQ(doc.perInstallmenting.Code(), "030");
  complete_header(doc);
  ASSERT_FALSE(save(doc).empty());
  EXPECT_EQ(items_of_saved(), "I1/O1:2");
  // Nothing is left to bill of I1.
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    // 3 ordered less 1 in OLD1 and 2 in the document just saved leaves 0. The row is still listed,
    // with nothing pending.
    EXPECT_EQ(cell(f, "P1", OsSelectionForm::kColPendente), "0,00");
    f.cmdFechar.user_click();
    EXPECT_FALSE(f.Success());
  });
  command("FATURAMENTO", "O1");
}

TEST_F(BillingTest, TypedQuantitiesAndPricesAreCheckedAndCut) {
  order("O1");
  item("I1", "O1", "P1", 1, 10);
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    // The cases run in order on one row, so each starts from what the one before left: the refused
    // quantities all show "1,00" until "0,555" is taken. "1,5" is more than the 1 pending and is
    // refused only because the question is answered No. "12,349" becomes 12,34, where rounding
    // would give 12,35.
    struct Case {
      int column;
      const char* typed;
      const char* message;  // the task dialog's content, "" for none
      int answer;
      bool taken;
      const char* caption;
    } cases[] = {
        {OsSelectionForm::kColQtde, "abc", "A quantidade informada é invalida", ui::vbOK, false,
         "1,00"},
        {OsSelectionForm::kColQtde, "0", "A quantidade informada é invalida", ui::vbOK, false,
         "1,00"},
        {OsSelectionForm::kColQtde, "-2", "A quantidade informada é invalida", ui::vbOK, false,
         "1,00"},
        {OsSelectionForm::kColQtde, "1,5",
         "A quantidade informada supera a quantidade pendente. Confirma?", ui::vbNo, false, "1,00"},
        {OsSelectionForm::kColQtde, "0,555", "", 0, true, "0,555"},
        {OsSelectionForm::kColUnitario, "abc", "O Preço Unitário informado é invalido", ui::vbOK,
         false, "R$ 10,00"},
        {OsSelectionForm::kColUnitario, "0", "O Preço Unitário informado é invalido", ui::vbOK,
         false, "R$ 10,00"},
        {OsSelectionForm::kColUnitario, "12,349", "", 0, true, "R$ 12,34"},
    };
    for (const Case& c : cases) {
      // An answer is queued only where a dialog is expected.
      if (*c.message) host.answer(c.message, c.answer);
      EXPECT_EQ(edit(f, "P1", c.column, c.typed), c.taken) << c.typed;
      EXPECT_EQ(cell(f, "P1", c.column), c.caption) << c.typed;
    }
    // The quantity keeps two decimals, cut.
    EXPECT_DOUBLE_EQ(record(f, "P1").Item(OsSelectionForm::kColQtde).Value().to_double(), 0.55);
    f.cmdFechar.user_click();
  });
  command("FATURAMENTO", "O1");
}

TEST_F(BillingTest, ConfirmingListsEveryMissingFieldAndFillsNothing) {
  order("O1");
  item("I1", "O1", "P1", 1, 10);
  // With no WHERE clause this changes the test's only order: it loses its movement type and gets a
  // customer key that the form reports as a missing recipient.
  conn().execute("UPDATE OS SET oser_faturamento_moty_fkey = NULL, oser_cust_fkey = '01999999'");
  conn().execute("UPDATE Fiscal_Series SET seri_inativo = 1 WHERE seri_pkey = '1'");
  // With "1" inactive and the order's own "10" deleted, the form has no series to propose.
  conn().execute("DELETE FROM Fiscal_Series WHERE seri_pkey = '10'");
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    f.cmdSalvar.user_click();
    // The whole list is compared, so the order of the messages counts and one missing or extra
    // message fails the test.
    EXPECT_EQ(pending,
              (std::vector<std::string>{
                  "O campo Tipo de Movimento não foi preenchido.",
                  "O campo Série não foi preenchido.", "O campo Destinatário não foi preenchido.",
                  "Ao menos 1 produto precisa ser marcado para faturamento."}));
    EXPECT_TRUE(f.Visible());
    f.cmdFechar.user_click();
  });
  command("FATURAMENTO", "O1");
  // find may return null, so both no document form at all and one that is not loaded count as
  // nothing filled.
  auto* doc = Forms().find<frmManual_Document>();
  EXPECT_TRUE(doc == nullptr || !doc->loaded());
}

TEST_F(BillingTest, AGroupedInvoiceIsSpreadOverTheOrdersItemsAndTakesEveryOrdersDiscount) {
  order("O1", 2);
  order("O2", 3);
  item("I1", "O1", "P1", 2, 10);
  item("I2", "O2", "P1", 3, 20);
  invoiced("OLD1", "I1", 1);
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    // For a group this column is headed "Qtde", and the rows of P1 from both orders are merged
    // into one.
    EXPECT_EQ(f.rptProdutos.Columns().Column(OsSelectionForm::kColPendente).Caption(), "Qtde");
    ASSERT_EQ(f.rptProdutos.Records().Count(), 1);
    EXPECT_EQ(cell(f, "P1", OsSelectionForm::kColPendente), "4,00");  // 5 less the 1 billed
    // The price is the average weighted by the ordered quantities: 2 at 10 and 3 at 20 make 80,
    // and 80 / 5 is 16. Weighting by the pending 1 and 3 would give 17,50.
    EXPECT_EQ(cell(f, "P1", OsSelectionForm::kColUnitario), "R$ 16,00");
    f.cmdMarcar.user_click();
    confirm(f, "Gerar Faturamento");
  });
  command("FATURAMENTO", "", {"O1", "O2"});
  frmManual_Document& doc = Forms().get<frmManual_Document>();
  // The single row of 4 is split again by what each item still has to bill: 1 for I1 and 3 for I2.
  // The discounts of both orders, 2 and 3, add up to 5.
  ASSERT_EQ(doc.rptItens.Records().Count(), 2);
  EXPECT_DOUBLE_EQ(doc.txtDisc_Valo.Value(), 5);
  complete_header(doc);
  ASSERT_FALSE(save(doc).empty());
  EXPECT_EQ(items_of_saved(), "I1/O1:1 I2/O2:3");
}

TEST_F(BillingTest, ARefusedRecipientFillsNoDocument) {
  order("O1");
  item("I1", "O1", "P1", 1, 10);
  // This customer status makes the document refuse the recipient.
  conn().execute("UPDATE Customer SET cust_status = '10' WHERE cust_pkey = '01000001'");
  host.on_modal<frmOS_Faturamento>([&](frmOS_Faturamento& f) {
    f.cmdMarcar.user_click();
    // Three dialogs come up during one click, so their answers are queued beforehand in the order
    // they appear; confirm queues only the first.
    host.answer("Gerar Faturamento", ui::vbYes);
    host.answer(ui::vbOK);  // the document's own refusal
    host.answer("O destinatário não pode ser utilizado na nota fiscal; nada foi preenchido.",
                ui::vbOK);
    f.cmdSalvar.user_click();
    // After the refusal the form is still open and unsuccessful, so the handler closes it itself.
    EXPECT_FALSE(f.Success());
    f.cmdFechar.user_click();
  });
  command("FATURAMENTO", "O1");
  auto* doc = Forms().find<frmManual_Document>();
  EXPECT_TRUE(doc == nullptr || !doc->loaded());
}

TEST_F(BillingTest, ARemittanceChangesTheOrdersOnlyWhenItsDocumentIsSaved) {
  order("O1");
  item("I1", "O1", "P1", 4, 10, false);
  item("I2", "O1", "P2", 1, 5);  // for the invoice: not remitted
  // Used twice below: once for a document that is abandoned and once for one that is saved. The
  // second run finds the same proposals only if the first left the order unchanged.
  const auto remit = [&] {
    host.on_modal<frmOS_Remessas>([&](frmOS_Remessas& f) {
      EXPECT_EQ(f.Caption(), "Geração de Nota Fiscal de Remessa de Material");
      // Only I1 is listed, because I2 is marked for the invoice.
      ASSERT_EQ(f.rptProdutos.Records().Count(), 1);
      // The status's remittance movement type, type and next status are proposed.
      EXPECT_EQ(f.cboTipoMovimento.Text().substr(0, 4), "REME");
      EXPECT_EQ(f.cboOS_Tipo.Text(), "GARANTIA");
      EXPECT_EQ(f.cboOS_Status.Text(), "REMETIDA");
      f.cboSerie.user_select(0);  // the remittance proposes no series of the order
      f.cmdMarcar.user_click();
      confirm(f, "Gerar Remessas");
      EXPECT_TRUE(f.Success());
    });
    command("REMESSA", "O1");
  };
  const auto state = [&] {
    // Reads as type/status/whether a withdrawal date is set, for example "001/AB/false".
    return scalar(
        "SELECT oser_osti_fkey || '/' || oser_osst_fkey || '/' || (oser_data_retirada IS NOT"
        " NULL)::text FROM OS WHERE oser_pkey = 'O1'");
  };
  remit();
  // The form was confirmed and the document filled, but nothing has been saved, so the order must
  // not have moved yet.
  EXPECT_EQ(state(), "001/AB/false");
  // Abandoned: the orders stay as they were.
  Forms().unload<frmManual_Document>();
  EXPECT_EQ(state(), "001/AB/false");
  remit();
  frmManual_Document& doc = Forms().get<frmManual_Document>();
  // REME has moty_movi_esto 0, so the line moves no stock.
  EXPECT_EQ(doc.rptItens.Records().Record(0).Item(manual::kMovEstoque).Caption(), "NÃO");
  complete_header(doc);
  ASSERT_FALSE(save(doc).empty());
  // Type 002 and status RE come from the remittance fields of status AB, and the date is filled
  // because RE asks for it.
  EXPECT_EQ(state(), "002/RE/true");
  EXPECT_EQ(items_of_saved(), "I1/O1:4");
}

TEST_F(BillingTest, TwoWorkstationsRemittingOneOrderEachSaveTheirDocumentWhole) {
  order("O1");
  item("I1", "O1", "P1", 4, 10, false);
  // Each process opens its own form on the same order and fills its own document before
  // together(), then saves after it, so the saves are what is lined up. The returned 0 stands for
  // a saved document and 1 for a refused one.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    bool saved = false;
    station.on_modal<frmOS_Remessas>([&](frmOS_Remessas& f) {
      f.cboSerie.user_select(0);
      f.cmdMarcar.user_click();
      // The answer goes to this process's own host, which is why confirm, tied to the fixture's
      // host, is not used.
      station.answer("Gerar Remessas", ui::vbYes);
      f.cmdSalvar.user_click();
    });
    command("REMESSA", "O1");
    frmManual_Document& doc = Forms().get<frmManual_Document>();
    complete_header(doc);
    together();
    saved = !save(doc).empty();
    return saved ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // Two distinct keys show that neither save took the other's document key.
  EXPECT_EQ(scalar("SELECT count(DISTINCT fiou_pkey) FROM Fiscal_Document_Out"
                   " WHERE fiou_pkey NOT LIKE 'OLD%'"),
            "2");
  // O1 is the only order, so no WHERE is needed. Whichever save comes second finds the order
  // already changed and must still leave it in 002/RE.
  EXPECT_EQ(scalar("SELECT oser_osti_fkey || '/' || oser_osst_fkey FROM OS"), "002/RE");
}

}  // namespace
}  // namespace services::test
