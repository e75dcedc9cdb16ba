// The batch appointment form: the cascade from a typed order number down to the suggested
// quantity, in routing-sheet and free mode; the checks listed at once before a line is added;
// recording every line in one transaction, with the date of its line and the workstation's
// time; what is refused and what a failure keeps. And the numbering of routing-sheet
// activities that the sheets' writers share, raced on two workstations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/reports/report.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "production/console/console_dialogs.h"
#include "production/orders/order_form_dialogs.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/appointments/frmApontamentos_Lote.h"
#include "production/screens/appointments/frmApontamentos_Lote_Multiplo.h"
#include "production/screens/appointments/frmOP_Apon_Detail.h"
#include "production/screens/appointments/frmOP_Apont_Report.h"
#include "production/screens/appointments/frmOP_Apont_Transfer.h"
#include "production/screens/appointments/frmOP_ApontamentoHoras_New.h"
#include "production/tests/production_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "security/tests/listed_pending_items.h"

namespace production::test {
namespace {

// Order 1 makes 10.005 P from Q; its programming's routing sheet cuts P on the band saw
// (12.5 min) and welds Q on the press; operator 12 of branch 001 is JOAO.
class BatchAppointmentTest : public ProductionTest {
 protected:
  // The order of the steps matters: the sheet needs its products, programming() uses `order`, and
  // activity() uses both `order` and `prom`.
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("Q");
    sheet("P", {{"Q", 2.5}});
    order = add(request("P", 10));
    number = scalar("SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1",
                    {db::Value(order)});
    // The third decimal is deliberate: it shows where the forms cut a quantity to two decimals (10
    // proposed) and where they keep it (10.005 listed).
    prom = programming(10.005, 0, "2024-03-05 14:00");
    // The press has an empty memo, so the tests also cover an equipment caption with nothing after
    // its hyphen.
    conn().execute_script(
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('OP-C', 'Corte'),"
        " ('OP-S', 'Solda');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_code, ouqu_desc, ouqu_memo) VALUES"
        " ('010001', '0001', 'Serra', 'fita'), ('010002', '0002', 'Prensa', '');"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('010010000012', "
        "'JOAO');"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana Souza');");
    // The calls' order decides the numbering: the cut becomes activity 10 and the weld activity
    // 20, as the tests below expect.
    activity("P", "OP-C", "010001", 12.5);
    activity("Q", "OP-S", "010002", 3);
    // Recording is refused without this right; one of the tests deletes it to show that.
    grant_form_rights({.menu = "MNU_PRODUCAO_APONTAMENTOS",
                       .form = "frmApontamentos_Lote",
                       .user = "0000000007"});
  }
  // Adds another programming of the same order and returns the key the database gave it. `when`
  // places it in the list of programmings, and the sequence is 3 for each.
  std::string programming(double qty, double produced, const std::string& when) {
    return scalar(
        "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_qty_produzido,"
        " prom_regi_date, prom_qty_sequencia) VALUES ($1, $2, $3, $4::timestamp, '3') RETURNING"
        " prom_pkey",
        {db::Value(order), db::Value(qty), db::Value(produced), db::Value(when)});
  }
  // Goes through the store's own function instead of an INSERT, so that code, id and position are
  // assigned just as in the program.
  void activity(const std::string& product, const std::string& oper, const std::string& equip,
                double time) {
    routing_sheet::add_activity(conn(), {.pror = order,
                                         .prom = prom,
                                         .product = product,
                                         .operation = oper,
                                         .equipment = equip,
                                         .standard_time = time});
  }
  // Writes the bare minimum for a quantity to count as appointed. It passes by the form and its
  // checks, so a test can appoint whatever it needs.
  void appointment(const std::string& programming, const std::string& oper, double qty) {
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Detail (prmd_prom_fkey, prmd_oper_fkey, prmd_qtde)"
        " VALUES ($1, $2, $3)",
        {db::Value(programming), db::Value(oper), db::Value(qty)});
  }
  // Trailing blanks are cut so that the padding of an entry does not take part in the comparison.
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(vb::RTrim(combo.List(i)));
    return out;
  }
  // Setting the code does not start the look-up by itself, so it is raised here the way the field
  // would do it.
  void look_up(frmApontamentos_Lote& f, const std::string& code) {
    f.perOrdemProducao.SetCode(code);
    f.perOrdemProducao.RaiseLookup(ui::kLookupCode);
  }
  // A whole line typed after the order was looked up: operator 12, 30 minutes, concluded.
  void type_line(frmApontamentos_Lote& f, bool concluded = true) {
    // The quantity is left out on purpose: the line takes the one the form proposed when the order
    // was looked up.
    f.perTecnico.SetCode("12");
    f.perTecnico.RaiseLookup(ui::kLookupCode);
    f.txtTempo_Producao.SetValue(30);
    (concluded ? f.optApontamento_Concluido_SIM : f.optApontamento_Concluido_NAO).SetValue(true);
  }
  // The appointments as "code|id|quantity|production|concluded|operator|date" by code.
  std::string recorded() {
    // string_agg gives null when there are no rows; COALESCE turns it into an empty string, so
    // "nothing recorded" can be compared directly. An appointment without an id shows "-".
    return scalar(
        "SELECT COALESCE(string_agg(prmd_oper_code || '|' || COALESCE(prmd_id, '-') || '|' ||"
        " prmd_qtde || '|' || prmd_tempo_producao || '|' || prmd_concluido || '|' ||"
        " prmd_tcpr_fkey || '|' || to_char(prmd_apon_date, 'YYYY-MM-DD HH24:MI:SS'), ' ' ORDER"
        " BY prmd_oper_code, prmd_id), '') FROM Production_Order_Moviment_Detail");
  }

  // Answers dialogs in place of the user. Answers and modal handlers are queued before the step
  // that opens the dialog.
  ui_test::TestHost host;
  std::string order, number, prom;
};

// Four programmings cover the three states. Those with something appointed or partly produced are
// in production, the one with 2 of 2 produced is concluded, and the one with nothing of either is
// just programmed.
TEST_F(BatchAppointmentTest, ATypedOrderNumberFillsTheChainDownToThePendingQuantity) {
  const std::string running = programming(5, 1, "2024-03-06 08:00");
  appointment(running, "OP-C", 1);
  programming(2, 2, "2024-03-07 08:00");
  programming(4, 0, "2024-03-08 08:00");
  appointment(prom, "OP-C", 4);
  appointment(prom, "OP-S", 9);  // another operation's appointments play no part
  frmApontamentos_Lote f;
  f.Load();
  // Converting to a number and back drops the leading zeros, as a user would type it; the next
  // check expects the form to restore the full number.
  look_up(f, std::to_string(std::stoi(number)));
  EXPECT_EQ(f.perOrdemProducao.Code(), number);
  EXPECT_EQ(f.perOrdemProducao.Description(), "Produto P");
  EXPECT_TRUE(f.cmdDetalhes_OP.Enabled());
  EXPECT_EQ(entries(f.cboProgramacao),
            (std::vector<std::string>{
                "05/03/2024 14:00  SEQ: 3       QTDE: 10.005      STATUS: EM PRODUÇÃO",
                "06/03/2024 08:00  SEQ: 3       QTDE: 5.000       STATUS: EM PRODUÇÃO",
                "07/03/2024 08:00  SEQ: 3       QTDE: 2.000       STATUS: CONCLUÍDO",
                "08/03/2024 08:00  SEQ: 3       QTDE: 4.000       STATUS: PROGRAMADO"}));
  EXPECT_EQ(entries(f.cboComponente), (std::vector<std::string>{"Produto P", "Produto Q"}));
  // The first component is selected by itself, and the activities offered are those of that
  // component alone.
  EXPECT_EQ(entries(f.cboAtividade), std::vector<std::string>{"10   | Corte"});
  EXPECT_EQ(f.txtAtividade.Text(), "10");
  EXPECT_EQ(ui::selected_key(f.cboEquipamento), "010001");
  EXPECT_EQ(f.cboEquipamento.Text(), "Serra-fita");
  EXPECT_EQ(f.panTempo_Producao_padrao.Caption(), "12.50");
  EXPECT_DOUBLE_EQ(f.txtQuantidade.Value(), 6);  // 10.00 programmed, 4 appointed
  // The second component's activity takes its own equipment and time.
  f.cboComponente.SetListIndex(1);
  EXPECT_EQ(entries(f.cboAtividade), std::vector<std::string>{"20   | Solda"});
  EXPECT_EQ(f.cboEquipamento.Text(), "Prensa-");
  EXPECT_EQ(f.panTempo_Producao_padrao.Caption(), "3.00");
  // Now the 9 appointed on the weld count: 10.00 programmed less 9 leaves 1.
  EXPECT_DOUBLE_EQ(f.txtQuantidade.Value(), 1.0);
  // A number of no order empties the chain.
  look_up(f, "999");
  // The look-up of an unknown number has to clear what depended on the former order; otherwise a
  // line could be added for an order no longer shown.
  EXPECT_EQ(f.perOrdemProducao.Description(), "");
  EXPECT_EQ(f.cboProgramacao.ListCount(), 0);
  EXPECT_EQ(f.cboAtividade.ListCount(), 0);
  f.Unload();
}

// The checks do not stop at the first problem, so one click on an untouched form must give the
// full list, in this order.
TEST_F(BatchAppointmentTest, EveryMissingChoiceIsListedAtOnceAndNothingIsAdded) {
  std::vector<std::string> listed;
  // The factory is shared by the whole program. It is replaced by one that writes the pending
  // items to `listed`, and the former one is kept to be put back at the end.
  auto saved = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  frmApontamentos_Lote f;
  f.Load();
  f.cmdHistorico_Adicionar_Click();
  EXPECT_EQ(listed,
            (std::vector<std::string>{
                "Ordem de Produção não selecionada.", "Programação de Produção não selecionada.",
                "Componente não selecionado.", "Atividade não selecionada.",
                "Equipamento não selecionado.", "Técnico/Operador não selecionado.",
                "Ao menos um Tempo de Produção ou Setup deve estar preenchido.",
                "Informe se o apontamento está concluído ou não.",
                "A quantidade apontada deve ser maior que zero."}));
  // A whole line but for a quantity of none is refused too.
  listed.clear();
  look_up(f, number);
  type_line(f);
  // Set last, because the look-up has already proposed the pending quantity, which would pass the
  // check.
  f.txtQuantidade.SetValue(0);
  f.cmdHistorico_Adicionar_Click();
  EXPECT_EQ(listed, std::vector<std::string>{"A quantidade apontada deve ser maior que zero."});
  EXPECT_EQ(f.lvwApt.ItemCount(), 0);
  security::set_pending_dialog_factory(std::move(saved));
  f.Unload();
}

// The two lines differ in component, times and concluded mark, so the records show that each line
// keeps its own values.
TEST_F(BatchAppointmentTest, RecordingWritesEveryLineWithItsDateAndTheWorkstationsTime) {
  // Both connections are given to the pin, so the recorded times can be compared to the second.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 6, 15, 20, 30),
                            {&conn(), &Session().Connection()});
  frmApontamentos_Lote f;
  f.Load();
  // The day chosen is the one before the pinned clock's, so the record shows which part of the
  // date comes from where.
  f.dtpData.SetValue(vb::DateTime::from_parts(2024, 3, 5, 9));
  look_up(f, number);
  type_line(f);
  f.cmdHistorico_Adicionar_Click();
  f.cboComponente.SetListIndex(1);
  // With no production time, the five minutes of setup alone have to satisfy the check on times.
  f.txtTempo_Producao.SetValue(0);
  f.txtTempo_Setup.SetValue(5);
  f.optApontamento_Concluido_NAO.SetValue(true);
  f.cmdHistorico_Adicionar_Click();
  ASSERT_EQ(f.lvwApt.ItemCount(), 2);
  // The column constants count the item's own caption as a column, while SubItems starts after it,
  // hence the - 1.
  EXPECT_EQ(f.lvwApt.Item(1).SubItems(frmApontamentos_Lote::kColConcluido - 1), "SIM");
  EXPECT_EQ(f.lvwApt.Item(2).SubItems(frmApontamentos_Lote::kColConcluido - 1), "NÃO");
  // The clock moves on between adding and recording. The 16:00:05 expected below therefore proves
  // that the time is taken when saving, while the day stays that of the line.
  clock.set(vb::DateTime::from_parts(2024, 3, 6, 16, 0, 5));
  host.answer("Confirma o registro dos apontamentos lançados?", ui::vbYes);
  host.answer("Apontamentos registrados!", ui::vbOK);
  f.cmdSalvar_Click();
  // Both quantities are 10: the programmed 10.005 less nothing appointed, cut to two decimals.
  EXPECT_EQ(recorded(),
            "10|X000000001|10|30|1|010010000012|2024-03-05 16:00:05 "
            "20|X000000002|10|0|0|010010000012|2024-03-05 16:00:05");
  // A successful recording leaves an empty form, ready for the next order.
  EXPECT_EQ(f.lvwApt.ItemCount(), 0);
  EXPECT_EQ(f.perOrdemProducao.Code(), "");
  // Closing right after recording asks nothing.
  f.cmdSair.Click();
  EXPECT_FALSE(f.loaded());
}

// Free mode does not follow a routing sheet: every operation can be chosen, and neither equipment
// nor standard time is proposed.
TEST_F(BatchAppointmentTest, TheConsoleOpensTheFormInFreeModeForItsOrder) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 6, 10),
                            {&conn(), &Session().Connection()});
  // The blanks around the number check that it is still found when passed with padding.
  console_dialogs().free_appointments(" " + number + " ");
  // The form is fetched from the registry because the hook opens the shared instance and returns
  // nothing.
  frmApontamentos_Lote& f = Forms().get<frmApontamentos_Lote>();
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.chkLivre.Value(), ui::vbChecked);
  EXPECT_EQ(f.perOrdemProducao.Description(), "Produto P");
  // The order's product, then its component lines; every operation with code "00".
  EXPECT_EQ(entries(f.cboComponente), (std::vector<std::string>{"Produto P", "Produto Q"}));
  EXPECT_EQ(entries(f.cboAtividade), (std::vector<std::string>{"00   | Corte", "00   | Solda"}));
  EXPECT_EQ(f.panTempo_Producao_padrao.Caption(), "0.00");
  EXPECT_EQ(f.cboEquipamento.ListIndex(), -1);
  // Nothing is proposed here, so the equipment has to be picked before the line can be added.
  f.cboEquipamento.SetListIndex(0);
  type_line(f);
  f.cmdHistorico_Adicionar_Click();
  // The console again while a line is pending: the user keeps it.
  host.answer(
      "Existem apontamentos lançados mas que não foram salvos. Se você sair perderá estes "
      "registros, confirma?",
      ui::vbNo);
  console_dialogs().free_appointments(number);
  // Comparing addresses shows that the pending form was kept and not replaced by a new one.
  ASSERT_EQ(&Forms().get<frmApontamentos_Lote>(), &f);
  host.answer(ui::vbYes);
  host.answer("Apontamentos registrados!", ui::vbOK);
  f.cmdSalvar_Click();
  // Code 0 and the missing id mark an appointment tied to no activity of a sheet.
  EXPECT_EQ(recorded(), "0|-|10|30|1|010010000012|2024-03-06 10:00:00");
  f.Unload();
}

// Goes through the refusals in turn, from an empty list to a missing right and a deleted
// programming, and checks at the end that the lines survived them.
TEST_F(BatchAppointmentTest, ARefusedOrFailedRecordingWritesNothingAndKeepsTheLines) {
  frmApontamentos_Lote f;
  f.Load();
  host.answer("Nenhum apontamento foi lançado na lista.", ui::vbOK);
  f.cmdSalvar_Click();
  look_up(f, number);
  type_line(f);
  f.cmdHistorico_Adicionar_Click();
  f.cboComponente.SetListIndex(1);
  // Operator, time and concluded mark stay from the first line, so changing the component is
  // enough for a second one.
  f.cmdHistorico_Adicionar_Click();
  // Without the right to add appointments.
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer("Seu usuário não possui permissão para registrar apontamentos de produção.",
              ui::vbOK);
  // The right is checked when saving and not just when the form opens, as it was taken away with
  // the form already open.
  f.cmdSalvar_Click();
  // The programming deleted at another workstation meanwhile.
  grant_form_rights(
      {.menu = "MNU_PRODUCAO_APONTAMENTOS", .form = "frmApontamentos_Lote", .user = "0000000007"});
  // A second connection stands for the other workstation; the form's own connection takes no part
  // in the deletion.
  db::Connection other(params());
  other.execute("DELETE FROM Production_Order_Moviment WHERE prom_pkey = $1", {db::Value(prom)});
  // The user first confirms the recording; the missing programming comes to light after that, and
  // the second answer closes its message.
  host.answer(ui::vbYes);
  host.answer(
      "A programação de produção de um dos apontamentos lançados foi excluída em outra estação. "
      "Nenhum apontamento foi registrado.",
      ui::vbOK);
  f.cmdSalvar_Click();
  // Neither line was written although both were confirmed, and both are still listed for another
  // attempt.
  EXPECT_EQ(recorded(), "");
  EXPECT_EQ(f.lvwApt.ItemCount(), 2);
  // Removing asks; closing with lines asks and No keeps the form.
  f.lvwApt.SetSelectedItem(&f.lvwApt.Item(1));
  host.answer("Confirma remoção do apontamento?", ui::vbYes);
  f.cmdHistorico_Remover_Click();
  EXPECT_EQ(f.lvwApt.ItemCount(), 1);
  // No is answered first to see that the form stays loaded; the Yes that follows closes it and
  // gives up the remaining line.
  host.answer(ui::vbNo);
  f.cmdSair.Click();
  EXPECT_TRUE(f.loaded());
  host.answer(ui::vbYes);
  f.cmdSair.Click();
  EXPECT_FALSE(f.loaded());
}

// The hour appointments of the programming, as the production order form opens them: MARIA
// works the saw on cuts and is qualified for the first operation; JOAO only works the saw.
TEST_F(BatchAppointmentTest, HourAppointmentsOfferTheQualifiedOperatorsFirst) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 6, 15, 20),
                            {&conn(), &Session().Connection()});
  // Both operators are linked to the saw, so the link to the activity alone makes the difference:
  // MARIA has the cut, JOAO the weld.
  conn().execute_script(
      "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('010010000013', 'MARIA');"
      "INSERT INTO Our_Equipments_Techinical_Production (outc_ouqu_fkey, outc_tcpr_fkey) VALUES"
      " ('010001', '010010000013'), ('010001', '010010000012');"
      "INSERT INTO Techinical_Production_Activities (tpop_tcpr_fkey, tpop_oper_fkey) VALUES"
      " ('010010000013', 'OP-C'), ('010010000012', 'OP-S')");
  // The handler is registered now but runs when the hook below opens the form modally. `f` exists
  // just for that time, so the checks on it have to be made inside.
  host.on_modal<frmOP_ApontamentoHoras_New>([&](frmOP_ApontamentoHoras_New& f) {
    const std::string all = "<<<< [TODOS] >>>>>>>>>>>>>>>>>>>>>>>";
    // With no activity chosen there is nobody to call qualified, so a single heading stands above
    // the operators.
    EXPECT_EQ(entries(f.cboOperador), (std::vector<std::string>{all, "JOAO", "MARIA"}));
    ASSERT_EQ(f.cboFichaCirculante.ListCount(), 2);
    // The blanks inside the entry pad its columns; the trailing ones were cut for the comparison.
    EXPECT_EQ(vb::RTrim(f.cboFichaCirculante.List(0)),
              "Produto P                  |  10  | Corte                          | Serra-fita  "
              "          | 12");
    f.cboFichaCirculante.SetListIndex(0);
    // Picking the cut adds a second heading. Positions 0 and 2 are headings and no operators, and
    // MARIA appears under both.
    EXPECT_EQ(entries(f.cboOperador),
              (std::vector<std::string>{"<<<< [QUALIFICADOS] >>>>>>>>>>>>>>>>>>>>>>>", "MARIA", all,
                                        "JOAO", "MARIA"}));
    // A typed code picks the qualified entry.
    f.txtOperador.SetText("13");
    // The handler takes the key code by reference, so it needs a variable; 13 is the Enter key.
    int enter = 13;
    f.txtOperador_KeyPress(enter);
    // The typed 13 is filled with zeros to the seven digits of an operator code before it is
    // looked up.
    EXPECT_EQ(f.txtOperador.Text(), "0000013");
    EXPECT_EQ(f.cboOperador.ListIndex(), 1);
    // No to the question about a zero time must add nothing. The list holds one line after the
    // next click, not two.
    host.answer("ATENÇÃO! O tempo de produção está zerado, confirma posição?", ui::vbNo);
    f.cmdAdd_Apt_Click();
    f.txtTempo_Producao.SetValue(45);
    f.cmdAdd_Apt_Click();
    ASSERT_EQ(f.lvwApt_Ficha.ItemCount(), 1);
    EXPECT_EQ(f.lvwApt_Ficha.Item(1).SubItems(2), "10-Corte");
    // Adding a line clears the chosen activity, so a second click cannot repeat it.
    EXPECT_EQ(f.cboFichaCirculante.ListIndex(), -1);
    // Manual flow: each missing or heading choice is refused.
    f.optFluxo_Manual.SetValue(true);
    host.answer("Selecione corretamente o componente primeiro.", ui::vbOK);
    f.cmdAdd_Apt_Click();
    f.cboComponente.SetListIndex(1);
    f.set_operation("Solda", "OP-S");
    // The first entry is refused as an equipment; the third one, chosen below, is accepted.
    f.cboEquipamento.SetListIndex(0);
    host.answer("Equipamento inválido.", ui::vbOK);
    f.cmdAdd_Apt_Click();
    f.cboEquipamento.SetListIndex(2);
    // Entry 0 is the heading above the operators, so it is refused although something is selected.
    f.cboOperador.SetListIndex(0);
    host.answer("Operador inválido.", ui::vbOK);
    f.cmdAdd_Apt_Click();
    f.cboOperador.SetListIndex(1);
    // The operation number is checked against a range: 70000 is refused where 35 passes.
    f.txtOP.SetValue(70000);
    f.txtTempo_Setup.SetValue(5);
    host.answer("O número da operação (OP) é inválido.", ui::vbOK);
    f.cmdAdd_Apt_Click();
    f.txtOP.SetValue(35);
    // Just a setup time was given this time, so the question about the zero production time comes
    // again and is now confirmed.
    host.answer(ui::vbYes);
    f.cmdAdd_Apt_Click();
    EXPECT_EQ(f.lvwApt_Ficha.ItemCount(), 2);
    // Both carry the same day and registration time: remove the first one by its activity.
    for (int i = 1; i <= 2; ++i)
      if (f.lvwApt_Ficha.Item(i).SubItems(2) == "10-Corte")
        f.lvwApt_Ficha.SetSelectedItem(&f.lvwApt_Ficha.Item(i));
    host.answer("Confirma exclusão do apontamento selecionado?", ui::vbYes);
    f.cmdRemover_Click();
    EXPECT_EQ(f.lvwApt_Ficha.ItemCount(), 1);
    f.cmdFechar.Click();
  });
  order_form_dialogs().appointments(prom);
  // What remains is the manual line: operation 35, no sheet id, and the day without a time,
  // although the clock stood at 15:20.
  EXPECT_EQ(recorded(), "35|-|0|0|1|010010000013|2024-03-06 00:00:00");
}

// The appointment reports: filters joined by OR within and AND between, the period of either
// kind of date, and each template listing an appointment.
TEST_F(BatchAppointmentTest, TheAppointmentReportsSelectByFiltersAndPeriod) {
  // The test sets no end date, so the 31/03/2025 expected below comes from this pinned day.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2025, 3, 31, 9),
                            {&conn(), &Session().Connection()});
  frmOP_Apont_Report f;
  f.Load();
  // Printing without a report type is refused; the answer closes that message.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  // Without a start date the end is disabled too, and the selection formula gets no condition on
  // dates.
  f.dtpInicio.SetValue(std::nullopt);
  EXPECT_FALSE(f.dtpFinal.Enabled());
  EXPECT_EQ(f.Montar_Formula_Selecao(), "");
  EXPECT_EQ(f.Periodo(), "'Nenhum Período Especificado'");
  f.cboType.SetListIndex(0);
  f.perOperador.AddEntry("A", "ANA");
  f.perOperador.AddEntry("B", "BIA");
  f.dtpInicio.SetValue(vb::DateTime::from_parts(2025, 3, 1));
  EXPECT_TRUE(f.dtpFinal.Enabled());
  // The blank before the closing parenthesis comes from the way the OR list is cut, so it belongs
  // to the expected text. The period follows as further conditions after the group's AND.
  EXPECT_EQ(f.Montar_Formula_Selecao(),
            "({techinical_production.tcpr_pkey} = 'A' OR {techinical_production.tcpr_pkey} = 'B' )"
            " AND {production_order_moviment_detail.prmd_apon_date} >= DATE('2025,03,01') AND"
            " {production_order_moviment_detail.prmd_apon_date} <= DATE('2025,03,31') ");
  EXPECT_EQ(f.Periodo(), "'01/03/2025 a 31/03/2025'");
  // Switches the period from the appointment's date to the order's registration date.
  f.optOP.SetValue(true);
  EXPECT_NE(f.Montar_Formula_Selecao().find("{production_order.pror_regi_date} >= DATE("),
            std::string::npos);
  // Clearing keeps the type and the period.
  f.cmdClear_Click();
  EXPECT_EQ(f.perOperador.ListCount(), 0);
  EXPECT_EQ(f.ReportType(), "Production_Apontamentos_Operador_Mod1");
  f.Unload();
  // The date lies inside the period and the operator matches the filter used below, so every
  // template has one row to print.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_prod_fkey, prmd_apon_date, prmd_tempo_producao,"
      " prmd_qtde) VALUES ($1, '010010000012', '010001', 'OP-C', 'P', '2025-03-10', 42.5, 3)",
      {db::Value(prom)});
  for (const char* file :
       {"Production_Apontamentos_Operador_Mod1.rpt",
        "Production_Apontamentos_Product_Synt_Mod1.rpt", "Production_Apontamentos_Ativ.rpt"}) {
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("production/reports"));
    // The templates are read from the source tree, not from the report folder of the settings.
    r.Report_Filename(file);
    r.SelectionFormula(
        "({techinical_production.tcpr_pkey} = '010010000012' ) AND"
        " {production_order_moviment_detail.prmd_apon_date} >= DATE('2025,03,01') AND"
        " {production_order_moviment_detail.prmd_apon_date} <= DATE('2025,03,31') ");
    r.AddFormula("f_periodo", "'01/03/2025 a 31/03/2025'");
    auto report = r.ShowReport(false, true, false);
    // An assertion and not an expectation, because the next statement uses the report through this
    // pointer.
    ASSERT_NE(report, nullptr) << file;
    std::string text;
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    // The three texts show that the joined activity, the minutes of the row and the period passed
    // as a formula all reach the page.
    for (const char* shown : {"Corte", "42.50", "01/03/2025 a 31/03/2025"})
      EXPECT_NE(text.find(shown), std::string::npos) << file << "\n" << text;
  }
}

// Copying appointments to a programming of another order: the destination's sheet must hold
// each product, a copy is made once, with its intervals and values, and the destination
// quantities are corrected in place.
TEST_F(BatchAppointmentTest, MarkedAppointmentsAreCopiedOnceToAnotherOrdersProgramming) {
  const std::string other = add(request("P", 4));
  const std::string other_number = scalar(
      "SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1", {db::Value(other)});
  const std::string destination = scalar(
      "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_regi_date) VALUES"
      " ($1, 4, '2024-03-09 10:00') RETURNING prom_pkey",
      {db::Value(other)});
  // The destination's sheet holds P and not Q, so one of the two source appointments can be copied
  // and the other cannot.
  routing_sheet::add_activity(conn(), {.pror = other,
                                       .prom = destination,
                                       .product = "P",
                                       .operation = "OP-C",
                                       .equipment = "010001"});
  // A1 carries a sheet id and a link to A0 as partly used quantity, to see which of them a copy
  // takes along. A2 is the appointment of Q.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code, prmd_prod_fkey, prmd_apon_date,"
      " prmd_qtde, prmd_tempo_producao, prmd_id, prmd_concluido,"
      " prmd_qtde_parcial_usada_em_prmd_fkey) VALUES ('A1', $1, '010010000012', '010001',"
      " 'OP-C', 10, 'P', '2024-03-05 08:30', 3, 20, 'X000000001', 1, 'A0'), ('A2', $1,"
      " '010010000012', '010002', 'OP-S', 20, 'Q', '2024-03-05 09:00', 1, 5, NULL, 0, NULL)",
      {db::Value(prom)});
  // One interval is still open, without an end, and one value names a customer; both cases are
  // looked at again in the copy.
  conn().execute_script(
      "INSERT INTO Production_Order_Moviment_Detail_Times (pmdt_pkey, pmdt_prmd_fkey,"
      " pmdt_inicio, pmdt_fim, pmdt_total_minutos) VALUES ('T1', 'A1', '2024-03-05 08:00',"
      " '2024-03-05 08:20', 20), ('T2', 'A1', '2024-03-05 08:25', NULL, 0);"
      "INSERT INTO Custom_Attributes_Values (catv_pkey, catv_prmd_fkey, catv_cttr_fkey,"
      " catv_cust_fkey, catv_value_string) VALUES ('V1', 'A1', 'F1', 'C1', 'ok'), ('V2', 'A1',"
      " 'F2', NULL, 'x'), ('V3', 'A1', 'F3', NULL, NULL)");
  const auto notice = [&](const std::string& text) { host.answer(text, ui::vbOK); };
  host.on_modal<frmOP_Apont_Transfer>([&](frmOP_Apont_Transfer& f) {
    ASSERT_EQ(f.rptApontamento_Origem.Records().Count(), 2);
    notice("Selecione um ou mais apontamentos para a cópia.");
    f.cmdCopiar_Click();
    // The refusal comes from the look-up itself, so the answer is queued before the source order's
    // number is typed.
    notice("A ordem de produção de destino não pode ser a mesma da origem.");
    f.perOrdemProducao.SetCode(number);
    f.perOrdemProducao.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.cboProgramacao.ListCount(), 0);
    f.perOrdemProducao.SetCode(other_number);
    f.perOrdemProducao.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.rptFicha.Records().Count(), 1);
    // Marks both appointments. The one of Q is missing on the destination's sheet, and that stops
    // the whole copy, not just its own line.
    f.cmdMarcar.Click();
    notice(
        "Um dos apontamentos está atrelado ao produto Produto Q, mas ele não existe na ficha "
        "circulante de destino.");
    f.cmdCopiar_Click();
    // Record 1 is the appointment of Q; without its mark the copy goes through.
    f.rptApontamento_Origem.Records().Record(1).Item(0).SetChecked(false);
    host.answer(
        "Confirma a cópia dos apontamentos marcados para a programação de destino "
        "selecionada?",
        ui::vbYes);
    notice("A cópia dos apontamentos foi realizada com sucesso.");
    f.cmdCopiar_Click();
    ASSERT_EQ(f.rptApontamento_Destino.Records().Count(), 1);
    // The mark on A1 is still set, so a second click tries the same copy again. It is refused
    // because the destination already holds it.
    notice(
        "Um dos apontamentos marcados já foi copiado para a programação de destino. Nenhum "
        "apontamento foi copiado.");
    f.cmdCopiar_Click();
    // The destination's quantity, corrected in place.
    ui::ReportRow& row = f.rptApontamento_Destino.Rows().Row(0);
    ui::ReportColumn& qty =
        *f.rptApontamento_Destino.Columns().Find(frmOP_Apont_Transfer::kColQtde - 1);
    notice("Informe uma quantidade válida para o apontamento");
    // An edit that returns false is not taken over, so the copied quantity stays in the cell.
    EXPECT_FALSE(f.rptApontamento_Destino.user_edit(row, qty, vb::Variant("0")));
    // Three decimals are accepted but cut to two: the database holds 2.55 below, not 2.56.
    EXPECT_TRUE(f.rptApontamento_Destino.user_edit(row, qty, vb::Variant("2.555")));
    f.cmdFechar.Click();
  });
  order_form_dialogs().transfer_appointments(prom);
  // Operation code, id and date come over from A1. The partly used link does not, shown as "-",
  // and the copy names A1 as its source.
  EXPECT_EQ(scalar("SELECT prmd_oper_code || '|' || prmd_id || '|' || prmd_qtde || '|' ||"
                   " to_char(prmd_apon_date, 'YYYY-MM-DD HH24:MI') || '|' ||"
                   " COALESCE(prmd_qtde_parcial_usada_em_prmd_fkey, '-') || '|' ||"
                   " prmd_copia_prmd_fkey FROM Production_Order_Moviment_Detail WHERE"
                   " prmd_prom_fkey = $1",
                   {db::Value(destination)}),
            "10|X000000001|2.55|2024-03-05 08:30|-|A1");
  // COUNT of a column skips nulls, so 2/1 means that both intervals were copied and the open one
  // is still open.
  EXPECT_EQ(
      scalar("SELECT COUNT(*) || '/' || COUNT(pmdt_fim) FROM"
             " Production_Order_Moviment_Detail_Times t JOIN Production_Order_Moviment_Detail d"
             " ON d.prmd_pkey = t.pmdt_prmd_fkey WHERE d.prmd_prom_fkey = $1",
             {db::Value(destination)}),
      "2/1");
  // Three values arrive, among them the one without content, but the customer link of V1 is left
  // behind.
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(catv_cust_fkey) FROM Custom_Attributes_Values v"
                   " JOIN Production_Order_Moviment_Detail d ON d.prmd_pkey = v.catv_prmd_fkey"
                   " WHERE d.prmd_prom_fkey = $1",
                   {db::Value(destination)}),
            "3/0");
  // The source programming keeps its two appointments: this is a copy, not a move.
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Detail WHERE prmd_prom_fkey = $1",
             {db::Value(prom)}),
      "2");
}

// The detail of an appointment, opened through the console's hook: loaded with its order,
// programming and component fixed, its checks listed at once, and a confirmed change written.
TEST_F(BatchAppointmentTest, TheAppointmentDetailCorrectsOneAppointment) {
  // The component is Q although the activity belongs to P's sheet, so the component shown must
  // come from the appointment itself.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code, prmd_prod_fkey, prmd_apon_date,"
      " prmd_qtde, prmd_tempo_producao, prmd_tempo_producao_padrao, prmd_concluido) VALUES"
      " ('A1', $1, '010010000012', '010001', 'OP-C', 10, 'Q', '2024-03-05 08:30', 3, 20, 12.5,"
      " 1)",
      {db::Value(prom)});
  std::vector<std::string> listed;
  auto saved = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  host.on_modal<frmOP_Apon_Detail>([&](frmOP_Apon_Detail& f) {
    EXPECT_EQ(f.perOrdemProducao.Code(), number);
    EXPECT_EQ(f.cboComponente.Text(), "Produto Q");
    EXPECT_FALSE(f.cboComponente.Enabled());
    EXPECT_EQ(f.txtAtividade.Text(), "10");
    EXPECT_EQ(f.perTecnico.Description(), "JOAO");
    EXPECT_EQ(f.panTempo_Producao_padrao.Caption(), "12.50");
    // Without an equipment and with another activity's code typed wrong.
    f.cboEquipamento.SetListIndex(-1);
    f.txtAtividade.SetText("X1");
    f.cmdSalvar_Click();
    EXPECT_EQ(listed, (std::vector<std::string>{"Equipamento não selecionado.",
                                                "O número da atividade é inválido."}));
    f.cboAtividade.SetListIndex(1);  // Solda, free-mode code "00"
    EXPECT_EQ(f.txtAtividade.Text(), "00");
    // The first entry is the press, as the 010002 read back below shows.
    f.cboEquipamento.SetListIndex(0);
    // Quantities are cut to three decimals here: 4.1239 is stored as 4.123 and not rounded up to
    // 4.124.
    f.txtQtde.SetValue(4.1239);
    f.chkApontamento_Concluido.SetValue(ui::vbUnchecked);
    host.answer("Confirma a alteração manual do apontamento?", ui::vbYes);
    f.cmdSalvar_Click();
    // A confirmed change closes the form, so no Unload is needed to end the modal call.
    EXPECT_FALSE(f.loaded());
  });
  console_dialogs().appointment_detail("A1");
  security::set_pending_dialog_factory(std::move(saved));
  // Operation, code, equipment, quantity and mark have changed. The standard time keeps its 12.5,
  // although the new activity was chosen in free mode.
  EXPECT_EQ(scalar("SELECT prmd_oper_fkey || '|' || prmd_oper_code || '|' || prmd_ouqu_fkey ||"
                   " '|' || prmd_qtde || '|' || prmd_concluido || '|' ||"
                   " prmd_tempo_producao_padrao FROM Production_Order_Moviment_Detail"),
            "OP-S|0|010002|4.123|0|12.5");
}

// The detail's intervals: a start or end is refused unless a minute lies between them, stored
// without its seconds with its minutes and the footer total, and an interval is deleted after
// a confirmation; the appointment's own minutes never change.
TEST_F(BatchAppointmentTest, TheDetailCorrectsAndDeletesTheCollectorsIntervals) {
  // T2 is inserted before T1 although it starts later, so the order of the rows must come from the
  // start times.
  conn().execute_script(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_oper_fkey,"
      " prmd_tempo_producao, prmd_tempo_setup) VALUES ('A1', '" +
      prom +
      "', 'OP-C', 40, 5);"
      "INSERT INTO Production_Order_Moviment_Detail_Times (pmdt_pkey, pmdt_prmd_fkey,"
      " pmdt_inicio, pmdt_fim, pmdt_total_minutos, pmdt_is_setup, pmdt_interrupcao_oper_fkey)"
      " VALUES ('T2', 'A1', '2024-03-05 09:00', '2024-03-05 09:45', 45, 1, 'OP-S'),"
      " ('T1', 'A1', '2024-03-05 08:00', '2024-03-05 08:30', 30, 0, NULL);");
  host.on_modal<frmOP_Apon_Detail>([&](frmOP_Apon_Detail& f) {
    ui::ReportControl& grid = f.rptDetail;
    const auto cell = [&](int row, int column) {
      return grid.Records().Record(row).Item(column).Caption();
    };
    ASSERT_EQ(grid.Records().Count(), 2);
    EXPECT_EQ(cell(0, 0) + " " + cell(0, 1), "05/03/2024 08:00 05/03/2024 08:30");
    const ui::ReportRecord& second = grid.Records().Record(1);
    EXPECT_EQ(second.Item(3).Value().text_or_empty() + " " + second.Item(4).Value().text_or_empty(),
              "SIM Solda");
    // 30 minutes of T1 and 45 of T2 make 75.
    EXPECT_EQ(grid.FooterRecords().Record(0).Item(2).Caption(), "75.00");
    ui::ReportColumn& end = *grid.Columns().Find(1);
    host.answer("Informe uma data e hora válida e superior à data de início", ui::vbOK);
    // 08:00:40 is later than the start at 08:00, but without its seconds it is the same minute, so
    // it is refused.
    EXPECT_FALSE(grid.user_edit(*grid.Rows().rows()[0], end, vb::Variant("05/03/2024 08:00:40")));
    host.answer("Informe uma data e hora válida e superior à data de início", ui::vbOK);
    EXPECT_FALSE(grid.user_edit(*grid.Rows().rows()[0], end, vb::Variant("não é data")));
    // 08:01:45 is cut to 08:01, which leaves one minute; the footer becomes 1 + 45 = 46.
    EXPECT_TRUE(grid.user_edit(*grid.Rows().rows()[0], end, vb::Variant("05/03/2024 08:01:45")));
    EXPECT_EQ(cell(0, 1) + " " + cell(0, 2), "05/03/2024 08:01 1.00");
    EXPECT_EQ(grid.FooterRecords().Record(0).Item(2).Caption(), "46.00");
    ui::ReportColumn& start = *grid.Columns().Find(0);
    host.answer("Informe uma data e hora válida e inferior à data final", ui::vbOK);
    // The row ends at 09:45, and a start equal to the end leaves no minute between them.
    EXPECT_FALSE(grid.user_edit(*grid.Rows().rows()[1], start, vb::Variant("05/03/2024 09:45")));
    // Deleting: nothing without a selection or a Yes.
    grid.user_select(*grid.Rows().rows()[1]);
    host.answer("Confirma exclusão do detalhamento de apontamento selecionado?", ui::vbNo);
    // The first click is answered with No and must leave the row, and its selection, for the
    // second one.
    f.cmdRemover.user_click();
    host.answer("Confirma exclusão do detalhamento de apontamento selecionado?", ui::vbYes);
    f.cmdRemover.user_click();
    EXPECT_EQ(grid.Records().Count(), 1);
    EXPECT_EQ(grid.FooterRecords().Record(0).Item(2).Caption(), "1.00");
    f.Unload();
  });
  console_dialogs().appointment_detail("A1");
  // T2 is gone from the database as well, and the end of T1 was stored with zero seconds.
  EXPECT_EQ(scalar("SELECT string_agg(pmdt_pkey || ' ' || to_char(pmdt_fim, 'HH24:MI:SS') || ' '"
                   " || pmdt_total_minutos, ',') FROM Production_Order_Moviment_Detail_Times"),
            "T1 08:01:00 1");
  EXPECT_EQ(scalar("SELECT prmd_tempo_producao || '/' || prmd_tempo_setup FROM"
                   " Production_Order_Moviment_Detail"),
            "40/5");
}

// A dictionary value changes through the dialog of its type only once a supervisor releases
// it, the release recorded with the old and new value; numbers are cut to two decimals.
TEST_F(BatchAppointmentTest, ADictionaryValueChangesOnlyWhenReleased) {
  // The release is asked for through the pending dialog, so its factory has to be registered
  // before a value is changed.
  security::register_pending_dialog();
  // The three values cover a number with more than two decimals, a flag never set and a text with
  // blanks around it.
  conn().execute_script(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey) VALUES ('A1', '" +
      prom +
      "');"
      "INSERT INTO Custom_Attributes (cttr_pkey, cttr_name, cttr_type) VALUES ('C1', 'Peso',"
      " 'N'), ('C2', 'Aprovado', 'B'), ('C3', 'Lote', 'S');"
      "INSERT INTO Custom_Attributes_Values (catv_pkey, catv_cttr_fkey, catv_prmd_fkey,"
      " catv_value_numeric, catv_value_boolean, catv_value_string) VALUES ('V1', 'C1', 'A1',"
      " 1.239, NULL, NULL), ('V2', 'C2', 'A1', NULL, NULL, NULL), ('V3', 'C3', 'A1', NULL, NULL,"
      " ' L-7 ');");
  host.on_modal<frmOP_Apon_Detail>([&](frmOP_Apon_Detail& f) {
    // The dictionary is on the second tab, so that tab is selected before its grid is read.
    f.tabApontamento.user_select_tab(1);
    ui::ReportControl& grid = f.rptDicionario;
    const auto shown = [&](int row) {
      const ui::ReportRecord& r = grid.Records().Record(row);
      return r.Item(0).Value().text_or_empty() + "=" + r.Item(1).Value().text_or_empty();
    };
    ASSERT_EQ(grid.Records().Count(), 3);
    // The rows come sorted by name, not by key. Text is trimmed, the unset flag is empty, and the
    // number is shown as stored, with its three decimals.
    EXPECT_EQ(shown(0) + " " + shown(1) + " " + shown(2), "Aprovado= Lote=L-7 Peso=1.239");
    // The number is offered cut, the typed one cut; refused, then released.
    for (bool released : {false, true}) {
      host.on_modal<frmSecurity_Pendencias>([released](frmSecurity_Pendencias& d) {
        // The supervisor's decision is played by setting the result and hiding the dialog; the
        // first pass refuses, the second releases.
        d.set_Autorizado(released);
        d.set_ValidateUserPkey("0000000007");
        d.Hide();
      });
      if (!released) host.answer(ui::vbOK);  // "Autorização Não Concedida."
      grid.user_select(*grid.Rows().rows()[2]);
      host.on_modal<frmGeneric_Numeric>([](frmGeneric_Numeric& d) {
        // 1.239 is offered as 1.23 in both passes, so the refused change of the first one was not
        // stored.
        EXPECT_EQ(d.txtValor.Value(), 1.23);
        d.txtValor.SetValue(2.999);
        d.cmdOk.user_click();
      });
      f.cmdEdiar.user_click();
    }
    // 2.999 was typed and 2.99 is shown: the third decimal is dropped, not rounded up to 3.
    EXPECT_EQ(shown(2), "Peso=2.99");
    // A Null flag is offered as "NÃO"; a dialog closed unconfirmed asks nothing.
    grid.user_select(*grid.Rows().rows()[0]);
    host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
      // The flag shows "NÃO" here although the database holds no value for it, and closing the
      // dialog must not store one.
      EXPECT_EQ(d.cboGeneric.Text(), "NÃO");
      d.cmdFechar.user_click();
    });
    f.cmdEdiar.user_click();
    f.Unload();
  });
  console_dialogs().appointment_detail("A1");
  EXPECT_EQ(scalar("SELECT catv_value_numeric::float8 || '/' || COALESCE(catv_value_boolean::text,"
                   " 'null') FROM Custom_Attributes_Values WHERE catv_pkey IN ('V1', 'V2')"
                   " ORDER BY catv_pkey LIMIT 1"),
            "2.99/null");
  // One matching event is expected for two attempts, with the old value cut as it was offered.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Security_Events WHERE seev_memo LIKE"
                   " '%CAMPO: [Peso]%Valor Anterior: 1.23%Valor Inserido: 2.99'"),
            "1");
}

// Ids count over every sheet, positions within each; two workstations adding to one sheet at
// once never share either.
TEST_F(BatchAppointmentTest, RoutingSheetActivitiesNeverShareAnIdOrAPosition) {
  // Gives Q's activity on the first sheet the highest id, so that the next number can be told
  // apart from a count within one sheet.
  conn().execute(
      "UPDATE Process_Flow_Report SET flcr_id = 'X000000041' WHERE flcr_prod_fkey = 'Q'");
  const std::string other = programming(1, 0, "2024-03-08 08:00");
  const auto first = routing_sheet::add_activity(
      conn(), {.pror = order, .prom = other, .product = "P", .operation = "OP-C"});
  // The id goes on from 41, found on another sheet, while the position starts at 1 because this
  // sheet is new.
  EXPECT_EQ(first.id, "X000000042");
  EXPECT_EQ(first.position, 1);
  // Each workstation works on its own connection and adds five activities to the same sheet at the
  // same time, so both ask for the next number together.
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& c) {
    for (int i = 0; i < 5; ++i)
      routing_sheet::add_activity(
          c, {.pror = order, .prom = other, .product = "P", .operation = "OP-S"});
  });
  // One activity from before and ten from the race make 11 different ids and positions. The
  // highest id is 42 + 10 = 52, so no number was skipped either.
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT flcr_id) || '/' || COUNT(DISTINCT flcr_order) || '/' ||"
                   " MAX(flcr_order) || '/' || MAX(flcr_id) FROM Process_Flow_Report WHERE"
                   " flcr_prom_fkey = $1",
                   {db::Value(other)}),
            "11/11/11/X000000052");
  // Operation codes follow the position in steps of ten: positions 1, 2 and 3 carry 10, 20 and 30.
  EXPECT_EQ(scalar("SELECT string_agg(flcr_oper_code, ',' ORDER BY flcr_order) FROM"
                   " Process_Flow_Report WHERE flcr_prom_fkey = $1 AND flcr_order <= 3",
                   {db::Value(other)}),
            "10,20,30");
}

// One activity appointed on the programmings of several orders at once: each keeps its own
// quantity, never above what is pending of that activity, and all are written together.
TEST_F(BatchAppointmentTest, AMultipleAppointmentWritesEachOrdersQuantityInOneGo) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 3, 6, 15, 20, 30),
                            {&conn(), &Session().Connection()});
  // A second order of the same product gets a programming of 5, so that the form has two rows to
  // fill.
  const std::string second = add(request("P", 5));
  conn().execute(
      "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_qty_sequencia)"
      " VALUES ($1, 5, '1')",
      {db::Value(second)});
  appointment(prom, "OP-C", 4);
  // The 9 welded do not lower what is pending for the cut, as quantities count per operation.
  appointment(prom, "OP-S", 9);
  std::vector<std::string> listed;
  auto saved = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  host.on_modal<frmApontamentos_Lote_Multiplo>([&](frmApontamentos_Lote_Multiplo& f) {
    EXPECT_EQ(vb::Trim(f.cboAtividade.Text()), "Corte");
    ASSERT_EQ(f.rptOrdens.Records().Count(), 2);
    // The rows are told apart by the programming's key, so the test does not depend on their order
    // in the grid.
    ui::ReportRecord* first = nullptr;
    ui::ReportRecord* other = nullptr;
    for (int i = 0; i < 2; ++i) {
      ui::ReportRecord& r = f.rptOrdens.Records().Record(i);
      (r.Item(frmApontamentos_Lote_Multiplo::kColProm).Value().text_or_empty() == prom ? first
                                                                                       : other) =
          &r;
    }
    ASSERT_TRUE(first && other);
    // 10.005 programmed less the 4 already cut.
    EXPECT_EQ(first->Item(frmApontamentos_Lote_Multiplo::kColPendente).Caption(), "6.005");
    // Nothing but the proposed activity is filled in yet, so this click lists every choice still
    // missing, and no confirmation is asked.
    f.cmdSalvar_Click();
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Equipamento não selecionado.", "Técnico/Operador não selecionado.",
                          "Ao menos um Tempo de Produção ou Setup deve estar preenchido.",
                          "Informe se o apontamento está concluído ou não.",
                          "Ao menos uma Ordem de Produção precisa ter quantidade apontada."}));
    host.answer("A quantidade apontada não pode ser superior à quantidade pendente", ui::vbOK);
    // 6.01 is just above the 6.005 pending, so the limit is compared with the third decimal
    // included.
    EXPECT_FALSE(f.rptOrdens_ValueChanging(*first, "6.01"));
    host.answer("Valor Inválido", ui::vbOK);
    EXPECT_FALSE(f.rptOrdens_ValueChanging(*first, "x"));
    EXPECT_TRUE(f.rptOrdens_ValueChanging(*first, "6"));
    // The second order has its own limit of 5 and is given a smaller quantity, so the two records
    // can be told apart.
    EXPECT_TRUE(f.rptOrdens_ValueChanging(*other, "2.5"));
    f.cboEquipamento.SetListIndex(1);
    f.perTecnico.SetCode("12");
    f.perTecnico.RaiseLookup(ui::kLookupCode);
    f.txtTempo_Producao.SetValue(30);
    f.optApontamento_Concluido_SIM.SetValue(true);
    host.answer("Confirma apontamento múltiplo nas quantidades indicadas?", ui::vbYes);
    host.answer("Apontamentos registrados!", ui::vbOK);
    f.cmdSalvar_Click();
  });
  // Both orders are passed by key; the form finds their programmings itself.
  console_dialogs().multiple_appointments({order, second});
  security::set_pending_dialog_factory(std::move(saved));
  // The 30 minutes leave out the two appointments made beforehand. Sorting the comparison
  // downwards puts the first order's programming, shown as A, in front.
  EXPECT_EQ(scalar("SELECT string_agg(CASE WHEN prmd_prom_fkey = $1 THEN 'A' ELSE 'B' END || ':'"
                   " || prmd_oper_fkey || ':' || prmd_qtde || ':' || prmd_prod_fkey, ' ' ORDER BY"
                   " prmd_prom_fkey = $1 DESC) FROM Production_Order_Moviment_Detail WHERE"
                   " prmd_tempo_producao = 30",
                   {db::Value(prom)}),
            "A:OP-C:6:P B:OP-C:2.5:P");
}

}  // namespace
}  // namespace production::test
