// The seller card: a seller is chosen by its employee of the session's company and site, saved
// with its lines of business in one transaction and deleted with them; the checks, the goal
// arithmetic, the day restrictions and the flow procedure as stored and shown.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/settings/marn_generic_settings.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_record.h"
#include "registers/screens/seller/frmSeller.h"
#include "registers/screens/seller/frmSeller_Report.h"
#include "registers/tests/finance_register_fixture.h"
#include "security/screens/login/frmValidateUser.h"

namespace {

using registers::frmSeller;

// Exercises the seller card from the employee field through to the tables Seller and Seller_Ramo.
// Choosing an employee sets sCurrentKey and loads that seller or empties the card, so pick comes
// before any other field is filled. The lines of business live in a grid until VoqSave writes them
// together with the seller, and lines_of reads back what was stored. Further tests cover the
// toolbar, the employee search, the goal names, the printed list and two connections saving the
// same seller.
class SellerCardTest : public finance_register_test::FinanceRegisterTest {
 protected:
  // The base SetUp runs first because the inserts need its connection. Employee keys put 01001 or
  // 02001 before the code: 010010000123 belongs to the session's company and site, while
  // 020010000125 exists only to be rejected.
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES"
        " ('010010000123', '0000123', 'Maria Silva'), ('010010000124', '0000124', 'Joao'),"
        " ('020010000125', '0000125', 'Outra Empresa')");
    conn().execute(
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'VAREJO'), ('R2', 'ATACADO'),"
        " ('R3', 'INDUSTRIA')");
    // A key with the characters an array of keys must keep apart.
    conn().execute("INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ($1, 'ESPECIAL')",
                   {db::Value("R,\"9\\")});
  }

  // Goes the way of a user: focus, typed text, then the lookup event. It is the lookup that
  // completes "123" to 0000123 and loads the card, so setting the text alone would leave
  // sCurrentKey as it was.
  static void pick(frmSeller& f, const std::string& code) {
    f.perEmployee.SetFocus();
    f.perEmployee.user_replace(code);
    f.perEmployee.RaiseLookup(ui::kLookupCode);
  }

  // Adds through the button's handler, so the checks for a missing or repeated line apply here too
  // and may raise a message that the test must have queued.
  static void add_line(frmSeller& f, const std::string& desc) {
    f.cboRamo.SetListIndex(Voq_Proc_find(f, desc));
    f.cmdAdicionar_Click();
  }
  // Gives the index of the first entry with that description, or -1, which as a list index means
  // nothing is selected.
  static int Voq_Proc_find(frmSeller& f, const std::string& desc) {
    for (int i = 0; i < f.cboRamo.ListCount(); ++i) {
      if (f.cboRamo.List(i) == desc) return i;
    }
    return -1;
  }

  // A valid new seller for the employee typed.
  static void fill(frmSeller& f, const std::string& code, const std::string& alias) {
    // The employee is picked first, since that empties or reloads the card and would wipe an
    // alias, type or rate entered earlier.
    pick(f, code);
    f.txtAlia.SetText(alias);
    // Index 0 is stored as type 2 and index 1 as type 4, so the list position is not the value
    // found in sell_type.
    f.cboTipo.SetListIndex(0);
    f.txtRate.SetValue(5);
  }

  // The keys are sorted so that the order of insertion does not matter, and coalesce turns the
  // null that string_agg gives for no rows into an empty string.
  std::string lines_of(const std::string& key) {
    return scalar(
        "SELECT coalesce(string_agg(sera_ramo_fkey, ',' ORDER BY sera_ramo_fkey), '') FROM"
        " Seller_Ramo WHERE sera_sell_fkey = $1",
        {db::Value(key)});
  }
};

TEST_F(SellerCardTest, ATypedEmployeeCodeGivesTheSellersKeyAndANewSellerIsSavedWithItsLines) {
  auto f = open<frmSeller>();
  fill(*f, "123", "Maria's");
  EXPECT_EQ(f->perEmployee.Code(), "0000123");
  EXPECT_EQ(f->perEmployee.Description(), "Maria Silva");
  EXPECT_EQ(f->sCurrentKey, "010010000123");
  f->txtMeta_Anual.SetValue(1200);
  // The argument names the field that was changed. The annual goal is spread over the months, 1200
  // / 12 = 100, and the quarter shows 3 x 100 = 300,00.
  f->Calc_Metas("txtMeta_Anual");
  EXPECT_EQ(f->lblMeta_Trimestre[0]->Caption(), "300,00");
  add_line(*f, "VAREJO");
  add_line(*f, "ATACADO");
  add_line(*f, "ESPECIAL");
  // A grayed box counts as ticked: it is stored as 1 and comes back as vbChecked on the fresh
  // card.
  f->chkInativo.SetValue(ui::vbGrayed);
  f->cboGrupo.SetText("Grupo 'A'");
  ASSERT_EQ(f->ValuesValidation(), "");
  ASSERT_TRUE(f->VoqSave());
  // Fields left alone have their own stored forms: a day restriction that is off is -1, and a
  // missing date stays null, shown here as a dash.
  EXPECT_EQ(
      scalar("SELECT sell_pkey || '|' || sell_alia || '|' || sell_type || '|' || sell_rate"
             " || '|' || sell_inativo || '|' || sell_meta_mes_7 || '|' || sell_grupo || '|' ||"
             " sell_filtro_dias_orc || '|' || coalesce(sell_expo_date::text, '-') FROM"
             " Seller"),
      "010010000123|Maria's|2|5.0000|1|100.0000|Grupo 'A'|-1|-");
  EXPECT_EQ(lines_of("010010000123"), "R,\"9\\,R1,R2");

  // Loaded again on a fresh card.
  auto g = open<frmSeller>();
  pick(*g, "0000123");
  EXPECT_EQ(g->txtAlia.Text(), "Maria's");
  EXPECT_EQ(g->cboTipo.Text(), "INTERNO");
  // Loaded lines follow their descriptions, ATACADO, ESPECIAL, VAREJO, and not the order in which
  // they were added.
  EXPECT_EQ(g->line_keys(), (std::vector<std::string>{"R2", "R,\"9\\", "R1"}));
  EXPECT_DOUBLE_EQ(g->txtMeta_Anual.Value(), 1200);
  EXPECT_EQ(g->chkInativo.Value(), ui::vbChecked);
}

TEST_F(SellerCardTest, TheChecksNameTheEmployeeAliasTypeAndTheRatesOutsideZeroToAHundred) {
  auto f = open<frmSeller>();
  struct Case {
    const char* code;
    const char* alias;
    int type;
    // The limit is checked after cutting to two decimals: 100.009 becomes 100.00 and passes, where
    // rounding to 100.01 would fail. Both ends, 0 and 100, are allowed.
    double rate;
    double discount;
    const char* message;
  } cases[] = {
      {"123", "M", 0, 0, 100, ""},
      {"123", "M", 1, 100, 0, ""},
      {"123", "M", 0, 100.009, 0, ""},
      {"123", "M", 0, 101, 0, "Informação inválida no campo\rComissão\r1 erro  foi detectado!"},
      {"123", "M", 0, -1, 0, "Informação inválida no campo\rComissão\r1 erro  foi detectado!"},
      {"123", "M", 0, 5, 101,
       "Informação inválida no campo\rLimite de Desconto\r1 erro  foi detectado!"},
      {"125", " ", -1, 101, 101,
       "Informações inválidas nos campos\rCódigo, Fantasia, Tipo, Comissão, Limite de Desconto\r"
       "5 erros  foram detectados!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Code 125 exists but under another company, so in the last case it is reported as an invalid
    // Código like an unknown one.
    pick(*f, c.code);
    f->txtAlia.SetText(c.alias);
    f->cboTipo.SetListIndex(c.type);
    f->txtRate.SetValue(c.rate);
    f->txtMax_Disc_Rate.SetValue(c.discount);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
}

TEST_F(SellerCardTest, AFailedSellerStatementLeavesItsLinesOfBusinessAsTheyWere) {
  auto f = open<frmSeller>();
  fill(*f, "123", "Maria");
  add_line(*f, "VAREJO");
  ASSERT_TRUE(f->VoqSave());
  // The constraint lets the existing row stand and makes the next seller statement fail inside the
  // database, past every check of the form.
  conn().execute("ALTER TABLE Seller ADD CONSTRAINT no_falha CHECK (sell_alia <> 'FALHA')");
  f->txtAlia.SetText("FALHA");
  // The grid now holds R1 and R2. If the lines were written outside the seller's transaction, R2
  // would remain after the failure.
  add_line(*f, "ATACADO");
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_EQ(lines_of("010010000123"), "R1");
  EXPECT_EQ(scalar("SELECT sell_alia FROM Seller"), "Maria");
}

TEST_F(SellerCardTest, ADeletedSellerTakesItsLinesAndAnotherEmployeeNeverGetsThePreviousGrid) {
  auto f = open<frmSeller>();
  fill(*f, "123", "Maria");
  add_line(*f, "VAREJO");
  ASSERT_TRUE(f->VoqSave());
  // Choosing another employee empties the card and its grid; that seller starts with none.
  pick(*f, "124");
  // The key is already set although no seller row exists for this employee; it is the employee's
  // key, and the save below inserts under it.
  EXPECT_EQ(f->sCurrentKey, "010010000124");
  EXPECT_TRUE(f->line_keys().empty());
  EXPECT_EQ(f->txtAlia.Text(), "");
  f->txtAlia.SetText("Joao");
  f->cboTipo.SetListIndex(1);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(lines_of("010010000124"), "");

  // Going back to the first employee proves that saving the second one left the stored line of the
  // first untouched.
  pick(*f, "123");
  ASSERT_EQ(f->line_keys().size(), 1u);
  ASSERT_TRUE(f->VoqDelete());
  EXPECT_EQ(f->perEmployee.Code(), "");
  EXPECT_EQ(lines_of("010010000123"), "");
  // The same employee made a seller again starts with no lines of business.
  fill(*f, "123", "Maria");
  // Had the delete left rows in Seller_Ramo, they would show up again here, because the new seller
  // gets the same key as the old one.
  EXPECT_TRUE(f->line_keys().empty());
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT count(*) FROM Seller_Ramo"), "0");
  // Holds unless two deletes in a row both report success; after the first, no row of this seller
  // is left for the second.
  EXPECT_FALSE(f->VoqDelete() && f->VoqDelete());
}

TEST_F(SellerCardTest, ALineOfBusinessIsAddedOnceAndRemovedOnlyAfterTheQuestion) {
  auto f = open<frmSeller>();
  fill(*f, "123", "Maria");
  // fill does not touch cboRamo, so the selection is cleared explicitly to reach the message about
  // choosing a line first.
  f->cboRamo.SetListIndex(-1);
  host.answer("Selecione um ramo de atividade primeiro.", ui::vbOK);
  f->cmdAdicionar_Click();
  add_line(*f, "VAREJO");
  host.answer("Este ramo de atividade já foi relacionado.", ui::vbOK);
  add_line(*f, "VAREJO");
  EXPECT_EQ(f->line_keys(), (std::vector<std::string>{"R1"}));
  f->cmdRemover_Click();  // no row selected: nothing happens
  // Removal works on the focused row, not on the entry selected in cboRamo.
  f->rptRamo.SetFocusedRow(&f->rptRamo.Rows().Row(0));
  // Answering No must leave the grid as it is; the same click is then repeated with Yes.
  host.answer("Confirma remoção do ramo de atividade selecionado?", ui::vbNo);
  f->cmdRemover_Click();
  EXPECT_EQ(f->line_keys().size(), 1u);
  host.answer("Confirma remoção do ramo de atividade selecionado?", ui::vbYes);
  f->cmdRemover_Click();
  EXPECT_TRUE(f->line_keys().empty());
}

TEST_F(SellerCardTest, GoalsAreCountedCutToTwoDecimalsAndTheAnnualGoalIsSpreadToFour) {
  auto f = open<frmSeller>();
  f->txtMeta_Anual.SetValue(1000);
  // The field name is matched without regard to case. 1000 / 12 is kept to four decimals, 83.3333,
  // in each month.
  f->Calc_Metas("TXTMETA_ANUAL");
  EXPECT_DOUBLE_EQ(f->txtMeta_Mes[5]->Value(), 83.3333);
  // An empty name counts the other way, from the months up. Each month is cut to two decimals
  // before adding, so 12 x 83.33 gives 999.96 and not the 1000 that was typed.
  f->Calc_Metas("");
  EXPECT_DOUBLE_EQ(f->txtMeta_Anual.Value(), 999.96);
  // The months still hold 83.3333 from the spread and would distort the next sum.
  for (auto& m : f->txtMeta_Mes) m->SetValue(0);
  // 10.019 is cut to 10.01, and 10.01 + 1234.50 = 1244.51; rounding would end in 52.
  f->txtMeta_Mes[0]->SetValue(10.019);
  f->txtMeta_Mes[1]->SetValue(1234.5);
  f->Calc_Metas("");
  EXPECT_DOUBLE_EQ(f->txtMeta_Anual.Value(), 1244.51);
  EXPECT_EQ(f->lblMeta_Trimestre[0]->Caption(), "1.244,51");
  // A goal of zero is spread too, clearing the months instead of leaving the old amounts.
  f->txtMeta_Anual.SetValue(0);
  f->Calc_Metas("txtMeta_Anual");
  EXPECT_EQ(f->txtMeta_Mes[1]->Value(), 0);
}

TEST_F(SellerCardTest, DayRestrictionsAndTheFlowProcedureLoadAsStored) {
  conn().execute(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_type, sell_filtro_dias_orc,"
      " sell_filtro_dias_pv, sell_restricao_fluxo_tsql, sell_comi_rece) VALUES"
      " ('010010000123', 'M', '2', -1, 0, 'SP_FLUXO_SELLER_V01', 1),"
      " ('010010000124', 'J', '9', NULL, 15, '', 0)");
  auto f = open<frmSeller>();
  pick(*f, "123");
  // -1 is the stored form of "no restriction": box unticked and field disabled. The 0 in the other
  // column is a real restriction of zero days, so its box is ticked.
  EXPECT_EQ(f->chkRestricao_Dias_Orc.Value(), 0);
  EXPECT_EQ(f->txtRestricao_Dias_Orc.Value(), -1);
  EXPECT_FALSE(f->txtRestricao_Dias_Orc.Enabled());
  EXPECT_EQ(f->chkRestricao_Dias_PV.Value(), 1);
  EXPECT_EQ(f->txtRestricao_Dias_PV.Value(), 0);
  EXPECT_EQ(f->cboTSQL.Text(), "SP_FLUXO_SELLER_V01");
  EXPECT_EQ(f->chkRece.Value(), 1);
  pick(*f, "124");
  // A null restriction is read as 0 and so shows as ticked, unlike -1.
  EXPECT_EQ(f->chkRestricao_Dias_Orc.Value(), 1);
  EXPECT_EQ(f->txtRestricao_Dias_Orc.Value(), 0);
  EXPECT_EQ(f->txtRestricao_Dias_PV.Value(), 15);
  EXPECT_EQ(f->cboTSQL.Text(), "<NÃO APLICAR>") << "no procedure stored is none, not the last";
  // Type 9 is not in the list, so nothing is selected; the type kept from the seller shown before
  // would be wrong here.
  EXPECT_EQ(f->cboTipo.ListIndex(), -1);
  f->chkRestricao_Dias_Orc.SetValue(0);
  EXPECT_FALSE(f->txtRestricao_Dias_Orc.Enabled());
  f->chkRestricao_Dias_Orc.SetValue(1);
  // Ticking the box again proposes 30 days; the 0 shown earlier is not brought back. The save at
  // the end stores that 30.
  EXPECT_EQ(f->txtRestricao_Dias_Orc.Value(), 30);
  EXPECT_TRUE(f->txtRestricao_Dias_Orc.Enabled());
  // "<NÃO APLICAR>" is saved as no procedure.
  f->cboTipo.SetListIndex(1);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT '[' || sell_restricao_fluxo_tsql || ']' || sell_filtro_dias_orc FROM"
                   " Seller WHERE sell_pkey = '010010000124'"),
            "[]30");
}

TEST_F(SellerCardTest, TheToolbarEditsAndSavesTheSellerOfTheEmployeeShownAndEscEmptiesTheCard) {
  // The toolbar follows the user's rights on the form, so the user and the grant have to exist
  // before the form is opened.
  add_user();
  grant_form_rights({.menu = "MNU_CADASTRO_VENDEDORES", .form = "frmSeller"});
  auto f = open<frmSeller>();
  // Runs the button through the toolbar, so that the checks and the confirmation around a save
  // take part, which a direct VoqSave would skip.
  auto press = [&](const char* key) {
    f->cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(*f, key));
  };
  // Edit stays hidden, and is refused without a word, until an employee is shown.
  EXPECT_FALSE(mod_Cadastro_Codejock::GetToolbarButton(*f, "BEdit")->Visible());
  EXPECT_FALSE(f->VoqBeforeAction("BEdit"));
  pick(*f, "123");
  press("BEdit");
  ASSERT_TRUE(f->bIsEditing);
  EXPECT_TRUE(f->cmdAdicionar.Enabled());
  f->txtAlia.SetText("Maria");
  f->cboTipo.SetListIndex(1);
  add_line(*f, "ATACADO");
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  press("BSave");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_FALSE(f->cmdAdicionar.Enabled());
  EXPECT_EQ(scalar("SELECT sell_pkey || ' ' || sell_type FROM Seller"), "010010000123 4");
  EXPECT_EQ(lines_of("010010000123"), "R2");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation"), "0") << "the code is released";

  // Esc while editing undoes and leaves an empty card, focus in the employee field.
  press("BEdit");
  f->txtAlia.SetText("Outra");
  // Undoing goes further than restoring the alias: the card loses its seller as well, and the row
  // must still read Maria.
  f->HandleEsc();
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->txtAlia.Text(), "");
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_TRUE(f->line_keys().empty());
  EXPECT_EQ(f->ActiveControl(), &f->perEmployee);
  EXPECT_EQ(scalar("SELECT sell_alia FROM Seller"), "Maria");
}

TEST_F(SellerCardTest, TheEmployeeListOffersOnlyTheEmployeesOfTheSessionsCompanyAndSite) {
  auto f = open<frmSeller>();
  // Starts at -1 so that a search dialog that never opened cannot be mistaken for an empty list.
  int listed = -1;
  // The handler must be registered first: user_search does not return until the dialog closes,
  // which the double click on a row brings about.
  host.on_modal<frmSearch>([&](frmSearch& s) {
    s.txtSearch.SetText("");
    s.cmdLP_RefreshGrid.user_click();
    listed = s.rptSearch.Rows().Count();
    // The first row is Joao's although 0000123 is the lower code, and the choice has to set
    // sCurrentKey just as a typed code does.
    s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0));
  });
  f->perEmployee.user_search();
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(f->perEmployee.Code(), "0000124");
  EXPECT_EQ(f->perEmployee.Description(), "Joao");
  EXPECT_EQ(f->sCurrentKey, "010010000124");
}

TEST_F(SellerCardTest, AGoalNameIsKeptOnlyWhenASupervisorConfirmsIt) {
  // Goal names are numbered from 1 in the settings while the labels count from 0, so setting 2
  // belongs to lblMeta_Nome[1].
  Marn_Generic::SaveSetting("SELLER_META_2_NOME", "S", "Visitas", "", "VoqMarn");
  auto f = open<frmSeller>();
  EXPECT_EQ(f->lblMeta_Nome[1]->Caption(), "Visitas");
  EXPECT_EQ(f->lblMeta_Nome[0]->Caption(), "");
  host.answer_input("Clientes Novos");
  // The supervisor cancels after the new name was typed. Both the caption and the setting must
  // keep Visitas, so neither may change before the confirmation.
  host.on_modal<frmValidateUser>([](frmValidateUser& v) { v.cmdCancel_Click(); });
  host.answer("Você não possui privilégios suficientes para executar essa operação.", ui::vbOK);
  f->lblMeta_Nome_DblClick(2);
  EXPECT_EQ(f->lblMeta_Nome[1]->Caption(), "Visitas");
  EXPECT_EQ(Marn_Generic::GetSetting("SELLER_META_2_NOME"), "Visitas");
}

TEST_F(SellerCardTest, PrintListsTheSellersByTheirEmployeesCodeOrName) {
  conn().execute(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000123', 'M'), ('010010000124',"
      " 'J')");
  auto f = open<frmSeller>();
  // The report form is loaded before its sort fields are filled, since these go into its own combo
  // boxes.
  f->ReportForm->Load();
  f->ReportSortFields();
  // The cast to a reference throws if ReportForm is of another type, which ends the test at this
  // point.
  auto& r = dynamic_cast<registers::frmSeller_Report&>(*f->ReportForm);
  EXPECT_EQ(r.sTable, "vw_seller");
  EXPECT_EQ(r.cboOrd2.ListCount(), 2);
  // There are two fields to sort by, so the third combo has nothing left to offer.
  EXPECT_EQ(r.cboOrd3.ListCount(), 0);
  // Index 1 sorts by name, which puts Joao, code 0000124, ahead of Maria Silva; sorting by code
  // would reverse them.
  r.cboOrd1.SetListIndex(1);
  r.fill_listing();
  ASSERT_EQ(r.rptListagem.Records().Count(), 2);
  EXPECT_EQ(r.rptListagem.Records().Record(0).Item(0).Value().text_or_empty(), "0000124");
  EXPECT_EQ(r.rptListagem.Records().Record(0).Item(1).Value().text_or_empty(), "Joao");
  r.Unload();
}

TEST_F(SellerCardTest, TwoWorkstationsMakingOneEmployeeASellerAtOnceLeaveOneSellerWithItsLines) {
  auto f = open<frmSeller>();
  fill(*f, "123", "Maria");
  add_line(*f, "VAREJO");
  ASSERT_EQ(f->ValuesValidation(), "");
  // The other workstation inserts the same seller and commits while this save waits on it.
  db::Connection other(params());
  other.begin_transaction();
  // Until it is committed, this row cannot be seen by the form's session, but its key already
  // blocks an insert of the same one.
  other.execute(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_type) VALUES ('010010000123', 'Outra', '4')");
  other.execute(
      "INSERT INTO Seller_Ramo (sera_sell_fkey, sera_ramo_fkey) VALUES ('010010000123', 'R3')");
  // The commit comes from a thread because VoqSave holds up the main one. The 300 ms give the save
  // time to reach the insert and wait there.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  host.answer(ui::vbOK);
  const bool saved = f->VoqSave();
  // Joined before anything is checked, because destroying a thread that is still joinable ends the
  // whole program.
  commit.join();
  EXPECT_FALSE(saved);
  EXPECT_NE(host.dialogs().back().text.find("duplicados"), std::string::npos);
  EXPECT_EQ(scalar("SELECT sell_alia FROM Seller"), "Outra");
  EXPECT_EQ(lines_of("010010000123"), "R3") << "the failed save rewrote no lines of business";
}

}  // namespace
