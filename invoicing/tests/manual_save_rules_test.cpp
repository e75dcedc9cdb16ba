// What the manual document checks and sums before it saves: the validation's movement-type,
// rights and city rules, the IPI moved into expenses, and the totals kept by hand in the
// stand-alone window (every row counts, services by the register, withholding off the first
// instalment).
#include "core/screens/forms/form_instances.h"
#include "invoicing/tests/manual_save_fixture.h"

namespace invoicing::test {
namespace {

using namespace manual;

bool listed(const std::vector<std::string>& pending, const std::string& text) {
  return std::find(pending.begin(), pending.end(), text) != pending.end();
}

TEST_F(ManualSaveTest, ValidationRefusesASectionLineForeignRightsAndACityOfAnotherState) {
  constexpr const char* kNoType = "O campo Tipo de Movimento não foi preenchido.";
  constexpr const char* kNotAllowed =
      "O Tipo de Movimento utilizado não é permitido para seu usuário.";
  constexpr const char* kCity = "A Cidade Comercial \"Campinas\" não consta na relação do IBGE.";
  struct Case {
    const char* name;
    std::function<void(frmManual_Document&)> arrange;
    std::vector<std::string> listed, absent;
  };
  const std::vector<Case> cases = {
      {"a clean document", [](frmManual_Document&) {}, {}, {kNoType, kNotAllowed, kCity}},
      {"a section line",
       [](frmManual_Document& f) {
         f.cboTipoMovimento.Click = nullptr;  // a window that leaves the line chosen
         f.cboTipoMovimento.SetListIndex(0);
       },
       {kNoType},
       {kNotAllowed}},
      {"the type given to another user",
       [this](frmManual_Document&) {
         conn().execute(
             "INSERT INTO Moviment_Type_User (mtyu_moty_fkey, mtyu_cuse_fkey, mtyu_nota) VALUES"
             " ('01VEND', 'SOMEONE', 1)");
       },
       {kNotAllowed},
       {kNoType}},
      {"the type given to this user too",
       [this](frmManual_Document&) {
         conn().execute(
             "INSERT INTO Moviment_Type_User (mtyu_moty_fkey, mtyu_cuse_fkey, mtyu_nota) VALUES"
             " ('01VEND', 'SOMEONE', 1), ('01VEND', $1, 1)",
             {db::Value(Session().UserKey)});
       },
       {},
       {kNotAllowed}},
      {"a city named in another state",
       [](frmManual_Document& f) { f.cboDeli_Stat.SetText("RJ"); },
       {kCity},
       {}},
  };
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Moviment_Type_User");
    frmManual_Document& f = document();
    f.optRecalcular_Itens_NAO.SetValue(true);
    add(f, {row("P1", 1, 10)});
    c.arrange(f);
    pending.clear();
    const bool valid = f.ValuesValidation();
    for (const std::string& text : c.listed) EXPECT_TRUE(listed(pending, text)) << c.name << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(listed(pending, text)) << c.name << text;
    EXPECT_EQ(valid, pending.empty()) << c.name;
    Forms().unload<frmManual_Document>();
  }
}

// The IPI joins what the expenses already held, and the memo names its base.
TEST_F(ManualSaveTest, MovingTheIpiAddsItToTheExpenses) {
  frmManual_Document& f = document();
  ItemRow r = row("P1", 1, 100);
  set_cell(r, kIPI, 10.0, "10,00%");
  set_cell(r, kValorBCIPI, vb::Currency::from_units(100), "");
  set_cell(r, kValorIPI, vb::Currency::from_units(10), "");
  f.txtDespesas_Acessorias.SetValue(5);
  f.txtMemo_infAdFisco.SetText("Obs");
  add(f, {r});
  f.Mover_IPI_Despesas();
  EXPECT_EQ(f.txtDespesas_Acessorias.Value(), 15);
  EXPECT_EQ(f.txtMemo_infAdFisco.Text(),
            "Obs. Base de Cálculo do IPI: R$ 100,00 conforme Art 254 Inciso 6o. RIPI/2010.");
  EXPECT_EQ(f.mvarIPI_Valor(), vb::Currency());
}

// Kept by hand, the stand-alone window counts every row, takes services from the product
// register and lets the first instalment carry the taxes withheld; the form counts only the
// rows that add to the document.
TEST_F(ManualSaveTest, TotalsKeptByHandFollowTheWindowsRules) {
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'P2'");
  struct Case {
    bool standalone;
    const char* total;
    const char* services;
    double instalment;
    const char* first_instalment;
  };
  for (const Case c : {Case{true, "160,00", "50,00", 160, "R$ 157,00"},
                       Case{false, "60,00", "0,00", 60, "R$ 60,00"}}) {
    frmManual_Document& f = c.standalone ? standalone_window() : document();
    ItemRow goods = row("P1", 1, 100);
    set_cell(goods, kSomaNota, 2, "NÃO");
    set_cell(goods, kValorIPI, vb::Currency::from_units(10), "");
    ItemRow service = row("P2", 1, 50);
    set_cell(service, kPISFonte, vb::Currency::from_units(3), "");
    add(f, {goods, service});
    EXPECT_EQ(f.txtTotalNota.Text(), c.total) << c.standalone;
    EXPECT_EQ(f.panTotalServicosNota.Caption(), c.services) << c.standalone;
    f.TabNota.user_select_tab(3);
    f.optInstCustomizada.user_click();
    f.txtDias.SetText("30");
    f.txtDias_LostFocus();
    f.txtValor.SetValue(c.instalment);  // the document's total
    f.cmdAdd.user_click();
    f.CalculaTotais(false);
    ASSERT_EQ(f.rptDuplicatas.Records().Count(), 1);
    EXPECT_EQ(f.rptDuplicatas.Records().Record(0).Item(2).Caption(), c.first_instalment)
        << c.standalone;
    close_windows();
  }
}

}  // namespace
}  // namespace invoicing::test

namespace invoicing::test {
namespace {

// Recalculated by the invoice model, each row is written back from its own item: two rows of
// one product keep their own rates and amounts.
TEST_F(ManualSaveTest, RecalculatedRowsOfOneProductKeepTheirOwnTaxes) {
  conn().execute("UPDATE Moviment_Type SET moty_calc_icms = 1 WHERE moty_pkey = '01VEND'");
  for (const bool standalone : {true, false}) {
    frmManual_Document& f = standalone ? standalone_window() : document();
    f.optRecalcular_Itens_SIM.SetValue(true);
    ItemRow a = row("P1", 1, 100), b = row("P1", 1, 200);
    set_cell(a, manual::kICMS, 18.0, "18,00%");
    set_cell(a, manual::kBC, 100.0, "100,00%");
    set_cell(b, manual::kICMS, 12.0, "12,00%");
    set_cell(b, manual::kBC, 100.0, "100,00%");
    add(f, {a, b});
    const auto cell = [&f](int r, int c) {
      return frmManual_Document::number_of(f.rptItens.Records().Record(r).Item(c).Value());
    };
    EXPECT_EQ(cell(0, manual::kICMS), 18) << standalone;
    EXPECT_EQ(cell(1, manual::kICMS), 12) << standalone;
    EXPECT_EQ(cell(0, manual::kValorICMS), 18) << standalone;
    EXPECT_EQ(cell(1, manual::kValorICMS), 24) << standalone;
    close_windows();
  }
}

}  // namespace
}  // namespace invoicing::test
