// Internal service orders: the number proposed past other users' reservations, the service
// and stop totals counted in the affected shifts or around the clock, the checks that block a
// save, the stored shift copies that keep their values while the register changes, the
// console's filters and its deletion with the children, and two workstations saving one number.
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "services/screens/internal/frmOS_Interna.h"
#include "services/screens/internal/frmOS_Interna_Maint.h"
#include "services/screens/internal/frmOS_Interna_Report.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using internal::frmOS_Interna;
using internal::frmOS_Interna_Maint;

// Every date in these tests falls in March 2024, where the 8th is a Friday and the 11th a Monday;
// the weekday shift totals depend on that.
vb::DateTime at(int d, int h, int m) { return vb::DateTime::from_parts(2024, 3, d, h, m); }

class InternalOrdersTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    security::register_pending_dialog();
    grant_form_rights({"MNU_PRODUCAO_OSI", "frmOS_Interna_Maint"});
    // Only the lathe, code 0002, has a shift of its own. T1 and T2 share the hours 08:00 to 12:00,
    // Monday to Friday, so that two shifts can overlap completely. No weekend column is set.
    conn().execute_script(R"(
INSERT INTO Our_Equipments (ouqu_pkey, ouqu_ente, ouqu_code, ouqu_desc, ouqu_memo) VALUES
  ('010001', '01', '0001', 'Prensa', 'Linha 1'), ('010002', '01', '0002', 'Torno', NULL);
INSERT INTO Turnos (turn_pkey, turn_desc, turn_inicio, turn_fim, turn_segunda, turn_terca,
  turn_quarta, turn_quinta, turn_sexta, turn_padrao) VALUES
  ('T1', 'Manhã', '1899-12-30 08:00', '1899-12-30 12:00', 1, 1, 1, 1, 1, 1),
  ('T2', 'Manhã bis', '1899-12-30 08:00', '1899-12-30 12:00', 1, 1, 1, 1, 1, 2);
INSERT INTO Our_Equipments_Turnos (outu_ouqu_fkey, outu_turn_fkey) VALUES ('010002', 'T1');
INSERT INTO Setores (sres_pkey, sres_ente, sres_code, sres_desc) VALUES ('01001', '01', '001', 'Usinagem');
INSERT INTO Tipo_de_OS_Interna (tosi_pkey, tosi_ente, tosi_code, tosi_desc) VALUES ('01001', '01', '001', 'Elétrica');
INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('010010000012', 'JOÃO');
)");
  }
  // The forms go before the base fixture is torn down, so that no form of one test is still loaded
  // when the next begins.
  void TearDown() override {
    Forms().unload<frmOS_Interna>();
    Forms().unload<frmOS_Interna_Maint>();
    ServiceOrderTest::TearDown();
  }

  // Unloading first makes the registry build a new form, with a newly proposed number and empty
  // fields, instead of handing back the one already in use.
  static frmOS_Interna& fresh() {
    Forms().unload<frmOS_Interna>();
    frmOS_Interna& f = Forms().get<frmOS_Interna>();
    f.Show();
    return f;
  }
  // The time goes in before the day, so the time picker already holds its new value when the day
  // changes. An empty value clears the day only and leaves the time as it was.
  static void period(ui::DatePicker& day, ui::DatePicker& time, std::optional<vb::DateTime> v) {
    if (v) time.SetValue(*v);
    day.SetValue(v);
  }
  // A valid order on the lathe, 10:00 to 11:30 of 11 March, nature "Corretiva".
  static void fill(frmOS_Interna& f, const std::string& equipment = "2") {
    f.optCorretiva.SetValue(true);
    // Setting the code does not choose the equipment by itself; the lookup has to be raised
    // afterwards. The short code "2" finds the equipment stored as 0002.
    f.perRecurso.SetCode(equipment);
    f.perRecurso.RaiseLookup(ui::kLookupCode);
    period(f.dtpAbertura, f.dtpAbertura_Time, at(11, 10, 0));
    period(f.dtpFechamento, f.dtpFechamento_Time, at(11, 11, 30));
    // The blanks around the text are deliberate: the stored description is expected without them.
    f.txtDescricao_Servico.SetText("  Troca do rolamento ");
  }
  // Picks the shift by its key rather than by its place in the combo, so the order in which shifts
  // are listed does not matter.
  static void add_shift(frmOS_Interna& f, const std::string& key) {
    f.tabOS.user_select_tab(1);
    f.cboTurnos.SetListIndex(ui::find_key(f.cboTurnos, key));
    f.cmdTurno_Add.user_click();
  }
  // Saves and returns the first column of each line in the pending dialog. The handler is
  // registered before the click because the dialog is modal and opens during it. If the dialog
  // never opens, the result is empty.
  std::vector<std::string> refusals(frmOS_Interna& f) {
    std::vector<std::string> seen;
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    f.cmdSalvar.user_click();
    return seen;
  }
  // Writes an order straight into the table, past the form and its checks. Empty arguments become
  // NULL through NULLIF, so an empty closing means an order still open. Registration and opening
  // are fixed at 10 March, 09:00.
  void stored(const std::string& key, const std::string& number, const std::string& closing,
              const std::string& sector = "", const std::string& type = "",
              const std::string& equipment = "010001") {
    conn().execute(
        "INSERT INTO OS_Interna (osin_pkey, osin_docu_numb, osin_regi_date,"
        " osin_data_hora_abertura, osin_data_hora_fechamento, osin_ouqu_fkey, osin_sres_fkey,"
        " osin_tosi_fkey, osin_natureza) VALUES ($1, $2, '2024-03-10 09:00', '2024-03-10 09:00',"
        " NULLIF($3, '')::timestamp, $6, NULLIF($4, ''), NULLIF($5, ''), 'C')",
        {db::Value(key), db::Value(number), db::Value(closing), db::Value(sector), db::Value(type),
         db::Value(equipment)});
  }
};

TEST_F(InternalOrdersTest, NumberPassesOverNumbersOthersReserved) {
  EXPECT_EQ(fresh().txtCodigo.Text(), "0000000001");
  // The first form is unloaded before the rows are added, so the next proposal is worked out from
  // them: 7 is the highest stored, 8 is held by another user, and 9 is the first one free.
  Forms().unload<frmOS_Interna>();
  stored("K7", "0000000007", "");
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey)"
      " VALUES ('OS_INTERNA', '0000000008', 'OUTRA', 'OUTRO')");
  frmOS_Interna& f = fresh();
  EXPECT_EQ(f.txtCodigo.Text(), "0000000009");
  // Leaving the field with a typed number fills it and moves the reservation there.
  f.txtCodigo.SetText("42");
  f.txtCodigo.LostFocus();
  EXPECT_EQ(f.txtCodigo.Text(), "0000000042");
  // The list holds 42 but no longer 9: moving the reservation gives the earlier number back, and
  // the other user's 8 is untouched.
  EXPECT_EQ(scalar("SELECT string_agg(coda_code, ',' ORDER BY coda_code) FROM VOQ_CodeAllocation"
                   " WHERE coda_tabl = 'OS_INTERNA'"),
            "0000000008,0000000042");
  // Closing without saving releases the form's own reservation, which leaves just the other user's
  // row.
  f.Unload();
  EXPECT_EQ(count("VOQ_CodeAllocation WHERE coda_tabl = 'OS_INTERNA'"), 1);
}

TEST_F(InternalOrdersTest, TotalsCountShiftMinutesOrAroundTheClock) {
  struct Case {
    const char* what;
    std::vector<std::string> shifts;
    std::optional<vb::DateTime> from, to;
    double minutes;
  };
  // Without shifts the clock runs through: 22:00 to 06:30 is 2 h + 6.5 h = 510 minutes. With T1,
  // Friday gives 10:00 to 12:00 = 120, the weekend nothing, and Monday 08:00 to 09:00 = 60, so
  // 180. T2 has the same hours and doubles that to 360. An order without a closing counts 0.
  const Case cases[] = {
      {"sem turno, virando a noite", {}, at(11, 22, 0), at(12, 6, 30), 510},
      {"turno de segunda a sexta, sexta a segunda", {"T1"}, at(8, 10, 0), at(11, 9, 0), 180},
      {"dois turnos sobrepostos contam duas vezes", {"T1", "T2"}, at(8, 10, 0), at(11, 9, 0), 360},
      {"sem encerramento", {}, at(11, 10, 0), std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmOS_Interna& f = fresh();
    // The shifts are added before the period is set, so the totals must be worked out again when
    // the dates change. No equipment is chosen, hence no shift arrives on its own.
    for (const std::string& s : c.shifts) add_shift(f, s);
    period(f.dtpAbertura, f.dtpAbertura_Time, c.from);
    period(f.dtpFechamento, f.dtpFechamento_Time, c.to);
    EXPECT_EQ(f.total_minutes(), c.minutes);
    EXPECT_EQ(f.panTempo_Total_OS.Caption(), vb::Format(vb::Variant(c.minutes), "0") + " minutos");
    // The stop period follows the service period.
    EXPECT_EQ(f.stop_minutes(), c.minutes);
  }
  frmOS_Interna& f = fresh();
  add_shift(f, "T1");
  // The answer is queued before the second add because the message appears during the click. The
  // refused duplicate leaves the list at one shift.
  host.answer("Turno já adicionado.", ui::vbOK);
  add_shift(f, "T1");
  EXPECT_EQ(f.lvwTurnos.ItemCount(), 1);
}

TEST_F(InternalOrdersTest, EachCheckBlocksTheSaveAndStoresNothing) {
  // This row is both the number that the first case collides with and the baseline of the count:
  // any order stored by mistake would raise it to 2.
  stored("K5", "0000000005", "");
  struct Case {
    const char* what;
    // Runs after the form was filled with valid values, so the messages come from the one thing it
    // changes.
    std::function<void(frmOS_Interna&)> spoil;
    std::vector<std::string> expected;
  };
  // The expected texts are compared as a whole list, so an extra message fails a case just as a
  // missing one does. In the first case "5" is typed without leaving the field, yet it is reported
  // in its ten-digit form.
  const Case cases[] = {
      {"número existente",
       [](frmOS_Interna& f) { f.txtCodigo.SetText("5"); },
       {"Já existe uma OS com o código 0000000005."}},
      {"sem natureza",
       [](frmOS_Interna& f) { f.optCorretiva.SetValue(false); },
       {"A natureza da OS não foi especificada."}},
      {"encerramento igual à abertura",
       [](frmOS_Interna& f) { period(f.dtpFechamento, f.dtpFechamento_Time, at(11, 10, 0)); },
       // the stop period follows the service period, so it is refused too
       {"O encerramento deve ser superior à abertura.",
        "O fim da parada deve ser superior ao início."}},
      {"parada invertida",
       [](frmOS_Interna& f) {
         // 11:00 to 10:00 lies inside the service period of 10:00 to 11:30, which itself stays
         // valid, so the stop is the only complaint.
         period(f.dtpParada_Inicio, f.dtpParada_Inicio_Time, at(11, 11, 0));
         period(f.dtpParada_Fim, f.dtpParada_Fim_Time, at(11, 10, 0));
       },
       {"O fim da parada deve ser superior ao início."}},
      {"equipamento inexistente",
       [](frmOS_Interna& f) {
         // No equipment has code 77. The failed lookup must also drop the lathe chosen before, or
         // the order would be saved with it.
         f.perRecurso.SetCode("77");
         f.perRecurso.RaiseLookup(ui::kLookupCode);
       },
       {"É preciso selecionar o Equipamento ou Recurso."}},
      {"sem descrição",
       [](frmOS_Interna& f) { f.txtDescricao_Servico.SetText("  "); },
       {"É necessário descrever o problema ou serviço."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmOS_Interna& f = fresh();
    fill(f);
    c.spoil(f);
    EXPECT_EQ(refusals(f), c.expected);
    EXPECT_FALSE(f.Sucess());
    EXPECT_EQ(count("OS_Interna"), 1);
  }
}

TEST_F(InternalOrdersTest, SavedOrderKeepsItsShiftCopiesAndItsNumber) {
  frmOS_Interna& f = fresh();
  fill(f);  // the lathe brings its shift T1
  ASSERT_EQ(f.lvwTurnos.ItemCount(), 1);
  f.cboTipo.SetListIndex(ui::find_key(f.cboTipo, "01001"));
  f.tabOS.user_select_tab(1);
  f.cboOperador.SetListIndex(0);
  // A labour entry of 1.5 hours for the one operator in the register. It reaches the list only
  // through the add button and the table only with the save.
  f.dtpData_Apontamento.SetValue(at(11, 15, 0));
  f.txtApontamento_Horas.SetValue(1.5);
  f.cmdAdd.user_click();
  f.cmdSalvar.user_click();
  ASSERT_TRUE(f.Sucess());
  const std::string key = f.current_key();
  // The 90 minutes are 10:00 to 11:30, entirely inside T1. The sector was never chosen and is
  // stored as NULL, not as an empty text.
  EXPECT_EQ(scalar("SELECT osin_docu_numb || '|' || osin_ouqu_fkey || '|' || osin_natureza || '|'"
                   " || osin_tosi_fkey || '|' || COALESCE(osin_sres_fkey, 'NULL') || '|' ||"
                   " osin_descricao_problema || '|' || osin_tempo_total_os FROM OS_Interna"),
            "0000000001|010002|C|01001|NULL|Troca do rolamento|90");
  EXPECT_EQ(scalar("SELECT osap_tcpr_fkey || '|' || osap_data::date || '|' || osap_tempo FROM"
                   " OS_Interna_Apontamentos"),
            "010010000012|2024-03-11|1.50");

  // The register changes; the stored order keeps its copy until the shift is added again.
  conn().execute("UPDATE Turnos SET turn_desc = 'Manhã nova', turn_fim = '1899-12-30 11:00'");
  frmOS_Interna& g = fresh();
  g.VoqLoad(key);
  EXPECT_EQ(g.lvwTurnos.Item(1).Text(), "Manhã");
  // Still 90, because the stored copy ends at 12:00. Counting with the register's new end of 11:00
  // would give 60.
  EXPECT_EQ(g.total_minutes(), 90);
  // Typing another number into a stored order must have no effect; the row is still 0000000001
  // after the save.
  g.txtCodigo.SetText("99");
  g.tabOS.user_select_tab(1);
  // The shift has to be selected and removed before it is added again, since a shift already in
  // the list is refused.
  g.lvwTurnos.Item(1).SetSelected(true);
  g.cmdTurno_Remove.user_click();
  add_shift(g, "T1");
  g.cmdSalvar.user_click();
  ASSERT_TRUE(g.Sucess());
  // The shift added again carries the new end, so only 10:00 to 11:00 counts: 60 minutes.
  EXPECT_EQ(scalar("SELECT osin_docu_numb || '|' || osin_tempo_total_os FROM OS_Interna"),
            "0000000001|60");
  EXPECT_EQ(scalar("SELECT string_agg(ostu_turn_desc, ',') FROM OS_Interna_Turnos"), "Manhã nova");
  // Saving again must not duplicate the entry stored the first time.
  EXPECT_EQ(count("OS_Interna_Apontamentos"), 1);
}

TEST_F(InternalOrdersTest, ConsoleFiltersListsAndDeletesWithChildren) {
  // KA is open and has a sector and a type; KB is closed and has neither. The filters below tell
  // them apart by these differences.
  stored("KA", "0000000001", "", "01001", "01001");
  stored("KB", "0000000002", "2024-03-12 10:00");
  stored("KC", "0000000003", "", "", "", "019999");  // its equipment is gone: never listed
  // KA gets one child row in each table, so that the deletion at the end has something to remove
  // there.
  conn().execute_script(
      "INSERT INTO OS_Interna_Apontamentos (osap_osin_fkey, osap_tcpr_fkey) VALUES ('KA', 'X');"
      "INSERT INTO OS_Interna_Turnos (ostu_osin_fkey, ostu_turn_fkey) VALUES ('KA', 'T1');");
  frmOS_Interna_Maint& c = Forms().get<frmOS_Interna_Maint>();
  c.Show();
  // Refreshes the list and returns number, sector and type of each row. The list counts from 1,
  // and a missing sector or type reads "<NÃO DEFINIDO>".
  const auto listed = [&] {
    c.cmdRefreshGrid.user_click();
    std::string out;
    for (int i = 1; i <= c.lvwOSI.ItemCount(); ++i)
      out += c.lvwOSI.Item(i).Text() + ":" + c.lvwOSI.Item(i).SubItems(5) + ":" +
             c.lvwOSI.Item(i).SubItems(6) + " ";
    return out;
  };
  // Both ends are midnight of 10 March while the orders were registered at 09:00, so they appear
  // only if the end reaches to the close of that day.
  c.dtpData_Emissao_Inicio.SetValue(at(10, 0, 0));
  c.dtpData_Emissao_Fim.SetValue(at(10, 0, 0));  // the whole end day counts
  EXPECT_EQ(listed(), "0000000001:Usinagem:Elétrica 0000000002:<NÃO DEFINIDO>:<NÃO DEFINIDO> ");
  EXPECT_EQ(c.lvwOSI.Item(1).SubItems(1), "Prensa [Linha 1]");
  EXPECT_EQ(c.lblQtde.Caption(), "2 Ordens de Serviço encontradas...");
  c.dtpData_Emissao_Inicio.SetValue(std::nullopt);
  // KB is the only listed order with a closing date, so the closed situation leaves it alone in
  // the list.
  c.optStatus_Encerradas.SetValue(true);
  EXPECT_EQ(listed(), "0000000002:<NÃO DEFINIDO>:<NÃO DEFINIDO> ");
  c.dtpData_OS_Fechamento_Inicio.SetValue(at(13, 0, 0));
  c.dtpData_OS_Fechamento_Fim.SetValue(at(12, 0, 0));  // ends before it starts
  // A reversed range is expected to give an empty list, with no message queued for it.
  EXPECT_EQ(listed(), "");
  c.cmdLimpar.user_click();  // the situation stays
  // With the start date empty and all situations allowed, the sector alone separates the two
  // orders: KA has 01001 and KB has none.
  c.dtpData_Emissao_Inicio.SetValue(std::nullopt);
  c.optStatus_Todas.SetValue(true);
  c.cboSetor.SetListIndex(ui::find_key(c.cboSetor, "01001"));
  EXPECT_EQ(listed(), "0000000001:Usinagem:Elétrica ");
  c.cboSetor.SetListIndex(0);  // "<NÃO DEFINIDO>" filters nothing
  // Neither order belongs to the lathe, so the list is empty; both belong to the press, code 1, so
  // both come back.
  c.perRecurso.SetCode("2");
  c.perRecurso.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(listed(), "");
  c.perRecurso.SetCode("1");
  c.perRecurso.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(listed(), "0000000001:Usinagem:Elétrica 0000000002:<NÃO DEFINIDO>:<NÃO DEFINIDO> ");

  c.lvwOSI.Item(1).SetSelected(true);
  host.answer("Confirma a exclusão da OS Interna?", ui::vbYes);
  c.tlbAcao.user_click("Excluir");
  // The list is read without another refresh click: the deletion itself has to update it.
  EXPECT_EQ(c.lvwOSI.ItemCount(), 1);
  // The sum of the three counts is 0 only when the order and both kinds of children are gone.
  EXPECT_EQ(count("OS_Interna WHERE osin_pkey = 'KA'") +
                count("OS_Interna_Apontamentos WHERE osap_osin_fkey = 'KA'") +
                count("OS_Interna_Turnos WHERE ostu_osin_fkey = 'KA'"),
            0);
}

TEST_F(InternalOrdersTest, TwoWorkstationsSavingOneNumberStoreItOnce) {
  // Each workstation is a process of its own, and its return value tells whether its save went
  // through.
  const std::vector<int> saved = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    Forms().unload<frmOS_Interna>();
    frmOS_Interna& f = Forms().get<frmOS_Interna>();
    f.Show();
    fill(f);
    f.txtCodigo.SetText("0000000050");
    // The later one is told the number is taken, by the check or by the save.
    station.answer(ui::vbOK);
    station.on_modal<frmSecurity_Pendencias>([](frmSecurity_Pendencias& d) { d.Hide(); });
    // Both wait here with their forms filled in, so the two saves start as close together as
    // possible.
    together();
    f.cmdSalvar.user_click();
    return f.Sucess() ? 1 : 0;
  });
  // Exactly one may succeed. A sum of 2 would mean the number was stored twice, and 0 that both
  // were turned away.
  EXPECT_EQ(saved[0] + saved[1], 1);
  EXPECT_EQ(count("OS_Interna WHERE osin_docu_numb = '0000000050'"), 1);
}

// The reports form: the filters as one selection formula and a readable description, the
// operator filter cleared with the kinds that have none, the chart option only on charts, and a
// list template printed over the stored orders.
TEST_F(InternalOrdersTest, ReportFiltersBecomeTheFormulaAndTheTemplatePrints) {
  Forms().unload<internal::frmOS_Interna_Report>();
  internal::frmOS_Interna_Report& r = Forms().get<internal::frmOS_Interna_Report>();
  r.Show();
  // No kind of report is chosen yet, so printing stops at this message.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  r.cmdPrinter.user_click();

  std::string description;
  // The end date becomes the following day in the formula, 31 March giving 1 April, so that orders
  // registered during the last day are included. Dates do not appear in the description.
  r.dtpInicio.SetValue(vb::DateTime::from_parts(2024, 3, 1));
  r.dtpFinal.SetValue(vb::DateTime::from_parts(2024, 3, 31));
  EXPECT_EQ(r.Montar_Formula(description),
            "{OS_Interna.osin_regi_date} >= DATE('2024,03,01') AND {OS_Interna.osin_regi_date} <="
            " DATE('2024,04,01') ");
  EXPECT_EQ(description, "");

  r.cboType.SetListIndex(7);  // by operator: the operator filter is on
  r.cboType_Click();
  EXPECT_FALSE(r.chkGraficos.Enabled());
  // The quote in K'2 must be doubled inside the formula, where it would otherwise end the literal,
  // while the description shows the name as it is.
  r.perOperador.AddEntry("K1", "JOÃO");
  r.perOperador.AddEntry("K'2", "D'ÁVILA");
  r.cboTipo.SetListIndex(ui::find_key(r.cboTipo, "01001"));
  // Entry 1 is "<NÃO DEFINIDO>", which here does filter: it asks for orders whose sector is NULL.
  r.cboSetor.SetListIndex(1);
  r.optNatureza_Corretiva.SetValue(true);
  EXPECT_EQ(r.Montar_Formula(description),
            "({OS_Interna_Apontamentos.osap_tcpr_fkey} = 'K1' OR"
            " {OS_Interna_Apontamentos.osap_tcpr_fkey} = 'K''2' ) AND {OS_Interna.osin_tosi_fkey} ="
            " '01001' AND ISNULL({OS_Interna.osin_sres_fkey}) AND {OS_Interna.osin_regi_date} >="
            " DATE('2024,03,01') AND {OS_Interna.osin_regi_date} <= DATE('2024,04,01') AND"
            " {OS_Interna.osin_natureza}='C' ");
  EXPECT_EQ(description,
            "[OPERADOR: JOÃO; D'ÁVILA] [TIPO DE OS: 001 - Elétrica] [SETOR: <NÃO DEFINIDO>]"
            " [NATUREZA: Corretiva]");

  r.cboType.SetListIndex(0);  // a chart without the operator filter
  r.cboType_Click();
  EXPECT_EQ(r.perOperador.ListCount(), 0);
  EXPECT_FALSE(r.perOperador.Enabled());
  EXPECT_TRUE(r.chkGraficos.Enabled());
  // The operator filter is enabled again, but the entries dropped by the previous kind do not
  // return.
  r.cboType.SetListIndex(1);
  r.cboType_Click();
  EXPECT_TRUE(r.perOperador.Enabled());
  EXPECT_EQ(r.perOperador.ListCount(), 0);

  // The list by type, printed from the shipped template over two stored orders.
  stored("KA", "0000000001", "", "01001", "01001");
  stored("KB", "0000000002", "");
  conn().execute("UPDATE OS_Interna SET osin_tempo_total_parada = 30");
  setting("Report_Directory", voq::test::source_path("services/reports") + "/");
  r.cmdClear.user_click();
  // After the clear and with no start date, no condition remains, which is why the formula of the
  // printed report is empty.
  r.dtpInicio.SetValue(std::nullopt);
  r.cboType.SetListIndex(3);
  r.cboType_Click();
  r.cmdPrinter.user_click();
  std::shared_ptr<reports::Report> shown;
  // The preview is found among the host's open forms by its type; hidden ones are passed over.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->RecordSelectionFormula(), "");
  const reports::RenderedReport pages = shown->Render();
  std::string text;
  for (const std::string& line : reports::page_lines(pages, 0)) text += line + "\n";
  // The order without a type is not lost: it gets a group of its own, and the grand total counts
  // both.
  EXPECT_NE(text.find("Tipo de OS: Elétrica"), std::string::npos) << text;
  EXPECT_NE(text.find("Tipo de OS: <NÃO DEFINIDO>"), std::string::npos) << text;
  EXPECT_NE(text.find("Total geral: 2 OS"), std::string::npos) << text;
  frmPreview_Crystal::close_all();

  // Every kind's template reads the orders and their entries and prints.
  conn().execute(
      "INSERT INTO OS_Interna_Apontamentos (osap_osin_fkey, osap_tcpr_fkey, osap_data, osap_tempo)"
      " VALUES ('KA', '010010000012', '2024-03-10', 2.5), ('KA', '010010000012', '2024-03-11', 1)");
  for (int kind = 0; kind < r.cboType.ListCount(); ++kind) {
    SCOPED_TRACE(r.cboType.List(kind));
    r.cboType.SetListIndex(kind);
    r.cboType_Click();
    if (r.chkGraficos.Enabled()) r.chkGraficos.SetValue(ui::vbChecked);
    r.cmdPrinter.user_click();
    // Cleared for each kind, so that a report left from the previous round cannot satisfy the
    // checks.
    shown.reset();
    const reports::RenderedReport* chart = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) {
        shown = p->report();
        // The pages are reached through the preview, so they are examined before close_all takes
        // it away.
        chart = p->pages();
      }
    if (r.chkGraficos.Enabled()) {
      // A chart kind prints a chart: a bar per group, in grey for black-and-white printing,
      // with the hours on it.
      ASSERT_TRUE(chart);
      bool grey_bar = false, hours = false;
      for (const reports::PageItem& item : chart->pages.at(0).items) {
        if (const auto* box = std::get_if<reports::Box>(&item))
          grey_bar = grey_bar || (box->filled && box->fill.r == 64 && box->fill.g == 64);
        // Either total is accepted, depending on what the kind adds up: 3.5 matches the hours of
        // the two entries, and 60 matches the stop minutes of the two orders, 30 + 30.
        if (const auto* run = std::get_if<reports::TextRun>(&item))
          hours = hours || run->text == vb::Format(db::Value(3.5), "Standard") ||
                  run->text == vb::Format(db::Value(60), "Standard");
      }
      EXPECT_TRUE(grey_bar);
      EXPECT_TRUE(hours);
    } else {
      ASSERT_TRUE(shown);
      ASSERT_FALSE(shown->Render().pages.empty());
    }
    frmPreview_Crystal::close_all();
  }
}

}  // namespace
}  // namespace services::test
