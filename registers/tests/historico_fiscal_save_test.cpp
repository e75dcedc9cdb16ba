// Saving, checking and deleting fiscal histories through the register's toolbar: what a new
// history stores, what an update leaves alone, how the ICMS-ST choices are written, the
// validation message, and deletions refused while something points to the history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "registers/fiscal_history/historico_fiscal_store.h"
#include "registers/tests/historico_fiscal_fixture.h"

namespace historico_test {
namespace {

TEST_F(HistoricoFiscalTest, ANewHistoryStoresItsDefaultsAndIsCurrentAtOnce) {
  // A history with forced values is shown first: the new one takes none of them.
  add_history("001", "hifs_trib_situ_b, hifs_icms, hifs_icms_st_padrao, hifs_show_orc",
              "'00', 18, 1, 0");
  auto f = open();
  enter_code(*f, "1");
  ASSERT_EQ(f->chkICMS.Value(), ui::vbChecked);
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  enter_code(*f, "7");
  ASSERT_TRUE(f->bIsEditing);
  f->txtName.SetText("  Venda isenta  ");
  f->txtDesc.SetText("Isento conforme art. 5º; valor retido @FONTE_$");
  save(*f);
  EXPECT_FALSE(f->bIsEditing);

  const std::string id = scalar("SELECT hifs_id FROM Historicos_Fiscais WHERE hifs_code = '007'");
  EXPECT_EQ(f->sCurrentKey, id);  // current without searching it again
  EXPECT_EQ(f->txtCode.Text(), "007");
  EXPECT_EQ(scalar("SELECT hifs_code || '|' || hifs_nome || '|' || hifs_desc FROM"
                   " Historicos_Fiscais WHERE hifs_id = $1",
                   {db::Value(id)}),
            "007|Venda isenta|Isento conforme art. 5º; valor retido @FONTE_$");
  struct Case {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"num_nonnulls(hifs_trib_situ_a, hifs_trib_situ_b, hifs_cson_fkey, hifs_icms,"
       " hifs_base_icms, hifs_iva, hifs_cstp_fkey, hifs_cstc_fkey, hifs_aliquota_pis,"
       " hifs_aliquota_cofins)",
       "0"},
      {"hifs_cfop_alternativo || hifs_cfop_desc || hifs_cfop_outs || hifs_cfop_outs_desc", ""},
      {"concat_ws(',', hifs_icms_st_padrao, hifs_icms_st_diferencial,"
       " hifs_icms_st_ignorar_iva_ajustado, hifs_icms_st_ignorar_reducao_icms,"
       " hifs_icms_st_base_icms::int)",
       "0,0,0,0,0"},
      {"concat_ws(',', hifs_show_os, hifs_show_orc, hifs_show_pv, hifs_show_nf, hifs_show_pc)",
       "0,1,1,1,1"},
      {"hifs_add_memo_to", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scalar(std::string("SELECT ") + c.expression +
                     " FROM Historicos_Fiscais WHERE hifs_code = '007'"),
              c.expected)
        << c.expression;
  }

  // Editing it now changes that row; no second history appears.
  press(*f, "BEdit");
  f->txtName.SetText("Venda isenta SP");
  save(*f);
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || max(hifs_nome) FROM Historicos_Fiscais"
                   " WHERE hifs_code <> '001'"),
            "1 Venda isenta SP");
}

TEST_F(HistoricoFiscalTest, NewProposesTheNextThreeDigitCode) {
  add_history("007");
  add_history("12345");  // a five-digit code does not move the three-digit numbering
  auto f = open();
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "008");
  EXPECT_FALSE(f->txtCode.Enabled());
  EXPECT_TRUE(f->optST_Nao.Value());
  save(*f);
  EXPECT_EQ(scalar("SELECT string_agg(hifs_code, ',' ORDER BY hifs_id) FROM Historicos_Fiscais"),
            "007,12345,008");
}

TEST_F(HistoricoFiscalTest, AnUpdateKeepsTheCodeAndTheColumnsNoScreenEdits) {
  const auto id = add_history(
      "12345",
      "hifs_nome, hifs_mpfor_id, hifs_aliquota_ipi, hifs_icms_st_diferencial_com_base_ajustada_3",
      "'Antigo', 'F01', 5.5, 1");
  auto f = open();
  enter_code(*f, "12345");
  ASSERT_EQ(f->sCurrentKey, std::to_string(id));
  press(*f, "BEdit");
  f->txtName.SetText("Novo");
  f->chkICMS.SetValue(ui::vbChecked);
  f->txtICMS.SetValue(12);
  save(*f);
  EXPECT_EQ(scalar("SELECT concat_ws('|', hifs_code, hifs_nome, hifs_icms::numeric(9,2),"
                   " hifs_mpfor_id, hifs_aliquota_ipi::numeric(9,2),"
                   " hifs_icms_st_diferencial_com_base_ajustada_3) FROM Historicos_Fiscais"),
            "12345|Novo|12.00|F01|5.50|1");
}

// The ICMS-ST mode and base as they are written, for each combination of the screen.
TEST_F(HistoricoFiscalTest, TheIcmsStChoicesAreWrittenByModeAndBase) {
  enum Mode { None, Standard, Differential };
  enum Base { Ignore, Same, Specific };
  struct Case {
    Mode mode;
    Base base;
    bool ignore_adjusted_iva;
    const char* expected;  // padrao, diferencial, ignorar IVA, ignorar redução, base
  } cases[] = {
      {Standard, Ignore, true, "1,0,1,1,100.00"},
      {Standard, Same, false, "1,0,0,0,0.00"},
      {Standard, Specific, false, "1,0,0,0,45.50"},
      {Differential, Ignore, true, "0,1,0,1,100.00"},
      {Differential, Specific, false, "0,1,0,0,45.50"},
      {None, Specific, true, "0,0,0,0,0.00"},
  };
  auto f = open();
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Historicos_Fiscais");
    f->sCurrentKey.clear();
    f->txtCode.SetText("1");
    switch (c.mode) {
      case None:
        f->optST_Nao.SetValue(true);
        break;
      case Standard:
        f->optST_Sim_Padrao.SetValue(true);
        break;
      case Differential:
        f->optST_Sim_Diferencial.SetValue(true);
        break;
    }
    ui::OptionButton* base[] = {&f->optReducao_ST_Ignorar, &f->optReducao_ST_Mesma,
                                &f->optReducao_ST_Especifica};
    base[c.base]->SetValue(true);
    f->txtBase_ST_Especifica.SetValue(45.5);
    f->chkIgnorar_IVA_Ajustado.SetValue(c.ignore_adjusted_iva ? ui::vbChecked : ui::vbUnchecked);
    ASSERT_TRUE(f->VoqSave());
    EXPECT_EQ(scalar("SELECT concat_ws(',', hifs_icms_st_padrao, hifs_icms_st_diferencial,"
                     " hifs_icms_st_ignorar_iva_ajustado, hifs_icms_st_ignorar_reducao_icms,"
                     " hifs_icms_st_base_icms::numeric(9,2)) FROM Historicos_Fiscais"),
              c.expected)
        << c.mode << " " << c.base;
  }
}

TEST_F(HistoricoFiscalTest, ForcedValuesAndCodesAreStoredExactlyAndTypedTextsAsParameters) {
  auto f = open();
  f->txtCode.SetText("3");
  f->txtName.SetText("D'Ávila'); DROP TABLE Historicos_Fiscais; --");
  f->chkCFOP_Alternativo.SetValue(ui::vbChecked);
  f->txtCFOP_Code.SetText("5.949");
  f->txtCFOP_Desc.SetText("Outra saída");
  f->txtCFOP_OutState_Code.SetText("6.949");
  f->txtCFOP_OutState_Desc.SetText("Outra saída interestadual");
  f->chkForcarIVA.SetValue(ui::vbChecked);
  f->txtIVA.SetValue(41.27);
  f->chkPIS.SetValue(ui::vbChecked);
  f->txtAliquota_PIS.SetValue(1.65);
  f->cboSit_Trib_A.SetListIndex(3);                       // "2 - ..."
  f->cboSit_Trib_B.SetListIndex(1);                       // "00 - ..."
  f->cboCSOSN.SetListIndex(f->cboCSOSN.ListCount() - 1);  // "900 - ..."
  f->optTo_Memo2.SetValue(true);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT concat_ws('|', hifs_nome, hifs_cfop_alternativo, hifs_cfop_outs_desc,"
                   " hifs_iva, hifs_aliquota_pis, hifs_trib_situ_a, hifs_trib_situ_b,"
                   " hifs_cson_fkey, hifs_add_memo_to) FROM Historicos_Fiscais"),
            "D'Ávila'); DROP TABLE Historicos_Fiscais; --|5.949|Outra saída interestadual|"
            "41.2700|1.6500|2|00|900|2");
}

// A save that the database refuses leaves nothing behind, is reported, and the form stays
// editing with the typed data.
TEST_F(HistoricoFiscalTest, ARefusedSaveWritesNothingAndKeepsEditing) {
  conn().execute(
      "ALTER TABLE Historicos_Fiscais ADD CONSTRAINT nome_recusado CHECK (hifs_nome <> 'X')");
  auto f = open();
  press(*f, "BNew");
  f->txtName.SetText("X");
  host.answer(kConfirmSave, ui::vbYes);
  host.answer(ui::vbOK);  // the error handler's report
  host.answer(kNotSaved, ui::vbOK);
  press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtName.Text(), "X");
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Historicos_Fiscais"), "0");
  EXPECT_FALSE(host.ended());
}

TEST_F(HistoricoFiscalTest, TheValidationListsEveryFailedFieldWithItsCount) {
  const std::string kBase =
      "O %Base de Cálculo utilizado no cálculo do ICMS-ST (operação subsequente) é inválido. "
      "Ele precisa ser maior que 0 (zero) e menor que 100 (cem).";
  struct Case {
    const char* code;
    bool alternative_cfop;
    bool specific;
    double base;
    std::string expected;
  } cases[] = {
      {" ", false, false, 0, "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"", true, false, 0,
       "Informações inválidas nos campos\rCódigo, CFOP no Estado, Descrição CFOP no Estado, "
       "CFOP Fora do Estado, Descrição CFOP Fora do Estado\r5 erros  foram detectados!"},
      {"", true, true, 100,
       "Informações inválidas nos campos\rCódigo, CFOP no Estado, Descrição CFOP no Estado, "
       "CFOP Fora do Estado, Descrição CFOP Fora do Estado, " +
           kBase + "\r6 erros  foram detectados!"},
      {"1", false, true, 0, "Informação inválida no campo\r" + kBase + "\r1 erro  foi detectado!"},
      {"1", false, true, 150,
       "Informação inválida no campo\r" + kBase + "\r1 erro  foi detectado!"},
      {"1", false, true, -5, "Informação inválida no campo\r" + kBase + "\r1 erro  foi detectado!"},
      {"1", false, true, 50, ""},
      {"1", false, false, 150, ""},  // a base no option uses is not checked
  };
  auto f = open();
  for (const Case& c : cases) {
    f->txtCode.SetText(c.code);
    f->chkCFOP_Alternativo.SetValue(c.alternative_cfop ? ui::vbChecked : ui::vbUnchecked);
    (c.specific ? f->optReducao_ST_Especifica : f->optReducao_ST_Mesma).SetValue(true);
    f->txtBase_ST_Especifica.SetValue(c.base);
    EXPECT_EQ(f->ValuesValidation(), c.expected) << c.code << " " << c.base;
  }
}

TEST_F(HistoricoFiscalTest, AReferencedHistoryIsNotDeletedAndTheUserIsToldWhatUsesIt) {
  const auto used = add_history("001", "hifs_nome", "'Usado'");
  const auto free = add_history("002", "hifs_nome", "'Livre'");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_fonte_pis_hifs_id) VALUES ('010001', $1)",
      {db::Value(used)});
  conn().execute("INSERT INTO Moviment_Type (moty_pkey, moty_hifs_id) VALUES ('010002', $1)",
                 {db::Value(used)});
  conn().execute(
      "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id) VALUES ('010003', $1)",
      {db::Value(used)});

  auto f = open();
  enter_code(*f, "1");
  ASSERT_EQ(f->sCurrentKey, std::to_string(used));
  host.answer("Você tem Certeza?", ui::vbYes);
  host.answer(
      "Este histórico fiscal não pode ser excluído, pois ainda é usado por:\r\n"
      "- Tipos de Movimento: 2\r\n- Exceções fiscais de Tipos de Movimento: 1",
      ui::vbOK);
  host.answer(kNotSaved, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(f->sCurrentKey, std::to_string(used));
  EXPECT_EQ(scalar("SELECT count(*) FROM Historicos_Fiscais"), "2");

  enter_code(*f, "2");
  ASSERT_EQ(f->sCurrentKey, std::to_string(free));
  host.answer("Você tem Certeza?", ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_EQ(f->txtName.Text(), "");
  EXPECT_EQ(scalar("SELECT string_agg(hifs_code, ',') FROM Historicos_Fiscais"), "001");
}

TEST_F(HistoricoFiscalTest, NewDefaultsAreSetOnlyForTheExactNewKey) {
  auto f = open();
  f->chkDisp_OS.SetValue(ui::vbChecked);
  f->chkDisp_NF.SetValue(ui::vbUnchecked);
  f->optST_Sim_Padrao.SetValue(true);
  EXPECT_TRUE(f->VoqBeforeAction("BNEW"));
  EXPECT_EQ(f->chkDisp_OS.Value(), ui::vbChecked);
  EXPECT_TRUE(f->optST_Sim_Padrao.Value());
  EXPECT_TRUE(f->VoqBeforeAction("BNew"));
  EXPECT_EQ(f->chkDisp_OS.Value(), ui::vbUnchecked);
  EXPECT_EQ(f->chkDisp_NF.Value(), ui::vbChecked);
  EXPECT_TRUE(f->optST_Nao.Value());
  EXPECT_TRUE(f->optReducao_ST_Mesma.Value());
  EXPECT_EQ(f->AdditionalCodeCondition(), "");
}

}  // namespace
}  // namespace historico_test
