// The kit explosion of the manual document through the headless Host: the dialog's proposals,
// checks and inbound-note search, and the rows the form writes for the components it gives.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/manual_dialogs/kit/kit_store.h"
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"
#include "invoicing/screens/manual_dialogs/kit/kit_entries.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

using namespace manual;

// Queued as an answer where the explosion succeeds, and counted among the shown texts where it
// must not appear.
constexpr const char* kSuccess = "Estrutura explodida com sucesso!";

// The seeded kit has two levels. KIT (sheet MK) takes 0.335 of C1 at 10.555 and 2 of SUB at no
// price; SUB has its own sheet MS, with 1.5 of C3 at 3.2. The document lists 3 kits, so the tests
// expect quantities derived from 3.
class KitExplosionTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // Pinned after the base SetUp, as it takes the session's connection.
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // The three CFOP columns of VEND are the same-state, other-state and abroad codes: 5102, 6102
    // and 7102. The differing codes let a test tell which column was read.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stat, moty_gera_nota, moty_inclusao_manual, moty_cfop_code, moty_cfop_oust,"
        " moty_cfop_ouco, moty_cfop_boom, moty_movi_esto_boom) VALUES"
        " ('01VEND', 'VEND', 'VENDA MANUAL', 'S', 1, 0, 1, 1, '5102', '6102', '7102', NULL, 0),"
        " ('01REMS', 'REMS', 'REMESSA SEM ESTOQUE', 'S', 0, 0, 1, 1, '5949', '6949', '7949',"
        " '5102', 0)");
    // Codes that the base fixture may already have are left as they are instead of failing the
    // insert.
    conn().execute(
        "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
        " ('7102', '7102', 'Exportação'), ('5949', '5949', 'Outra saída')"
        " ON CONFLICT DO NOTHING");
    // One customer for each way of placing a party: same state, another state with the country
    // written " brasil ", abroad, and no country at all.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_coun, cust_stat,"
        " cust_status) VALUES ('01000001', '000001', 'Comercial Alfa', 'ALFA', 'BRASIL', 'SP',"
        " '2'), ('01000002', '000002', 'Loja Rio', 'RIO', ' brasil ', 'RJ', '2'),"
        " ('01000003', '000003', 'Importadora Sul', 'SUL', 'Argentina', 'BA', '2'),"
        " ('01000004', '000004', 'Sem País', 'SP0', '', 'RJ', '2')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_coun, dist_stat) VALUES"
        " ('01000009', '000009', 'Fornecedor Beta', 'BRASIL', 'MG')");
    conn().execute(
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('ACA', 'ACABADO'),"
        " ('MAT', 'MATÉRIA-PRIMA')");
    // The register's prices differ from the sheet's (C1 12.5 against 10.555, C3 4 against 3.2), so
    // a row shows where its price came from. C1's rate of 18.456 has a third decimal to show that
    // rates are cut.
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_prmo_fkey,"
        " prod_tipr_fkey, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, prod_defa_tax3,"
        " prod_aliquota_pis, prod_aliquota_cofins, prod_cstp_fkey, prod_csti_fkey,"
        " prod_cstc_fkey, prod_fisc_clas, prod_sell_price, Prod_Trib_Situ_A, Prod_Trib_Situ)"
        " VALUES ('01KIT', 'KIT', 'Kit de Fixação', 'CJ', 'MK', 'ACA', 0, 100, 0, 0, 0, 0, '', '',"
        " '', '7318.15.00', 50, '0', '00'),"
        " ('01C1', 'C1', 'Parafuso', 'UN', NULL, 'MAT', 18.456, 100, 5, 0, 1.65, 7.6, '01', '50',"
        " '01', '7318.15.00', 12.5, '0', '00'),"
        " ('01SUB', 'SUB', 'Conjunto de Porcas', 'CJ', 'MS', 'ACA', 0, 100, 0, 0, 0, 0, '', '',"
        " '', '7318.16.00', 9, '0', '00'),"
        " ('01C3', 'C3', 'Porca', 'UN', NULL, 'MAT', 12, 100, 0, 0, 0, 0, '01', '50', '01',"
        " '7318.16.00', 4, '1', '10')");
    // With prmo_use_child at 0 on both sheets, SUB is listed as a row of its own unless the dialog
    // is told to treat sub-kits as phantoms.
    conn().execute(
        "INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ('MK', 0), ('MS', 0)");
    // 0.335 and 10.555 are chosen so that cutting and rounding differ: 3 x 0.335 = 1.005 gives
    // 1.00 when cut.
    conn().execute(
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_sell_price, prmi_order, prmi_offline_prmo_fkey) VALUES"
        " ('L1', 'MK', '01C1', 0.335, 10.555, 1, NULL), ('L2', 'MK', '01SUB', 2, 0, 2, 'MS'),"
        " ('S1', 'MS', '01C3', 1.5, 3.2, 1, NULL)");
    // The hooks are emptied before the kit dialog is installed; the other way round would remove
    // it again.
    manual_document_dialogs() = {};
    kit::install_kit_dialog();
  }
  // The form goes first, while its hooks are still there, and the clock before the base TearDown,
  // because the pin was given the session's connection.
  void TearDown() override {
    Forms().unload<frmManual_Document>();
    manual_document_dialogs() = {};
    clock.reset();
    InvoicingTest::TearDown();
  }

  // The document of customer `code` under VEND with the kit row (and `others`) listed and the
  // kit row selected.
  frmManual_Document& document(const std::string& code = "000001",
                               const std::vector<ItemRow>& others = {}) {
    // The form is opened through its registered command, and then fetched from the form registry.
    shell::CommandRegistry registry;
    add_manual_document_commands(registry);
    (*registry.find("CALL_Fat_Inclusao_Manual"))();
    frmManual_Document& f = Forms().get<frmManual_Document>();
    choose_type(f, "VEND");
    f.perCliente.SetCode(code);
    // Setting the code is followed by the lookup, which resolves it to the customer whose place
    // decides the CFOP.
    f.perCliente.RaiseLookup(ui::kLookupCode);
    f.optRecalcular_Itens_NAO.SetValue(true);
    // The other rows go in before the kit, so a component already listed stands above it. The
    // tests on row order depend on this.
    for (const ItemRow& r : others) f.add_item_row(r);
    f.add_item_row(row("01KIT", "KIT", 3, 50));
    f.Formata_Itens();
    f.TabNota.SetTab(2);
    select_product(f, "01KIT");
    return f;
  }
  // Matches the start of the entry, so "VEND" finds "VEND - VENDA MANUAL". FAIL() ends this helper
  // and not the test that called it, which goes on with no type chosen.
  static void choose_type(frmManual_Document& f, const std::string& code) {
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (f.cboTipoMovimento.List(i).rfind(code, 0) == 0) return f.cboTipoMovimento.user_select(i);
    FAIL() << "no movement type " << code;
  }
  static ItemRow row(const std::string& product, const std::string& code, double qty,
                     double price) {
    ItemLine l;
    l.product = product;
    l.code = code;
    l.description = code;
    l.unit = "UN";
    // Unlike the 5102 that the dialog proposes, so a component that copied the kit's CFOP would be
    // noticed.
    l.cfop = "5.405";
    l.quantity = qty;
    l.unit_price = price;
    l.list_price = price;
    return item_row(l);
  }
  static void select_product(frmManual_Document& f, const std::string& product) {
    for (int i = 0; i < f.rptItens.Rows().Count(); ++i) {
      ui::ReportRow& r = f.rptItens.Rows().Row(i);
      // Rows without a record are passed over before their product is read.
      if (r.Record() && r.Record()->Item(kProdPkey).Value().text_or_empty() == product) {
        f.rptItens.user_select(r);
        return;
      }
    }
    FAIL() << "no row of " << product;
  }
  // The products of the listed rows, in order.
  static std::vector<std::string> products(frmManual_Document& f) {
    std::vector<std::string> out;
    // Goes through the records in list order, so comparing the result tests positions and repeated
    // products too.
    for (int r = 0; r < f.rptItens.Records().Count(); ++r)
      out.push_back(f.rptItens.Records().Record(r).Item(kProdPkey).Value().text_or_empty());
    return out;
  }
  // Gives the first row of the product. It returns a reference, so it cannot use FAIL(); it notes
  // the failure and falls back to the first record, which needs a list that is not empty.
  static const ui::ReportRecord& listed(frmManual_Document& f, const std::string& product) {
    for (int r = 0; r < f.rptItens.Records().Count(); ++r)
      if (f.rptItens.Records().Record(r).Item(kProdPkey).Value().text_or_empty() == product)
        return f.rptItens.Records().Record(r);
    ADD_FAILURE() << "no row of " << product;
    return f.rptItens.Records().Record(0);
  }
  static double number(const ui::ReportRecord& r, int column) {
    return frmManual_Document::number_of(r.Item(column).Value());
  }
  // Confirms the dialog with the movement type VEND and `choose` applied first.
  void confirm_with(std::function<void(frmManual_Document_Boom&)> choose) {
    // The function is captured by value because the handler runs later, when the form opens the
    // dialog, and by then the parameter is gone.
    host.on_modal<frmManual_Document_Boom>([choose](frmManual_Document_Boom& d) {
      d.cboMoty.user_select("VEND - VENDA MANUAL");
      d.cboUnitario.user_select(kit::kPriceSheet);
      // The first entry filters nothing: with it both C1, a raw material, and SUB, a finished
      // product, come through.
      d.cboTipo_Produto.user_select(0);
      // Runs after the defaults above, so a test can override them, and before the confirmation.
      if (choose) choose(d);
      d.cmdOk.user_click();
    });
  }

  // Optional, so that it can be made after the base fixture is up and released before it goes
  // down.
  std::optional<voq::test::ClockPin> clock;
};

// The rule is first tried directly for each kind of party, then once through the dialog to see
// that choosing a movement type fills in the CFOP.
TEST_F(KitExplosionTest, AMovementTypeProposesTheCfopOfThePartysPlace) {
  const struct {
    const char *cust, *dist, *cfop;
  } cases[] = {
      {"01000001", "", "5102"},          // same state as the branch
      {"01000002", "", "6102"},          // Brazil, read trimmed and upper-cased, another state
      {"01000003", "", "7102"},          // abroad
      {"01000004", "", "5102"},          // no country: the same-state column, its state not read
      {"", "", "5102"},                  // no party at all
      {"01000001", "01000009", "6102"},  // the supplier, of another state, decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cust) + "/" + c.dist);
    EXPECT_EQ(kit::proposed_cfop("01VEND", c.cust, c.dist), c.cfop);
  }
  // This dialog is opened for customer 01000002, in another state, hence 6102. Its description
  // comes along with the code.
  host.on_modal<frmManual_Document_Boom>([](frmManual_Document_Boom& d) {
    d.cboMoty.user_select("VEND - VENDA MANUAL");
    EXPECT_EQ(d.perCFOP.Code(), "6102");
    EXPECT_EQ(d.perCFOP.Description(), "Venda fora do estado");
    d.cmdCancelar.user_click();
  });
  // A cancelled dialog gives back no choices, which tests as false.
  EXPECT_FALSE(kit::show_kit_dialog({.cust_pkey = "01000002"}));
}

// Each step settles the field just refused, so the next refusal shows which check follows. A field
// is settled either by filling it or by disabling it while still empty.
TEST_F(KitExplosionTest, ConfirmingChecksInOrderAndIgnoresWhatTheCallerDisabled) {
  host.on_modal<frmManual_Document_Boom>([this](frmManual_Document_Boom& d) {
    // Queues the expected message, tries to confirm and checks that the dialog has not been
    // accepted.
    const auto expect_refusal = [&](const char* content) {
      host.answer(content, 1);
      d.cmdOk.user_click();
      EXPECT_FALSE(d.Sucess());
    };
    expect_refusal("O campo de Tipo de Movimento não foi preenchido corretamente.");
    // Without this, choosing VEND would propose a CFOP and the check of an empty one could not be
    // reached. It must come before the choice, which reads the code.
    conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '' WHERE moty_pkey = '01VEND'");
    d.cboMoty.user_select("VEND - VENDA MANUAL");
    EXPECT_EQ(d.perCFOP.Code(), "");
    expect_refusal("O campo de CFOP não foi preenchido corretamente.");
    // Disabled while still empty: the check skips it and goes on to the price origin.
    d.perCFOP.SetEnabled(false);
    expect_refusal("A definição sobre a origem do preço unitário não foi preenchida corretamente.");
    d.cboUnitario.user_select(kit::kPriceZero);
    // The field starts with an entry chosen, so it is emptied on purpose to reach its check; the
    // same is done with the taxes below.
    d.cboTotaliza.SetListIndex(-1);
    expect_refusal("A especificação de totalização na nota não foi preenchida corretamente.");
    d.cboTotaliza.SetEnabled(false);
    d.cboImpostos.SetListIndex(-1);
    expect_refusal(
        "A especificação sobre o preenchimento dos campos de impostos na nota não foi "
        "preenchida corretamente.");
    d.cboImpostos.SetEnabled(false);
    expect_refusal("O Tipo de Produto a ser considerado pelo Boom List não foi selecionado.");
    d.cboTipo_Produto.user_select("ACABADO");
    d.cmdOk.user_click();
  });
  // The handler above runs inside this call, whose result is what the final confirmation accepted.
  const std::optional<frmManual_Document::KitChoices> c = kit::show_kit_dialog({});
  ASSERT_TRUE(c);
  // The dialog shows "ACABADO", while the choices carry the type's code.
  EXPECT_EQ(c->type_filter, "ACA");
  // The totals and the taxes were left empty and disabled, and come back as false rather than
  // stopping the confirmation.
  EXPECT_FALSE(c->in_total);
  EXPECT_FALSE(c->register_taxes);
  // Neither this nor the summing below was touched by the test, so these are the dialog's
  // defaults: keep the kit and add to repeated components.
  EXPECT_TRUE(c->keep_kit);
  EXPECT_TRUE(c->sum_repeated);
  EXPECT_FALSE(c->moves_stock);
  EXPECT_EQ(c->cst_pis, "");
}

// Walks through the search step by step: the supplier field opens with the note as price origin,
// the search button with a supplier found, and a located note is dropped as soon as it no longer
// fits the fields.
TEST_F(KitExplosionTest, TheInboundNoteIsLocatedBySupplierSeriesAndPaddedNumber) {
  conn().execute(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code,"
      " fiin_date, fiin_valu) VALUES ('IN1', '01000009', '1', '0000000123', '2024-03-01', 250)");
  host.on_modal<frmManual_Document_Boom>([this](frmManual_Document_Boom& d) {
    EXPECT_FALSE(d.perFornecedor.Enabled());
    d.cboUnitario.user_select(kit::kPriceNote);
    EXPECT_TRUE(d.perFornecedor.Enabled());
    EXPECT_FALSE(d.cmdLocalizar.Enabled());
    // A short code is enough: "9" finds the supplier stored as 000009.
    d.perFornecedor.SetCode("9");
    d.perFornecedor.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(d.perFornecedor.Description(), "Fornecedor Beta");
    EXPECT_TRUE(d.cmdLocalizar.Enabled());
    d.cboSerie.user_select("SÉRIE 1");
    d.txtNumero.SetText("123");
    d.cmdLocalizar.user_click();
    // The number is filled with zeros to ten digits and written back to the field, in the form the
    // note is stored with.
    EXPECT_EQ(d.txtNumero.Text(), "0000000123");
    // The tag holds the key of the located note, and is empty when none is located.
    EXPECT_EQ(d.panNF_Entrada.Tag(), "IN1");
    // The first 13 characters are the ten of the date and the three of the separator; what follows
    // is not compared.
    EXPECT_EQ(d.panNF_Entrada.Caption().substr(0, 13), "01/03/2024 - ");
    // Another number finds nothing: no note stays located.
    d.txtNumero.SetText("124");
    host.answer(
        "A nota fiscal de entrada informada não foi localizada. Verifique os campos de busca e "
        "tente novamente.",
        1);
    d.cmdLocalizar.user_click();
    EXPECT_EQ(d.panNF_Entrada.Tag(), "");
    EXPECT_EQ(d.panNF_Entrada.Caption(), "");
    // The note is located again so that there is something for the change of supplier to clear.
    d.txtNumero.SetText("123");
    d.cmdLocalizar.user_click();
    // No supplier has this code, so the button closes again and the note goes with it.
    d.perFornecedor.user_replace("8");
    EXPECT_FALSE(d.cmdLocalizar.Enabled());
    EXPECT_EQ(d.panNF_Entrada.Tag(), "");
    d.cmdCancelar.user_click();
  });
  EXPECT_FALSE(kit::show_kit_dialog({}));
}

// The fullest explosion: the kit row is removed, the sub-kit opened, and the values cut to two
// decimals. It also tells apart what comes from the sheet, the register and the dialog.
TEST_F(KitExplosionTest, ComponentsReplaceTheKitWithCutQuantitiesChosenTaxesAndStock) {
  frmManual_Document& f = document();
  // The dialog has not been opened yet, so the movement type chosen in it is read with this value.
  conn().execute("UPDATE Moviment_Type SET moty_movi_esto = 0 WHERE moty_pkey = '01VEND'");
  confirm_with([](frmManual_Document_Boom& d) {
    // A movement type that moves no stock locks the stock choice at "NÃO".
    EXPECT_EQ(d.cboMovimenta_Estoque.Text(), "NÃO");
    EXPECT_FALSE(d.cboMovimenta_Estoque.Enabled());
    d.cboManter.user_select("NÃO");
    d.cboImpostos.user_select(kit::kPriceRegister);
    // The one tax code chosen here replaces the register's "01" for PIS; those left alone keep the
    // register's.
    d.cboCST_PIS.user_select(2);  // "02 - ..."
    // Forces SUB to be treated as a phantom although its sheet does not ask for it, so C3 is
    // listed in its place.
    d.chkForcarFantasma.user_click();
  });
  host.answer(kSuccess, 1);
  f.cmdExplodir_Click();
  ASSERT_EQ(products(f), (std::vector<std::string>{"01C1", "01C3"}));
  const ui::ReportRecord& c1 = listed(f, "01C1");
  EXPECT_DOUBLE_EQ(number(c1, kQtde), 1.00);  // 3 x 0.335 = 1.005, cut
  // The sheet's 10.555, cut; rounding up would give 10.56.
  EXPECT_DOUBLE_EQ(number(c1, kUnitario), 10.55);
  EXPECT_DOUBLE_EQ(number(c1, kListPrice), 10.55);  // the unit price, as every writer keeps it
  // The register's 18.456, cut in the same way.
  EXPECT_DOUBLE_EQ(number(c1, kICMS), 18.45);
  EXPECT_EQ(c1.Item(kICMS).Caption(), "18,45%");
  EXPECT_DOUBLE_EQ(number(c1, kIPI), 5);
  EXPECT_EQ(c1.Item(kCSTPIS).Value().text_or_empty(), "02");
  EXPECT_EQ(c1.Item(kCSTIPI).Value().text_or_empty(), "50");  // the register's
  // The dialog's CFOP, without the dot, and not the kit row's 5.405.
  EXPECT_EQ(c1.Item(kCFOP).Value().text_or_empty(), "5102");
  EXPECT_EQ(c1.Item(kMovEstoque).Caption(), "NÃO");
  EXPECT_EQ(c1.Item(kSomaNota).Caption(), "SIM");
  EXPECT_EQ(c1.Item(kNCM).Value().text_or_empty(), "7318.15.00");
  // The sub-kit taken as phantom: its component at 3 x 2 x 1.5.
  const ui::ReportRecord& c3 = listed(f, "01C3");
  EXPECT_DOUBLE_EQ(number(c3, kQtde), 9);
  // The price of SUB's own sheet, where the register has 4.
  EXPECT_DOUBLE_EQ(number(c3, kUnitario), 3.2);
  EXPECT_EQ(c3.Item(kSTB).Value().text_or_empty(), "10");
}

// C1 is already listed with 4 when the explosion brings 1.00 more. Summing gives 5.00; replacing
// leaves 1.00.
TEST_F(KitExplosionTest, AListedComponentIsSummedOrReplacedAsChosen) {
  for (const bool sum : {true, false}) {
    SCOPED_TRACE(sum);
    frmManual_Document& f = document("000001", {row("01C1", "C1", 4, 10.55)});
    confirm_with([sum](frmManual_Document_Boom& d) {
      // Taxes chosen as zero, so the ICMS shows "0%" although the register has 18.456 for C1.
      d.cboImpostos.user_select(kit::kPriceZero);
      // Summing is the dialog's default, so just the other case needs a click.
      if (!sum) d.optRemover.user_click();
    });
    host.answer(kSuccess, 1);
    f.cmdExplodir_Click();
    // The kit stays where it was; the component's old row gives way to one at the end.
    ASSERT_EQ(products(f), (std::vector<std::string>{"01KIT", "01C1", "01SUB"}));
    EXPECT_DOUBLE_EQ(number(listed(f, "01C1"), kQtde), sum ? 5.00 : 1.00);
    EXPECT_EQ(listed(f, "01C1").Item(kICMS).Caption(), "0%");
    // Without the phantom option SUB stays a row of its own: 3 kits x 2 = 6.
    EXPECT_DOUBLE_EQ(number(listed(f, "01SUB"), kQtde), 6);
    Forms().unload<frmManual_Document>();
  }
}

// With the note as price origin, a component takes the note's price if it is there and the
// register's otherwise. C1 is in the note, SUB is not.
TEST_F(KitExplosionTest, PricesComeFromTheLocatedNoteOrTheRegister) {
  // C1 is in the note twice, and the item with the later key is inserted first. Getting 7.5 and
  // not 8.75 shows that the key decides, not the order of insertion.
  conn().execute(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code)"
      " VALUES ('IN1', '01000009', '1', '0000000123');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_unit_pric) VALUES ('I2', 'IN1', '01C1', 8.75), ('I1', 'IN1', '01C1', 7.5)");
  const struct {
    bool locate;
    double c1, sub;
  } cases[] = {{true, 7.5, 9}, {false, 12.5, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locate);
    frmManual_Document& f = document();
    confirm_with([&c](frmManual_Document_Boom& d) {
      d.cboUnitario.user_select(kit::kPriceNote);
      // Leaves the note as price origin but locates none, so even C1 falls back to the register's
      // 12.5.
      if (!c.locate) return;
      d.perFornecedor.SetCode("000009");
      d.perFornecedor.RaiseLookup(ui::kLookupCode);
      d.cboSerie.user_select("SÉRIE 1");
      d.txtNumero.SetText("123");
      d.cmdLocalizar.user_click();
    });
    host.answer(kSuccess, 1);
    f.cmdExplodir_Click();
    EXPECT_DOUBLE_EQ(number(listed(f, "01C1"), kUnitario), c.c1);  // the note's first item
    EXPECT_DOUBLE_EQ(number(listed(f, "01SUB"), kUnitario), c.sub);
    Forms().unload<frmManual_Document>();
  }
}

// The sheet refers to a product that is not registered. If other components are written, the
// missing one is named in the message; if none can be written, the list stays as it was.
TEST_F(KitExplosionTest, ComponentsMissingFromTheRegisterAreNamedNotPassedAsSuccess) {
  conn().execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('L3', 'MK', '01GONE', 1, 3)");
  frmManual_Document& f = document();
  confirm_with([](frmManual_Document_Boom& d) { d.cboManter.user_select("NÃO"); });
  host.answer(
      "A estrutura foi explodida, mas os itens a seguir não constam no cadastro de produtos e "
      "não foram incluídos: 01GONE.",
      1);
  f.cmdExplodir_Click();
  // Two components were written, so the kit row was removed as chosen, in spite of the missing
  // one.
  EXPECT_EQ(products(f), (std::vector<std::string>{"01C1", "01SUB"}));
  const std::vector<std::string> shown = host.dialog_texts();
  // The message with the missing product must take the place of the plain success text, not come
  // before or after it.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), kSuccess), 0);

  // A sheet none of whose components is registered leaves the list, kit row included, as it was.
  conn().execute("DELETE FROM Product WHERE prod_pkey IN ('01C1', '01SUB')");
  // The first explosion removed the kit row, so a new one is listed; the rows of C1 and SUB are
  // still there.
  f.add_item_row(row("01KIT", "KIT", 1, 50));
  f.Formata_Itens();
  select_product(f, "01KIT");
  confirm_with([](frmManual_Document_Boom& d) { d.cboManter.user_select("NÃO"); });
  // The missing products are named in the order of the sheet.
  host.answer(
      "Nenhum dos itens que compõem este produto consta no cadastro de produtos (01C1, 01SUB, "
      "01GONE). A relação de itens não foi alterada.",
      1);
  f.cmdExplodir_Click();
  // The kit stays although its removal was chosen, since there was nothing to put in its place.
  EXPECT_EQ(products(f), (std::vector<std::string>{"01C1", "01SUB", "01KIT"}));
}

// Three ways of ending with no change: a filter that leaves no component, a cancelled dialog, and
// no selected row.
TEST_F(KitExplosionTest, NothingToExplodeOrACancelLeavesTheListAlone) {
  frmManual_Document& f = document();
  // Every component filtered out by the product type.
  confirm_with([](frmManual_Document_Boom& d) {
    // The kit is to be removed and repeated rows replaced, so a list left whole shows that neither
    // was done before the components were known.
    d.cboTipo_Produto.user_select("ACABADO");
    d.cboManter.user_select("NÃO");
    d.optRemover.user_click();
  });
  // SUB was the one component of the finished type. Made a raw material like C1, it is filtered
  // out as well. The dialog has not opened yet, so this is in force when it does.
  conn().execute("UPDATE Product SET prod_tipr_fkey = 'MAT' WHERE prod_pkey = '01SUB'");
  host.answer(
      "Não foi possível determinar os itens que compõem este produto. Verifique a ficha técnica "
      "do mesmo e tente novamente.",
      1);
  f.cmdExplodir_Click();
  host.on_modal<frmManual_Document_Boom>(
      [](frmManual_Document_Boom& d) { d.cmdCancelar.user_click(); });
  f.cmdExplodir_Click();
  // Checked once for both attempts: neither the empty result nor the cancel has touched the kit
  // row.
  EXPECT_EQ(products(f), std::vector<std::string>{"01KIT"});
  // With no row selected the message comes at once, and no handler is registered because no dialog
  // opens.
  f.rptItens.SelectedRows().DeleteAll();
  host.answer("Selecione um produto primeiro!", 1);
  f.cmdExplodir_Click();
}

}  // namespace
}  // namespace invoicing::test
