// The fiscal history register's screen: how a stored history is shown, the rules that tie each
// field to its switch, the searches by code and by CFOP, and the list print's sort choices.
#include <gtest/gtest.h>

#include <string>

#include "core/forms/voq_proc_forms_results.h"
#include "forms/screens/search/frmSearch.h"
#include "registers/screens/fiscal_history/frmHistoricos_Fiscais_Listagem.h"
#include "registers/tests/historico_fiscal_fixture.h"

namespace historico_test {
namespace {

// The ICMS-ST base option selected, by name.
std::string base_option(const frmCadHistoricos_Fiscais& f) {
  if (f.optReducao_ST_Ignorar.Value()) return "ignorar";
  if (f.optReducao_ST_Mesma.Value()) return "mesma";
  if (f.optReducao_ST_Especifica.Value()) return "especifica";
  return "nenhuma";
}

std::string mode_option(const frmCadHistoricos_Fiscais& f) {
  if (f.optST_Sim_Padrao.Value()) return "padrao";
  if (f.optST_Sim_Diferencial.Value()) return "diferencial";
  if (f.optST_Nao.Value()) return "nao";
  return "nenhum";
}

TEST_F(HistoricoFiscalTest, AStoredHistoryIsShownByItsColumns) {
  struct Case {
    const char* columns;
    const char* values;
    const char* mode;
    const char* base;
    double base_value;
    const char* reduction;
    bool memo2;
  } cases[] = {
      {"hifs_icms_st_ignorar_reducao_icms, hifs_icms_st_base_icms", "0, 100", "nao", "mesma", 0,
       "Redução: 100%", false},
      {"hifs_icms_st_base_icms, hifs_add_memo_to", "0, 2", "nao", "mesma", 0, "Redução: 100%",
       true},
      {"hifs_icms_st_padrao, hifs_icms_st_base_icms, hifs_add_memo_to", "1, 60, 3", "padrao",
       "especifica", 60, "Redução: 40%", false},
      {"hifs_icms_st_diferencial, hifs_icms_st_ignorar_reducao_icms, hifs_icms_st_base_icms,"
       " hifs_add_memo_to",
       "1, 1, 55, 0", "diferencial", "ignorar", 0, "Redução: 100%", false},
      {"hifs_icms_st_padrao, hifs_icms_st_diferencial, hifs_icms_st_base_icms", "1, 1, 70",
       "padrao", "especifica", 70, "Redução: 30%", false},
  };
  auto f = open();
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Historicos_Fiscais");
    add_history("7", c.columns, c.values);
    enter_code(*f, "7");
    EXPECT_EQ(f->txtCode.Text(), "007") << c.values;
    EXPECT_EQ(mode_option(*f), c.mode) << c.values;
    EXPECT_EQ(base_option(*f), c.base) << c.values;
    EXPECT_EQ(f->txtBase_ST_Especifica.Value(), c.base_value) << c.values;
    EXPECT_EQ(f->lblReducao.Caption(), c.reduction) << c.values;
    EXPECT_EQ(f->optTo_Memo2.Value(), c.memo2) << c.values;
    EXPECT_EQ(f->optTo_Memo1.Value(), !c.memo2) << c.values;
  }
}

TEST_F(HistoricoFiscalTest, ForcedValuesCodesAndCfopsAreShownWithTheirSwitches) {
  add_history("1",
              "hifs_cfop_alternativo, hifs_cfop_desc, hifs_cfop_outs, hifs_cfop_outs_desc,"
              " hifs_iva, hifs_aliquota_pis, hifs_trib_situ_a, hifs_trib_situ_b, hifs_cson_fkey,"
              " hifs_cstc_fkey, hifs_show_os, hifs_show_pc",
              "'5.102', 'Venda', '6.102', 'Venda fora', 41.27, 1.65, '2', '60', '500', '99', 1, 0");
  add_history("2", "hifs_cfop_alternativo, hifs_cfop_desc, hifs_cfop_outs",
              "'  ', 'sobra', '6.102'");
  auto f = open();
  enter_code(*f, "1");
  EXPECT_EQ(f->chkCFOP_Alternativo.Value(), ui::vbChecked);
  EXPECT_EQ(f->txtCFOP_Code.Text() + "|" + f->txtCFOP_Desc.Text() + "|" +
                f->txtCFOP_OutState_Code.Text() + "|" + f->txtCFOP_OutState_Desc.Text(),
            "5.102|Venda|6.102|Venda fora");
  EXPECT_TRUE(f->txtCFOP_Code.Enabled());
  EXPECT_EQ(f->chkForcarIVA.Value(), ui::vbChecked);
  EXPECT_DOUBLE_EQ(f->txtIVA.Value(), 41.27);
  EXPECT_TRUE(f->txtIVA.Enabled());
  EXPECT_DOUBLE_EQ(f->txtAliquota_PIS.Value(), 1.65);
  EXPECT_EQ(f->chkICMS.Value(), ui::vbUnchecked);
  EXPECT_FALSE(f->txtICMS.Enabled());
  EXPECT_EQ(f->txtICMS.BackColor(), kDisabledFieldColor);
  EXPECT_EQ(f->cboSit_Trib_A.Text().substr(0, 4), "2 - ");
  EXPECT_EQ(f->cboSit_Trib_B.Text().substr(0, 5), "60 - ");
  EXPECT_EQ(f->cboCSOSN.Text().substr(0, 6), "500 - ");
  EXPECT_EQ(f->cboCST_PIS.ListIndex(), 0);
  EXPECT_EQ(f->cboCST_COFINS.Text().substr(0, 5), "99 - ");
  EXPECT_EQ(f->chkDisp_OS.Value(), ui::vbChecked);
  EXPECT_EQ(f->chkDisp_PC.Value(), ui::vbUnchecked);

  // Without an in-state CFOP the other three columns are not shown.
  enter_code(*f, "2");
  EXPECT_EQ(f->chkCFOP_Alternativo.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->txtCFOP_Desc.Text() + f->txtCFOP_OutState_Code.Text(), "");
  EXPECT_FALSE(f->txtCFOP_OutState_Code.Enabled());
  EXPECT_EQ(f->txtCFOP_OutState_Code.BackColor(), kDisabledFieldColor);
  EXPECT_EQ(f->cboSit_Trib_A.ListIndex(), 0);
}

// A code that its list no longer offers stays on the screen, and saving keeps it.
TEST_F(HistoricoFiscalTest, ACodeMissingFromItsListIsKeptOnSave) {
  const auto id = add_history("1", "hifs_trib_situ_b, hifs_cstp_fkey", "'99', '01'");
  auto f = open();
  enter_code(*f, "1");
  EXPECT_EQ(f->cboSit_Trib_B.Text(), "99 - (não cadastrado)");
  press(*f, "BEdit");
  save(*f);
  EXPECT_EQ(scalar("SELECT hifs_trib_situ_b || hifs_cstp_fkey FROM Historicos_Fiscais WHERE"
                   " hifs_id = $1",
                   {db::Value(id)}),
            "9901");
}

TEST_F(HistoricoFiscalTest, TheCodeSearchReadsCodesAsWholeNumbers) {
  const auto twelve = add_history("00012");
  add_history("ABC");  // a code that is no number never matches, nor breaks the search
  const auto seven = add_history("007");
  struct Case {
    const char* typed;
    std::string key;
  } cases[] = {
      {"12", std::to_string(twelve)},
      {"012", std::to_string(twelve)},
      {"00012", std::to_string(twelve)},
      {"7", std::to_string(seven)},
      {"ABC", ""},
      {"1 OR 1=1", ""},
      {"7'", ""},
  };
  auto f = open();
  for (const Case& c : cases) {
    f->txtCode.SetFocus();
    EXPECT_EQ(f->Search(c.typed), !c.key.empty()) << c.typed;
    EXPECT_EQ(f->sCurrentKey, c.key) << c.typed;
  }
  f->txtCode.SetText("7");
  EXPECT_EQ(f->NewByCodeKey(), "00007");
  f->txtName.SetFocus();
  EXPECT_FALSE(f->Search("12"));
}

// Find on the code searches histories by name and text; on a CFOP box, CFOPs by nature.
TEST_F(HistoricoFiscalTest, FindOpensTheSearchOfTheFocusedBox) {
  add_history("004", "hifs_nome, hifs_desc", "'Exportação', ' Imune '");
  const auto wanted = add_history("005", "hifs_nome, hifs_desc", "'Isenção', 'Art. 5'");
  clear_seeded({"Fiscal_Classification"});
  conn().execute(
      "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
      " ('5102', '5.102', 'Venda de mercadoria')");
  auto f = open();
  f->txtCode.SetFocus();
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("isen");
    s.cmdLP_RefreshGrid.user_click();
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  press(*f, "BFind");
  EXPECT_EQ(f->sCurrentKey, std::to_string(wanted));
  EXPECT_EQ(f->txtName.Text(), "Isenção");

  press(*f, "BEdit");
  f->tabHifs.SetTab(1);
  f->chkCFOP_Alternativo.SetValue(ui::vbChecked);
  f->txtCFOP_Code.SetFocus();
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("venda");
    s.cmdLP_RefreshGrid.user_click();
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  press(*f, "BFind");
  EXPECT_EQ(f->txtCFOP_Code.Text() + "|" + f->txtCFOP_Desc.Text(), "5.102|Venda de mercadoria");
}

TEST_F(HistoricoFiscalTest, ACfopKeyFillsTheFocusedCfopAndItsDescription) {
  clear_seeded({"Fiscal_Classification"});
  conn().execute(
      "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
      " ('5102', ' 5.102 ', ' Venda de mercadoria '), ('6102', '6.102', 'Venda interestadual')");
  auto f = open();
  f->tabHifs.SetTab(1);
  f->chkCFOP_Alternativo.SetValue(ui::vbChecked);
  f->txtCFOP_OutState_Code.SetFocus();
  f->txtCFOP_OutState_Code.SetText("6102");  // the key, typed
  EXPECT_TRUE(f->Search("6102"));
  EXPECT_EQ(f->txtCFOP_OutState_Code.Text() + "|" + f->txtCFOP_OutState_Desc.Text(),
            "6.102|Venda interestadual");
  f->txtCFOP_Code.SetFocus();
  f->txtCFOP_Code.SetText("5102");
  EXPECT_TRUE(f->Search("5102"));
  EXPECT_EQ(f->txtCFOP_Code.Text() + "|" + f->txtCFOP_Desc.Text(), "5.102|Venda de mercadoria");

  // A key no CFOP has: the boxes keep their text and the search result is emptied.
  f->txtCFOP_Code.SetText("51'02");
  EXPECT_FALSE(f->Search("51'02"));
  EXPECT_EQ(f->txtCFOP_Code.Text(), "51'02");
  EXPECT_EQ(core::SearchReturnValue(), "");
}

TEST_F(HistoricoFiscalTest, EachSwitchDrivesItsFields) {
  auto f = open();
  f->tabHifs.SetTab(1);
  // Forced values: ticked enables (and focuses) the field; unticked puts 0 and disables it.
  f->chkPIS.SetValue(ui::vbChecked);
  EXPECT_TRUE(f->txtAliquota_PIS.Enabled());
  EXPECT_EQ(f->ActiveControl(), &f->txtAliquota_PIS);
  f->txtAliquota_PIS.SetValue(1.65);
  f->chkPIS.SetValue(ui::vbUnchecked);
  EXPECT_EQ(f->txtAliquota_PIS.Value(), 0);
  EXPECT_FALSE(f->txtAliquota_PIS.Enabled());
  f->chkPIS.SetValue(ui::vbChecked);
  EXPECT_EQ(f->txtAliquota_PIS.Value(), 0);
  f->chkICMS.SetValue(ui::vbChecked);
  EXPECT_EQ(f->txtICMS.BackColor(), kEnabledFieldColor);

  // Alternative CFOPs: unticking empties the four boxes; ticking again leaves them empty.
  f->chkCFOP_Alternativo.SetValue(ui::vbChecked);
  EXPECT_EQ(f->ActiveControl(), &f->txtCFOP_Code);
  f->txtCFOP_Code.SetText("5.102");
  f->txtCFOP_Desc.SetText("Venda");
  f->txtCFOP_Code.SetText("5.101");  // a changed code drops its description
  EXPECT_EQ(f->txtCFOP_Desc.Text(), "");
  f->txtCFOP_OutState_Desc.SetText("Fora");
  f->chkCFOP_Alternativo.SetValue(ui::vbUnchecked);
  f->chkCFOP_Alternativo.SetValue(ui::vbChecked);
  EXPECT_EQ(f->txtCFOP_Code.Text() + f->txtCFOP_OutState_Desc.Text(), "");

  // ICMS-ST: no ICMS-ST unticks the adjusted IVA and goes back to the same reduction.
  f->tabHifs.SetTab(2);
  f->optST_Sim_Padrao.SetValue(true);
  f->chkIgnorar_IVA_Ajustado.SetValue(ui::vbChecked);
  f->optReducao_ST_Especifica.SetValue(true);
  EXPECT_TRUE(f->txtBase_ST_Especifica.Enabled());
  f->txtBase_ST_Especifica.SetValue(70);
  EXPECT_EQ(f->lblReducao.Caption(), "Redução: 30%");
  f->optST_Nao.SetValue(true);
  EXPECT_EQ(f->chkIgnorar_IVA_Ajustado.Value(), ui::vbUnchecked);
  EXPECT_EQ(base_option(*f), "mesma");
  EXPECT_EQ(f->txtBase_ST_Especifica.Value(), 0);
  EXPECT_FALSE(f->txtBase_ST_Especifica.Enabled());
  f->optReducao_ST_Ignorar.user_click();
  EXPECT_EQ(f->txtBase_ST_Especifica.Value(), 100);
  EXPECT_EQ(f->lblReducao.Caption(), "Redução: 0%");
  f->chkIgnorar_IVA_Ajustado.SetValue(ui::vbChecked);
  f->optST_Sim_Diferencial.SetValue(true);
  EXPECT_EQ(f->chkIgnorar_IVA_Ajustado.Value(), ui::vbUnchecked);
}

TEST_F(HistoricoFiscalTest, TheCodeListsOfferEveryCodeAfterABlankEntry) {
  auto f = open();
  struct Case {
    ui::ComboBox& list;
    int count;  // entries, the blank one included
    const char* second;
  } cases[] = {
      {f->cboSit_Trib_A, 10, "0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"},
      {f->cboSit_Trib_B, 16, "00 - Tributada integralmente"},
      {f->cboCSOSN, 11, "101 - Tributada pelo Simples Nacional com permissão de crédito"},
      {f->cboCST_PIS, 34, "01 - Operação Tributável com Alíquota Básica"},
      {f->cboCST_COFINS, 34, "01 - Operação Tributável com Alíquota Básica"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.list.ListCount(), c.count) << c.list.Name();
    EXPECT_EQ(c.list.List(0), "") << c.list.Name();
    EXPECT_EQ(c.list.List(1), c.second) << c.list.Name();
    EXPECT_EQ(c.list.ListIndex(), 0) << c.list.Name();
  }
  EXPECT_EQ(f->Caption(), "Históricos e Exceções Fiscais");
  EXPECT_EQ(f->sTable, "Historicos_Fiscais");
  EXPECT_TRUE(f->optTo_Memo1.Value());
}

TEST_F(HistoricoFiscalTest, TheListPrintSortsByTheChoicesTheRegisterOffers) {
  add_history("002", "hifs_nome, hifs_desc", "'B', 'Alfa'");
  add_history("001", "hifs_nome, hifs_desc", "'A', 'Beta'");
  auto f = open();
  f->ReportSortFields();
  auto* listing = dynamic_cast<frmHistoricos_Fiscais_Listagem*>(f->ReportForm);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->cboOrd1.ListCount(), 2);
  EXPECT_EQ(listing->cboOrd2.ListCount(), 2);
  EXPECT_EQ(listing->cboOrd3.ListCount(), 0);
  EXPECT_EQ(listing->cboOrd1.List(0), std::string("Código") + std::string(44, ' ') + "hifs_code");

  listing->Show();
  listing->cboOrd1.SetListIndex(1);  // by text
  listing->cboOrd2.SetListIndex(1);  // the same again: dropped
  EXPECT_EQ(listing->sort_columns(), (std::vector<std::string>{"hifs_desc"}));
  listing->fill_listing();
  ASSERT_EQ(listing->rptListagem.Records().Count(), 2);
  EXPECT_EQ(listing->rptListagem.Records().Record(0).Item(0).Value().text_or_empty(), "002");
  listing->cboOrd1.SetListIndex(0);
  listing->fill_listing();
  EXPECT_EQ(listing->rptListagem.Records().Record(0).Item(0).Value().text_or_empty(), "001");

  listing->Unload();

  // Print shows it (each time, a closed one being gone) with the register's table and the first
  // choice made.
  for (int i = 0; i < 2; ++i) {
    host.on_modal<frmHistoricos_Fiscais_Listagem>([](frmHistoricos_Fiscais_Listagem& l) {
      EXPECT_EQ(l.sTable, "Historicos_Fiscais");
      EXPECT_EQ(l.Caption(), "Históricos e Exceções Fiscais");
      EXPECT_EQ(l.cboOrd1.ListIndex(), 0);
      EXPECT_TRUE(l.cboOrd2.Visible());
      EXPECT_FALSE(l.cboOrd3.Visible());
      l.cmdFechar.user_click();
    });
  }
  press(*f, "BPrint");
  press(*f, "BPrint");  // again, once the first one was closed
}

}  // namespace
}  // namespace historico_test
