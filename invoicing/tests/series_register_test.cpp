// The fiscal series register and its list: keys from the numbering routine, the model rule,
// the checks listed together, the orientation written only for model "55", the signature kept
// encrypted, the list's flags, its right and the refused deletion of a series in use.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/series/frmFiscal_Series.h"
#include "invoicing/screens/series/frmFiscal_Series_Maint.h"
#include "invoicing/tests/dispatch_fixture.h"
#include "platform/ui/report_row.h"

namespace invoicing::test {
namespace {

// Works the series editor and its list through their controls and checks what reaches
// Fiscal_Series. SetUp removes series '1', which leaves the table empty, so numbering starts at
// "1" and tests can insert fixed keys of their own. Choosing a model enables, locks or clears
// other controls, so the tests that save pick the model before they fill the fields depending on
// it. Messages of failed checks arrive in pending, while the list's questions and refusals go
// through host.
class SeriesRegisterTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    conn().execute("DELETE FROM Fiscal_Series WHERE seri_pkey = '1'");
  }
  // An editor for a new series (or the one of `key`) with a name, a number and a model.
  std::unique_ptr<frmFiscal_Series> editor(const std::string& key = "") {
    // The key is loaded between Load and Show, so the form appears with the stored series already
    // in it; without a key it opens for a new one.
    auto f = std::make_unique<frmFiscal_Series>();
    f->Load();
    if (!key.empty()) f->VoqLoad(key);
    f->Show();
    return f;
  }
  void fill(frmFiscal_Series& f, const std::string& model_text) {
    // The blanks around the name are there to be trimmed: the saved rows show "Notas".
    f.txtName.SetText("  Notas  ");
    f.cboSerie.SetText("001");
    f.cboModelo.user_select(model_text);
  }
  std::string row(const std::string& key) {
    // In SQL a NULL operand makes the whole || chain NULL, so the two columns expected to be empty
    // at times get a marker: '-' for the orientation and the word NULL for the last one.
    return scalar(
        "SELECT seri_name || '|' || seri_serie || '|' || seri_modelo || '|' ||"
        " COALESCE(seri_orientacao_danfe::text, '-') || '|' || seri_ecf || '|' ||"
        " COALESCE(seri_cash_mofi_fkey, 'NULL') FROM Fiscal_Series WHERE seri_pkey = $1",
        {db::Value(key)});
  }
};

TEST_F(SeriesRegisterTest, NewSeriesAreNumberedAndTheOrientationIsWrittenOnlyForModel55) {
  auto f = editor();
  fill(*f, "Modelo 55 - NF-e (Nota Fiscal Eletrônica)");
  f->cboOrientacao_Danfe.user_select(1);
  // Nine digits against a limit of eight: "123456789" is stored as "12345678". List position 1,
  // chosen above, is stored as 2 and turns back into position 1 when the series is opened again.
  f->cboSerie.SetText("123456789");
  f->cmdSalvar.user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(row("1"), "Notas|12345678|55|2|0|NULL");

  auto g = editor("1");
  EXPECT_EQ(g->cboOrientacao_Danfe.ListIndex(), 1);
  g->cboModelo.user_select("Modelo 65 - NFC-e (Nota Fiscal Eletrônica do Consumidor)");
  EXPECT_FALSE(g->cboOrientacao_Danfe.Enabled());
  g->cmdSalvar.user_click();
  EXPECT_EQ(row("1"), "Notas|12345678|65|2|0|NULL");  // the old orientation stays

  // A series saved from the start as model 2D has no orientation, which row() shows as '-', and it
  // gets the seri_ecf flag.
  auto h = editor();
  fill(*h, "Modelo 2D - ECF");
  h->cboEquipamento.user_select("DARUMA");
  h->cmdSalvar.user_click();
  EXPECT_EQ(row("2"), "Notas|001|2D|-|1|NULL");
  EXPECT_TRUE(pending.empty());
}

TEST_F(SeriesRegisterTest, TheModelRuleClearsAndLocksWhatTheModelDoesNotUse) {
  auto f = editor();
  // Filled so that the switch to model 59 has something to clear.
  f->txtRPT.SetText("LIVRE.rpt");
  f->cboModelo.user_select("Modelo 59 - CF-e SAT");
  EXPECT_TRUE(f->cboEquipamento.Enabled());
  EXPECT_TRUE(f->txtSAT_SIGNAC.Enabled());
  EXPECT_TRUE(f->chkSAT_Nuvem.Enabled());
  EXPECT_EQ(f->chkSAT_Nuvem.Value(), 0);
  // Model 59 ticks this box and locks it, so the user cannot untick it.
  EXPECT_EQ(f->chkShow_Print.Value(), 1);
  EXPECT_FALSE(f->chkShow_Print.Enabled());
  EXPECT_EQ(f->txtRPT.Text(), "");
  // The device, the CNPJ and chkSAT_Nuvem get values here so that the switch to 55 has to wipe
  // them and not merely disable them.
  f->cboEquipamento.user_select("SWEDA");
  f->txtSAT_CNPJ_Softhouse.SetText("11222333000181");
  f->chkSAT_Nuvem.user_click();
  f->cboModelo.user_select("Modelo 55 - NF-e (Nota Fiscal Eletrônica)");
  EXPECT_EQ(f->cboEquipamento.Text(), "");
  EXPECT_FALSE(f->cboEquipamento.Enabled());
  EXPECT_EQ(f->txtSAT_CNPJ_Softhouse.Text(), "");
  EXPECT_EQ(f->chkSAT_Nuvem.Value(), 0);
  EXPECT_FALSE(f->chkSAT_Nuvem.Enabled());
  EXPECT_TRUE(f->cboOrientacao_Danfe.Enabled());
  f->cboModelo.user_select("Modelo 1 ou Livre");
  EXPECT_TRUE(f->txtRPT.Enabled());
  EXPECT_TRUE(f->chkPrint_Vivi_Number.Enabled());
}

TEST_F(SeriesRegisterTest, EveryFailedCheckIsListedTogetherAndNothingIsSaved) {
  // With this setting on, the settlement check joins the list for both models tried below.
  Marn_Generic::SaveSetting("SELLER_QUITAR_DUPLICATA_AV", "S", "1", "", "");
  auto f = editor();
  f->txtName.SetText("   ");
  f->cboModelo.user_select("Modelo 59 - CF-e SAT");
  f->cmdSalvar.user_click();
  EXPECT_TRUE(f->loaded());
  // Comparing whole vectors fixes the order of the messages as well as their number. A name of
  // three blanks counts as missing, and model 59 adds the device, CNPJ and signature checks.
  EXPECT_EQ(pending, (std::vector<std::string>{kSeriesNameMissing, kSeriesNumberMissing,
                                               kSeriesDeviceMissing, kSeriesCnpjMissing,
                                               kSeriesSignacMissing, kSeriesSettlementMissing}));
  // Cleared so that the second save is judged alone. Under model 55 the three checks of model 59
  // give way to the one on the orientation.
  pending.clear();
  f->txtName.SetText("NF-e");
  f->cboSerie.SetText(" ");  // one blank is a series number
  f->cboModelo.user_select("Modelo 55 - NF-e (Nota Fiscal Eletrônica)");
  f->cmdSalvar.user_click();
  EXPECT_EQ(pending, (std::vector<std::string>{kSeriesDanfeMissing, kSeriesSettlementMissing}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Series"), "0");
}

TEST_F(SeriesRegisterTest, TheSatSignatureIsStoredEncryptedAndShownInClear) {
  auto f = editor();
  fill(*f, "Modelo 59 - CF-e SAT");
  f->cboEquipamento.user_select("ELGIN");
  f->txtSAT_CNPJ_Softhouse.SetText("11222333000181");
  f->txtSAT_SIGNAC.SetText("ASSINATURA-SECRETA");
  f->cmdSalvar.user_click();
  const std::string stored = scalar("SELECT seri_sat_signac FROM Fiscal_Series");
  // rfind from position 0 tests for a prefix: the stored text carries the ENC1: mark.
  EXPECT_EQ(stored.rfind("ENC1:", 0), 0u);
  EXPECT_EQ(stored.find("SECRETA"), std::string::npos);
  // A fresh editor reads the row back, so the clear text comes from the stored column and not from
  // the first form's control.
  auto g = editor("1");
  EXPECT_EQ(g->txtSAT_SIGNAC.Text(), "ASSINATURA-SECRETA");
  EXPECT_EQ(g->cboEquipamento.Text(), "ELGIN");
  EXPECT_TRUE(g->txtSAT_SIGNAC.Enabled());
}

TEST_F(SeriesRegisterTest, TheListShowsEverySeriesAndNeedsTheRightToChangeThem) {
  // Series '2' has NULL in both flags: the first is shown as "?ERR?" and the second as blank. Rows
  // are ordered by name, so it comes before series '1'.
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_serie, seri_modelo, seri_inativo,"
      " seri_default) VALUES ('1', 'B Inativa', '1', '55', 1, 1), ('2', 'A Estranha', '2', '1',"
      " NULL, NULL)");
  frmFiscal_Series_Maint list;
  list.Show();
  // Column 3 shows the reverse of seri_inativo: a stored 1 appears as "NÃO".
  auto shown = [&](int i) {
    const ui::ReportRecord* r = list.rptSeries.Rows().Row(i).Record();
    return r->Item(0).Value().text_or_empty() + "|" + r->Item(3).Value().text_or_empty() + "|" +
           r->Item(4).Value().text_or_empty();
  };
  ASSERT_EQ(list.rptSeries.Rows().Count(), 2);
  EXPECT_EQ(shown(0), "A Estranha|?ERR?|");
  EXPECT_EQ(shown(1), "B Inativa|NÃO|SIM");

  // No modal handler is set yet, so the click has to end at this message without opening the
  // editor.
  host.answer(kSeriesNoRight, ui::vbOK);
  list.cmdNovo.user_click();

  grant_function("MANUTENÇÃO DE SÉRIES FISCAIS");
  // Renamed directly in the table, so the new name and the move to the second row can appear only
  // through a reload.
  conn().execute("UPDATE Fiscal_Series SET seri_name = 'C Depois' WHERE seri_pkey = '2'");
  host.on_modal<frmFiscal_Series>([](frmFiscal_Series& e) { e.cmdFechar.user_click(); });
  list.cmdNovo.user_click();  // closing without saving still reloads the list
  EXPECT_EQ(shown(1), "C Depois|?ERR?|");
}

TEST_F(SeriesRegisterTest, ASeriesInUseCannotBeDeletedAndStaysListed) {
  grant_function("MANUTENÇÃO DE SÉRIES FISCAIS");
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES ('1', 'Usada', 0),"
      " ('2', 'Livre', 0)");
  // This document is what keeps series '1' from being deleted.
  document("D1");
  frmFiscal_Series_Maint list;
  list.Show();
  list.rptSeries.user_select(list.rptSeries.Rows().Row(1));  // "Usada"
  host.answer(kSeriesDeleteQuestion, ui::vbYes);
  // Answered without a text, because the message goes on after its fixed opening; the opening and
  // the table name are checked separately below.
  host.answer(ui::vbOK);
  list.cmdExcluir.user_click();
  EXPECT_EQ(host.dialogs().back().instruction, "Impossível Excluir");
  EXPECT_EQ(host.dialogs().back().text.rfind(kSeriesDeleteRefused, 0), 0u);
  EXPECT_NE(host.dialogs().back().text.find("fiscal_document_out"), std::string::npos);
  EXPECT_EQ(list.rptSeries.Rows().Count(), 2);
  // The refusal left both rows listed, so "Livre", first by name, is still row 0.
  list.rptSeries.user_select(list.rptSeries.Rows().Row(0));  // "Livre"
  host.answer(kSeriesDeleteQuestion, ui::vbYes);
  list.cmdExcluir.user_click();
  EXPECT_EQ(list.rptSeries.Rows().Count(), 1);
  EXPECT_EQ(scalar("SELECT string_agg(seri_pkey, ',') FROM Fiscal_Series"), "1");
}

}  // namespace
}  // namespace invoicing::test
