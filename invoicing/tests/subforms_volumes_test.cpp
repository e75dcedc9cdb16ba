// The volumes of an outgoing document and their contents through the headless Host: what each
// item and batch leaves free, the typed-quantity checks, saves that keep a volume's and its
// lines' keys and observations, the generation from packagings and of empty boxes (each a
// whole replacement), deletion, copies and the line observations written as edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes_Det.h"
#include "invoicing/subforms/volume_store.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using subforms::ContentRow;

class VolumesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ('D1', '1')");
  }
  void item(const std::string& key, const std::string& seq, const std::string& code, double qty,
            const std::string& product = "PR") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty)"
        " VALUES ($1, 'D1', $2, $3, $4, $5, 'UN', $6)",
        {db::Value(key), db::Value(seq), db::Value(product), db::Value(" " + code + " "),
         db::Value("Parafuso " + code), db::Value(qty)});
  }
  void batch(const std::string& item_key, const std::string& lot, double qty) {
    conn().execute(
        "INSERT INTO Kardex_Lote (klot_fiot_fkey, klot_lote_numero_fkey, klot_qtde)"
        " VALUES ($1, $2, $3)",
        {db::Value(item_key), db::Value(lot), db::Value(qty)});
  }
  void packaging(const std::string& product, const std::string& unit, double factor) {
    conn().execute(
        "INSERT INTO Produto_Embalagem (prem_prod_fkey, prem_unidade, prem_fator_conversao)"
        " VALUES ($1, $2, $3)",
        {db::Value(product), db::Value(unit), db::Value(factor)});
  }
  // A volume holding `qty` of the item, written as the contents dialog does.
  std::string packed(const std::string& desc, const std::string& item_key, double qty,
                     const std::string& lot = "") {
    return subforms::save_contents("D1", "", desc, "",
                                   {{item_key, lot, "Parafuso", vb::Currency::from_double(qty)}})
        .volume_key;
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
  static std::string q(vb::Currency c) { return c.to_string(); }

  ui_test::TestHost host;
};

TEST_F(VolumesTest, FreeQuantityPerItemAndBatchCountsOtherVolumesOnly) {
  item("I1", "001", "A", 10);
  item("I2", "002", "B", 10);
  batch("I2", "L6", 6);
  item("I3", "003", "C", 10);
  batch("I3", "LA", 6);
  batch("I3", "LB", 4);
  packed("Caixa 01", "I1", 3);
  const std::string mine = packed("Caixa 02", "I1", 4);

  struct Row {
    std::string code, batch, pending, in_volume;
  };
  auto rows_of = [](const std::vector<ContentRow>& rows) {
    std::vector<Row> out;
    for (const ContentRow& r : rows) out.push_back({r.code, r.batch, q(r.pending), q(r.in_volume)});
    return out;
  };
  auto eq = [](const std::vector<Row>& got, const std::vector<Row>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].code, want[i].code);
      EXPECT_EQ(got[i].batch, want[i].batch);
      EXPECT_EQ(got[i].pending, want[i].pending);
      EXPECT_EQ(got[i].in_volume, want[i].in_volume);
    }
  };
  // A new volume: what all volumes leave. Batched items show a row per batch and the part tied
  // to no batch only when there is one.
  eq(rows_of(subforms::content_rows("D1", "")), {{"A", "", "3", "0"},
                                                 {"B", "", "4", "0"},
                                                 {"B", "L6", "6", "0"},
                                                 {"C", "LA", "6", "0"},
                                                 {"C", "LB", "4", "0"}});
  // The volume holding 4 while another holds 3: its own 4 are not counted against it.
  eq(rows_of(subforms::content_rows("D1", mine)), {{"A", "", "7", "4"},
                                                   {"B", "", "4", "0"},
                                                   {"B", "L6", "6", "0"},
                                                   {"C", "LA", "6", "0"},
                                                   {"C", "LB", "4", "0"}});
}

TEST_F(VolumesTest, ContentsDialogChecksTypedQuantitiesAndSaving) {
  item("I1", "001", "A", 10);
  packed("Caixa 01", "I1", 3);
  frm_ConsultaNotaFiscal_Volumes_Det f;
  f.txtDesc.SetText("  ");
  f.VoqLoad("D1", "");
  f.Show();
  ui::ReportRow& row = f.rptDetail.Rows().Row(0);
  ui::ReportColumn& qty = *f.rptDetail.Columns().Find(5);

  struct Case {
    const char* typed;
    const char* refusal;  // null: taken
    const char* shown;
  };
  const Case cases[] = {
      {"abc", kInvalidQuantity, "0,00"},
      {"7,01", kOverPending, "0,00"},
      {"0", nullptr, "0,00"},
      {"7", nullptr, "7,00"},
      {"2,5", nullptr, "2,50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    f.rptDetail.user_edit(row, qty, std::string(c.typed));
    EXPECT_EQ(row.Record()->Item(5).Caption(), c.shown);
  }
  // A blank description is refused before anything is written.
  host.answer(kNoDescription, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out_Volumes"), "1");

  f.txtDesc.SetText(" Caixa 02 ");
  f.txtMemo.SetText(" frágil ");
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(scalar("SELECT fiov_desc || '|' || fiov_memo FROM Fiscal_Document_Out_Volumes"
                   " WHERE fiov_desc = 'Caixa 02'"),
            "Caixa 02|frágil");
  EXPECT_EQ(scalar("SELECT SUM(fivd_qty)::text FROM Fiscal_Document_Out_Volumes_Detail"), "5.5000");
}

TEST_F(VolumesTest, NothingToPackIsRefused) {
  frm_ConsultaNotaFiscal_Volumes_Det f;
  f.txtDesc.SetText("Caixa 01");
  f.VoqLoad("D1", "");
  f.Show();
  host.answer(kNoContents, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out_Volumes"), "0");
}

// Saving an existing volume keeps its key and each kept line's key and observation; a line
// given no quantity is removed.
TEST_F(VolumesTest, SavingContentsKeepsKeysAndObservations) {
  item("I1", "001", "A", 10);
  item("I2", "002", "B", 10);
  const std::string key = subforms::save_contents("D1", "", "Caixa 01", "frágil",
                                                  {{"I1", "", "A", vb::Currency::from_units(2)},
                                                   {"I2", "", "B", vb::Currency::from_units(3)}})
                              .volume_key;
  const std::string line = scalar(
      "SELECT fivd_pkey FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiot_fkey = 'I1'");
  subforms::set_line_memo(line, "amassado ");

  frm_ConsultaNotaFiscal_Volumes_Det f;
  f.txtDesc.SetText("Caixa 01");
  f.VoqLoad("D1", key);
  EXPECT_EQ(f.txtMemo.Text(), "frágil");
  f.Show();
  f.rptDetail.user_edit(f.rptDetail.Rows().Row(0), *f.rptDetail.Columns().Find(5),
                        std::string("6"));
  f.rptDetail.user_edit(f.rptDetail.Rows().Row(1), *f.rptDetail.Columns().Find(5),
                        std::string("0"));
  f.cmdSalvar.user_click();

  EXPECT_EQ(scalar("SELECT fiov_pkey || '|' || fiov_memo FROM Fiscal_Document_Out_Volumes"),
            key + "|frágil");
  EXPECT_EQ(scalar("SELECT string_agg(fivd_pkey || '|' || fivd_qty || '|' || fivd_memo, ';')"
                   " FROM Fiscal_Document_Out_Volumes_Detail"),
            line + "|6.0000|amassado ");
}

// What another workstation packed after the dialog read the free quantities is checked again
// when saving: nothing is written and the grid shows what is free now.
TEST_F(VolumesTest, SaveRefusesWhatAnotherVolumeTookMeanwhile) {
  item("I1", "001", "A", 10);
  frm_ConsultaNotaFiscal_Volumes_Det f;
  f.txtDesc.SetText("Caixa 02");
  f.VoqLoad("D1", "");
  f.Show();
  f.rptDetail.user_edit(f.rptDetail.Rows().Row(0), *f.rptDetail.Columns().Find(5),
                        std::string("8"));
  packed("Caixa 01", "I1", 5);
  host.answer(kOverPending, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out_Volumes"), "1");
  EXPECT_EQ(f.rptDetail.Rows().Row(0).Record()->Item(3).Caption(), "5,00");
}

TEST_F(VolumesTest, PackagingPlanFillsBoxesAndNumbersThemAcrossItems) {
  using subforms::ItemPackagings;
  const auto units = [](double v) { return vb::Currency::from_double(v); };
  const std::vector<ItemPackagings> items = {{"I1", "A", "a", units(10), {}},
                                             {"I2", "B", "b", units(9), {}},
                                             {"I3", "C", "c", units(2), {}},
                                             {"I4", "D", "d", units(5), {}},
                                             {"I5", "E", "e", units(0), {}}};
  const std::vector<std::optional<vb::Currency>> factors = {units(3), units(3), units(3), units(0),
                                                            units(3)};
  std::vector<std::string> got;
  for (const subforms::PlannedVolume& v : subforms::plan_from_packagings(items, factors))
    got.push_back(v.desc + "=" + q(v.line->qty));
  EXPECT_EQ(got, (std::vector<std::string>{"Caixa 01 - A=3", "Caixa 02 - A=3", "Caixa 03 - A=3",
                                           "Caixa 04 - A=1", "Caixa 05 - B=3", "Caixa 06 - B=3",
                                           "Caixa 07 - B=3", "Caixa 08 - C=2"}));
}

TEST_F(VolumesTest, GeneratingFromPackagingsAsksFirstThenReplacesThePacking) {
  item("I1", "001", "A", 10, "PA");
  item("I2", "002", "B", 4, "PB");
  item("I3", "003", "C", 4, "PC");  // no packaging: no volume
  packaging("PA", "CX", 3);
  packaging("PB", "CX", 10);
  packaging("PB", "PC", 2);
  const std::string old_volume = packed("Velha", "I1", 1);

  frm_ConsultaNotaFiscal_Volumes f;
  f.VoqLoad("D1");
  f.Show();
  host.answer(
      "Confirma geração de volumes com base nas embalagens cadastradas? ATENÇÃO, a "
      "definição atual de volumes será excluída.",
      ui::vbYes);
  host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
    EXPECT_EQ(d.panMessage.Caption(),
              "Selecione a embalagem comercializada dentre as opções disponíveis para item B-"
              "PARAFUSO B");
    // The choice waits with no transaction open.
    EXPECT_EQ(Session().Connection().transaction_depth(), 0);
    for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
      if (d.cboGeneric.List(i) == "Unidade: PC | Qtde por Embalagem: 2,00")
        d.cboGeneric.SetListIndex(i);
    ASSERT_GE(d.cboGeneric.ListIndex(), 0);
    d.cmdOk.user_click();
  });
  host.answer("Embalagens criadas.", ui::vbOK);
  f.cmdEmbalagem.user_click();

  EXPECT_EQ(scalar("SELECT string_agg(fiov_desc || '=' || COALESCE(fivd_qty::text, '-'), ';'"
                   " ORDER BY fiov_desc) FROM Fiscal_Document_Out_Volumes"
                   " LEFT JOIN Fiscal_Document_Out_Volumes_Detail ON fivd_fiov_fkey = fiov_pkey"),
            "Caixa 01 - A=3.0000;Caixa 02 - A=3.0000;Caixa 03 - A=3.0000;Caixa 04 - A=1.0000;"
            "Caixa 05 - B=2.0000;Caixa 06 - B=2.0000");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out_Volumes_Detail"
                   " WHERE fivd_fiov_fkey = '" +
                   old_volume + "'"),
            "0");
  EXPECT_EQ(f.rptVolumes.Records().Count(), 6);
}

// A replacement that fails midway leaves the old packing whole.
TEST_F(VolumesTest, FailedReplacementKeepsTheOldPacking) {
  item("I1", "001", "A", 10);
  packed("Caixa 01", "I1", 4);
  std::vector<subforms::PlannedVolume> plan = {{"Caixa 01", std::nullopt},
                                               {std::string(300, 'x'), std::nullopt}};
  conn().execute(
      "ALTER TABLE Fiscal_Document_Out_Volumes ADD CONSTRAINT short_desc"
      " CHECK (length(fiov_desc) < 100)");
  EXPECT_THROW(subforms::replace_packing("D1", plan), std::exception);
  EXPECT_EQ(scalar("SELECT fiov_desc || '=' || fivd_qty FROM Fiscal_Document_Out_Volumes"
                   " JOIN Fiscal_Document_Out_Volumes_Detail ON fivd_fiov_fkey = fiov_pkey"),
            "Caixa 01=4.0000");
}

TEST_F(VolumesTest, EmptyBoxesDeletionCopiesAndLineObservations) {
  item("I1", "001", "A", 10);
  frm_ConsultaNotaFiscal_Volumes f;
  f.VoqLoad("D1");
  f.Show();
  const char* ask_empty =
      "Confirma geração de volumes vazios (sem discriminação de itens) com base em uma "
      "quantidade de volumes informada manualmente? ATENÇÃO, a definição atual de volumes será "
      "excluída.";
  host.answer(ask_empty, ui::vbYes);
  host.on_modal<frmGeneric_Numeric>([](frmGeneric_Numeric& d) {
    d.txtValor.SetValue(2.5);  // halves go to the even neighbour
    d.cmdOk.user_click();
  });
  host.answer("Volumes criados.", ui::vbOK);
  f.cmdAuto.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(fiov_desc, ';' ORDER BY fiov_desc)"
                   " FROM Fiscal_Document_Out_Volumes"),
            "Caixa 01;Caixa 02");

  // Contents for the first box through "Detalhar", then one copy of it.
  f.rptVolumes.user_select(f.rptVolumes.Rows().Row(0));
  host.on_modal<frm_ConsultaNotaFiscal_Volumes_Det>([](frm_ConsultaNotaFiscal_Volumes_Det& d) {
    EXPECT_EQ(d.txtDesc.Text(), "Caixa 01");
    d.rptDetail.user_edit(d.rptDetail.Rows().Row(0), *d.rptDetail.Columns().Find(5),
                          std::string("2"));
    d.cmdSalvar.user_click();
  });
  f.cmdDetalhes.user_click();
  f.rptVolumes.user_select(f.rptVolumes.Rows().Row(0));
  ASSERT_EQ(f.rptDetail.Rows().Count(), 1);
  f.rptDetail.user_edit(f.rptDetail.Rows().Row(0), *f.rptDetail.Columns().Find(5),
                        std::string("lacrado"));
  host.on_modal<frmGeneric_Numeric>([](frmGeneric_Numeric& d) {
    d.txtValor.SetValue(1);
    d.cmdOk.user_click();
  });
  host.answer("Confirma a criação de 1 volumes com base no selecionado?", ui::vbYes);
  f.cmdDuplicar.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(fiov_desc || '=' || fivd_qty || '/' || fivd_memo, ';'"
                   " ORDER BY fiov_desc) FROM Fiscal_Document_Out_Volumes"
                   " JOIN Fiscal_Document_Out_Volumes_Detail ON fivd_fiov_fkey = fiov_pkey"),
            "Caixa 01=2.0000/lacrado;Caixa 03=2.0000/");

  // "No" keeps the volume; "Yes" removes it with its lines.
  f.rptVolumes.user_select(f.rptVolumes.Rows().Row(0));
  host.answer("Confirma exclusão do volume atual?", ui::vbNo);
  f.cmdExcluir.user_click();
  EXPECT_EQ(f.rptVolumes.Records().Count(), 3);
  f.rptVolumes.user_select(f.rptVolumes.Rows().Row(0));
  host.answer("Confirma exclusão do volume atual?", ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(fiov_desc, ';' ORDER BY fiov_desc)"
                   " FROM Fiscal_Document_Out_Volumes"),
            "Caixa 02;Caixa 03");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out_Volumes_Detail"), "1");
}

}  // namespace
}  // namespace invoicing::test
