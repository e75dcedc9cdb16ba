// The item dialog's checks and save through the headless Host: every finding in one list with
// nothing written, the zero-value question, a loaded item's update leaving its product,
// quantity, price, sequence and seller alone, new items keyed by the numbering, the IBS/CBS
// row's groups, and the item and its IBS/CBS row written in one transaction.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/tests/subforms_item_fixture.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace invoicing::test {
namespace {

// The tests drive the dialog as a user would and mostly check the rows read back from the
// database, not the controls. Message answers and modal handlers are queued before the click that
// raises them, because the click returns only when the save has run.
class ItemSaveTest : public ItemFixture {
 protected:
  // "&Salvar" on the dialog: the findings listed, when the pending window came up.
  std::vector<std::string> save(frm_ConsultaNotaFiscal_Item& f, bool findings = false) {
    // The handler fills this vector by reference while the click on Salvar is still running, so it
    // is registered before the click. With findings false no handler is set and the result is
    // empty.
    std::vector<std::string> rows;
    if (findings)
      host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
        for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
          rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
        d.cmdSair.user_click();
      });
    f.cmdSalvar.user_click();
    return rows;
  }
  // Cast to text, a numeric keeps its column's scale, so 20 reads back as "20.0000"; a database
  // NULL is expected as the word "NULL".
  std::string column(const std::string& key, const std::string& col) {
    return scalar("SELECT " + col + "::text FROM Fiscal_Document_Out_Item WHERE fiot_pkey = '" +
                  key + "'");
  }
  // Goes through the item because the IBS/CBS row holds fiot_id and not the key. A missing row and
  // a NULL column read differently, which the group tests depend on.
  std::string ibs(const std::string& key, const std::string& col) {
    return scalar("SELECT " + col +
                  "::text FROM Fiscal_Document_Out_Item_IBSCBS JOIN Fiscal_Document_Out_Item"
                  " ON fiotic_fiot_id = fiot_id WHERE fiot_pkey = '" +
                  key + "'");
  }
};

TEST_F(ItemSaveTest, LoadedItemIsUpdatedAsShown) {
  item("I1", {{"fiot_tax1_redu", "30"},
              {"fiot_cson_fkey", "101"},
              {"fiot_csti_fkey", "50"},
              {"fiot_kard_fkey", "9"},
              {"fiot_aliquota_transparencia", "12.5"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  // The field shows the taxed share of the base while the column stores the reduction: 80 typed
  // here becomes 100 - 80 = 20 in fiot_tax1_redu, replacing the loaded 30.
  f.txtBaseICMS_Perc.user_enter(80);
  f.txtDesc_NF.user_replace("Outra descrição");
  pick(f, f.cboCSOSN, "");
  pick(f, f.cboCST_IPI, "");
  pick(f, f.cboCST_PIS, "");
  reach(f, f.txtCENQU_IPI);
  // A blank code is not stored blank: fiot_spcei_id is expected to hold 999.
  f.txtCENQU_IPI.user_replace(" ");
  reach(f, f.txtFCI);
  f.txtFCI.user_replace("b01f70af-10bf-4b1f-848c-65ff57f616fe");
  f.cboTotal_Nota.user_select("NÃO");
  reach(f, f.cbo_motDesICMS);
  f.cbo_motDesICMS.user_select("10 - Deficiente Condutor (Convênio ICMS 38/12)");
  f.txtCEST.user_replace("  ");
  // Surrounding spaces are trimmed on saving; the blank CEST above trims to nothing and is stored
  // as NULL.
  f.txtPedidoCliente.user_replace(" PC-1 ");
  reach(f, f.txtICMS_pST);
  f.txtICMS_pST.user_enter(4.5);
  // No CST for PIS is a finding: choose it back, then confirm the change.
  EXPECT_EQ(save(f, true),
            std::vector<std::string>{"A situação tributária do PIS informada é inválida."});
  // The refused save left the dialog open with the other edits in place, so correcting this one
  // field lets the second save write them together.
  pick(f, f.cboCST_PIS, "01");
  host.answer("Alterar Item", ui::vbYes);
  save(f);
  EXPECT_TRUE(f.Success());
  EXPECT_FALSE(f.Visible());
  // Edited columns are mixed with ones the update must leave as loaded, such as quantity 3 and
  // sequence 007, so a save that writes too much fails like one that writes too little.
  const std::vector<std::pair<const char*, const char*>> stored = {
      {"fiot_tax1_redu", "20.0000"},  {"fiot_qty", "3.0000"},
      {"fiot_unit_pric", "50.0000"},  {"fiot_sequ", "007"},
      {"fiot_prod_desc", "Notebook"}, {"fiot_sell_fkey", "V9"},
      {"fiot_kard_fkey", "9"},        {"fiot_aliquota_transparencia", "12.5000"},
      {"fiot_cson_fkey", "NULL"},     {"fiot_csti_fkey", "NULL"},
      {"fiot_spcei_id", "999"},       {"fiot_numero_fci", "B01F70AF-10BF-4B1F-848C-65FF57F616FE"},
      {"fiot_entra_total_nf", "0"},   {"fiot_motDesICMS", "10"},
      {"fiot_cest", "NULL"},          {"fiot_cust_invo", "PC-1"},
      {"fiot_icms_pST", "4.5000"},
  };
  for (const auto& [col, want] : stored) EXPECT_EQ(column("I1", col), want) << col;
}

TEST_F(ItemSaveTest, FindingsAreListedTogetherAndNothingIsWritten) {
  product("P9", "INATIVO", {{"prod_type", "4"}});
  // Both products have prod_type 4. The family code 01999999 is what spares I2 the inactive
  // finding that I1 gets.
  product("P8", "BALCAO", {{"prod_type", "4"}, {"prod_fal3_fkey", "01999999"}});
  item("I1", {{"fiot_prod_bar__code", "INATIVO"}, {"fiot_prod_unit", " "}});
  item("I2", {{"fiot_prod_bar__code", "BALCAO"}});
  {
    frm_ConsultaNotaFiscal_Item& f = open("I1");
    f.Show();
    // A rate that leaves its range keeps the focus until corrected, so it comes from outside
    // the field here, as from the model's recalculation.
    f.txtICMS.SetValue(-1);
    // 120 and, for ISS, 100.01 lie above the limit of 100, the second by a hundredth, so rounding
    // to whole percents before the check would miss it.
    f.txtBaseICMS_Perc.SetValue(120);
    f.txtISS.SetValue(100.01);
    f.txtIPI.user_enter(5);  // with IPI, its CST is checked
    pick(f, f.cboCST_IPI, "");
    type_ncm(f, "8471301");
    reach(f, f.txtFCI);
    f.txtFCI.user_replace("B01F70AF10BF4B1F848C65FF57F616FE");
    reach(f, f.txtCEST);
    f.txtCEST.user_replace("12");  // what a product card once took
    pick(f, f.cboOrigem, "");
    const std::vector<std::string> rows = save(f, true);
    // Compared as sets because the order does not matter here. The ten messages come from the
    // inactive product and the blank unit in the rows, and from the eight fields changed above.
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()),
              (std::set<std::string>{
                  "O produto selecionado encontra-se em situação cadastral de INATIVO. Para "
                  "movimentar este produto solicite ao administrador do sistema a sua alteração "
                  "cadastral para ATIVO.",
                  "O percentual de ICMS informado é inválido.",
                  "O percentual da base de cálculo do ICMS informado é inválido.",
                  "O percentual de ISS informado é inválido.",
                  "A Origem deve ser 0, 1, 2, 3, 4, 5, 6, 7 ou 8.",
                  "A situação tributária do IPI informada é inválida.",
                  "O NCM (Classificação Fiscal) informado é inválido.",
                  "O Nº da FCI informado não está no formato correto. Verifique cada dígito e "
                  "informe inclusive os hífens.",
                  "Unidade de Medida inválida.",
                  "O Código CEST deve ter 7 dígitos (por exemplo 01.001.00)."}));
    EXPECT_FALSE(f.Success());
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(column("I1", "fiot_tax1_rate"), "0.0000");
  }
  // The direct-sale family is never reported inactive; under the Simples Nacional an empty
  // CSOSN is a finding, and with IPI 0 its CST is not checked.
  Session().SimplesNacional = true;
  frm_ConsultaNotaFiscal_Item& f = open("I2");
  f.Show();
  // An update leaves a loaded item's quantity alone, so the test enables the field itself to get a
  // bad value into the check.
  f.txtQty.SetEnabled(true);
  f.txtQty.user_enter(-2);
  EXPECT_EQ(save(f, true),
            (std::vector<std::string>{
                "A quantidade do produto ou serviço é inválida.",
                "A CSOSN (Código de Situação da Operação no Simples Nacional) deve ser 101, 102, "
                "103, 201, 202, 203, 300, 400, 500 ou 900."}));
}

TEST_F(ItemSaveTest, ZeroPriceOrQuantityAsksFirst) {
  item("I1", {{"fiot_unit_pric", "0"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  // This rate is the marker for the whole test: if any of the saves below wrote the row,
  // fiot_tax1_rate would read 12.0000 and not 0.0000.
  f.txtICMS.user_enter(12);
  host.answer(
      "O preço unitário ou a quantidade informada está zerada. Esta posição só deve ser "
      "utilizada em casos de complemento. Confirma essa posição?",
      ui::vbNo);
  // A zero price is a question and not a finding, so no pending window is awaited. No ends the
  // save before the change is confirmed, and the dialog stays open.
  save(f);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(column("I1", "fiot_tax1_rate"), "0.0000");
  // Yes to it, No to the change: still nothing.
  host.answer("ATENÇÃO!", ui::vbYes);
  host.answer("Alterar Item", ui::vbNo);
  save(f);
  EXPECT_FALSE(f.Success());
  EXPECT_EQ(column("I1", "fiot_tax1_rate"), "0.0000");
}

TEST_F(ItemSaveTest, NewItemsTakeTheNextKeyWithTheirProductAndSeller) {
  item("I1");  // keys of another form do not count
  // A key is ## followed by 32 digits padded with zeros: 31 zeros and 1 for the first, 30 zeros
  // and 42 for the one after 41.
  const std::string first = "##" + std::string(31, '0') + "1";
  const std::string after41 = "##" + std::string(30, '0') + "42";
  // Runs one complete insertion on a fresh dialog and returns the key it was given. The product is
  // chosen before quantity, price and unit are typed, so the typed values are the last ones set.
  auto add = [this](double qty, double price) {
    frm_ConsultaNotaFiscal_Item& f = fresh();
    f.VoqNew("D1");
    f.Show();
    choose_product(f);
    f.txtQty.user_enter(qty);
    f.txtProd_SellPrice.user_enter(price);
    f.txtUnidade.user_replace("CX");
    pick(f, f.cboIBSCBS_CST, "000");
    pick(f, f.cboIBSCBS_cClassTrib, "000001");
    pick(f, f.cboCST_PIS, "01");
    pick(f, f.cboCST_COFINS, "01");
    host.answer("Inserir Item", ui::vbYes);
    save(f);
    EXPECT_TRUE(f.Success());
    return f.ItemKey();
  };
  EXPECT_EQ(add(2, 10.25), first);
  for (const auto& [col, want] :
       std::vector<std::pair<const char*, const char*>>{{"fiot_fiou_fkey", "D1"},
                                                        {"fiot_prod_fkey", "P1"},
                                                        {"fiot_qty", "2.0000"},
                                                        {"fiot_unit_pric", "10.2500"},
                                                        {"fiot_sequ", "001"},
                                                        {"fiot_prod_desc", "Notebook 789"},
                                                        {"fiot_prod_alia", "NB"},
                                                        {"fiot_prod_buy__pric", "1234.5678"},
                                                        {"fiot_sell_fkey", "V1"},
                                                        {"fiot_sell_fkey_efet", "V1"},
                                                        {"fiot_prod_unit", "CX"}})
    EXPECT_EQ(column(first, col), want) << col;
  EXPECT_EQ(ibs(first, "fiotic_cClassTrib"), "000001");
  // Renaming the first key to 41 leaves number 1 free, so the next insertion shows that numbering
  // goes on from the highest key and does not fill the gap.
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_pkey = $1 WHERE fiot_pkey = $2",
                 {db::Value("##" + std::string(30, '0') + "41"), db::Value(first)});
  EXPECT_EQ(add(1, 5), after41);
  EXPECT_EQ(column(after41, "fiot_sequ"), "001");
}

TEST_F(ItemSaveTest, NewItemNeedsAProduct) {
  frm_ConsultaNotaFiscal_Item& f = fresh();
  f.VoqNew("D1");
  f.Show();
  // The other fields get acceptable values, so the missing product is the single finding left to
  // report.
  f.txtUnidade.user_replace("UN");
  type_ncm(f, "84713012");
  pick(f, f.cboOrigem, "0");
  pick(f, f.cboCST_ICMS, "00");
  pick(f, f.cboCST_PIS, "01");
  pick(f, f.cboCST_COFINS, "01");
  EXPECT_EQ(save(f, true), std::vector<std::string>{"Selecione o produto do item."});
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item"), "0");
}

TEST_F(ItemSaveTest, IbsCbsRowFollowsTheChoicesAndTheGroupRules) {
  // Each case adds its columns to a stored row with CST 200 and saves without editing the
  // reduction or regular fields. A null cbs_red means that the row must be gone afterwards.
  struct Case {
    const char* name;
    Columns stored;
    bool clear_classification;
    const char *cbs_red, *uf_red, *uf_efet, *regular_cst, *regular_cbs;
  };
  // The reductions stand or fall together: a CBS reduction of 60 keeps the UF one as 0.0000, while
  // an effective UF rate of 7 without any reduction is cleared. The regular group needs both code
  // and classification: CST 000 with amount 3 alone becomes NULL, and with 000001 added both are
  // kept.
  const std::vector<Case> cases = {
      {"only the CBS reduction: all six kept",
       {{"fiotic_gIBSCBS_gCBS_gRed_pRedAliq", "60"}, {"fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet", "0"}},
       false,
       "60.0000",
       "0.0000",
       "0.0000",
       "NULL",
       "NULL"},
      {"no reduction: all six NULL whatever the rates",
       {{"fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet", "7"},
        {"fiotic_gIBSCBS_gTribRegular_CSTReg", "000"},
        {"fiotic_gIBSCBS_gTribRegular_vTribRegCBS", "3"}},
       false,
       "NULL",
       "NULL",
       "NULL",
       "NULL",
       "NULL"},
      {"regular code and classification",
       {{"fiotic_gIBSCBS_gTribRegular_CSTReg", "000"},
        {"fiotic_gIBSCBS_gTribRegular_cClassTribReg", "000001"},
        {"fiotic_gIBSCBS_gTribRegular_vTribRegCBS", "3"}},
       false,
       "NULL",
       "NULL",
       "NULL",
       "000",
       "3.0000"},
      {"no classification: the row goes", {}, true, nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item("I1");
    Columns row = {{"fiotic_cst", "200"}, {"fiotic_cClassTrib", "200001"}};
    row.insert(row.end(), c.stored.begin(), c.stored.end());
    ibscbs("I1", row);
    frm_ConsultaNotaFiscal_Item& f = open("I1");
    f.Show();
    if (c.clear_classification) pick(f, f.cboIBSCBS_cClassTrib, "");
    host.answer("Alterar Item", ui::vbYes);
    save(f);
    ASSERT_TRUE(f.Success());
    if (c.cbs_red == nullptr) {
      EXPECT_EQ(ibs("I1", "fiotic_id"), "<none>");
    } else {
      EXPECT_EQ(ibs("I1", "fiotic_gIBSCBS_gCBS_gRed_pRedAliq"), c.cbs_red);
      EXPECT_EQ(ibs("I1", "fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq"), c.uf_red);
      EXPECT_EQ(ibs("I1", "fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet"), c.uf_efet);
      EXPECT_EQ(ibs("I1", "fiotic_gIBSCBS_gTribRegular_CSTReg"), c.regular_cst);
      EXPECT_EQ(ibs("I1", "fiotic_gIBSCBS_gTribRegular_vTribRegCBS"), c.regular_cbs);
    }
    // The next case inserts I1 again, so both tables are emptied. The IBS/CBS rows go first
    // because they point at the item through fiotic_fiot_id.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item_IBSCBS");
    conn().execute("DELETE FROM Fiscal_Document_Out_Item");
  }
}

TEST_F(ItemSaveTest, ItemAndItsIbsCbsRowAreSavedTogetherOrNotAtAll) {
  item("I1", {{"fiot_tax1_redu", "30"}});
  ibscbs("I1", {{"fiotic_cst", "200"}, {"fiotic_cClassTrib", "200001"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  f.txtBaseICMS_Perc.user_enter(50);
  reach(f, f.txtIBSCBS_pIBSUF);
  f.txtIBSCBS_pIBSUF.user_enter(1e7);  // beyond what the column holds: the statement fails
  host.answer("Alterar Item", ui::vbYes);
  // The handler is called directly so that the exception arrives here, where the test expects it.
  EXPECT_ANY_THROW(f.cmdSalvar_Click());
  // Depth 0 shows that the failed save ended its transaction; left open, it would take in the
  // statements that follow on this connection.
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(column("I1", "fiot_tax1_redu"), "30.0000");
  EXPECT_FALSE(f.Success());
  // An item deleted meanwhile is reported, and no IBS/CBS row is left pointing nowhere.
  reach(f, f.txtIBSCBS_pIBSUF);
  f.txtIBSCBS_pIBSUF.user_enter(1);
  conn().execute("DELETE FROM Fiscal_Document_Out_Item_IBSCBS");
  conn().execute("DELETE FROM Fiscal_Document_Out_Item");
  host.answer("Alterar Item", ui::vbYes);
  host.answer(ui::vbOK);
  save(f);
  EXPECT_FALSE(f.Success());
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_IBSCBS"), "0");
}

TEST_F(ItemSaveTest, EntriesTellWhetherTheItemWasSaved) {
  item("I1");
  // Opened with false, the dialog is for viewing, with saving and importing disabled. The handler
  // is registered first because the entry shows the dialog modally and returns after it closes.
  host.on_modal<frm_ConsultaNotaFiscal_Item>([](frm_ConsultaNotaFiscal_Item& d) {
    EXPECT_FALSE(d.cmdSalvar.Enabled());
    EXPECT_FALSE(d.cmdImportacao.Enabled());
    d.cmdCancelar.user_click();
  });
  EXPECT_FALSE(subforms::show_document_item("I1", false));
  host.on_modal<frm_ConsultaNotaFiscal_Item>([this](frm_ConsultaNotaFiscal_Item& d) {
    EXPECT_TRUE(d.cmdSalvar.Enabled());
    EXPECT_EQ(d.ItemKey(), "I1");
    // The confirmation comes up while the Enter key below is being handled, so its answer has to
    // be queued before it.
    host.answer("Alterar Item", ui::vbYes);
    // Enter in the NCM field saves like "&Salvar".
    d.mskClass_Fiscal.user_focus();
    d.user_key(ui::vbKeyReturn);
  });
  // The document viewer reaches the dialog through the entries installed for the session.
  subforms::install_subform_entries();
  // True because the item was saved; the cancelled dialog above gave false.
  EXPECT_TRUE(viewer::viewer_dialogs().detail_item("I1", true));
}

}  // namespace
}  // namespace invoicing::test
