// The CRM event form through the headless Host: the modes and the binding of a document by key
// or by typed number, the checks before saving, the save with participants and reminders, the
// read-only events refused by the save itself, the purchase-order collection, reply and copy,
// and the history of a customer's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "crm/screens/event_form/event_form_openers.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "crm/tests/crm_fixture.h"
#include "platform/reports/page.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "production/screens/orders/frmOP.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "stock/adjustment/transfer_services.h"

namespace crm::test {
namespace {

class EventFormTest : public CrmTest {
 protected:
  // The mode has to be set before Show because a form without one refuses to load. The tests use 1
  // for a free event, 2 for a service order, 3 for a customer, 5 for a budget, 7 for a purchase
  // order and 9 for a production order.
  std::unique_ptr<frmCRM_Follow_UP> open(int mode) {
    auto f = std::make_unique<frmCRM_Follow_UP>();
    f->Event_Mode(mode);
    f->Show();
    return f;
  }
  // Gives the event a period. The "no period" box has to be cleared and its handler run first,
  // since the time boxes are disabled while it is ticked. Date and time sit in separate pickers,
  // and each one is given the full moment.
  static void dates(frmCRM_Follow_UP& f, vb::DateTime start, vb::DateTime end) {
    f.chkSemPeriodo.SetValue(0);
    f.chkSemPeriodo_Click();
    f.dtpInicio_Data.SetValue(start);
    f.dtpInicio_Hora.SetValue(start);
    f.dtpTermino_Data.SetValue(end);
    f.dtpTermino_Hora.SetValue(end);
  }
  // Reads one value as text. Both arguments are spliced into the SQL, so callers pass conditions
  // complete with their quotes. The cast binds more tightly than ||, so in a joined expression it
  // applies to the last column only.
  std::string event_of(const std::string& where, const std::string& col) {
    return scalar("SELECT " + col + "::text FROM CRM_Follow_Up WHERE " + where);
  }
};

TEST_F(EventFormTest, AFormWithoutModeRefusesToLoadAndTheOpenerSaysWhy) {
  frmCRM_Follow_UP f;
  try {
    // The exception has to come from this call, before any Show; reaching the next line fails the
    // test.
    f.Event_Mode(0);
    FAIL() << "loaded without a mode";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), -1);
    EXPECT_EQ(e.description(), "O Modo de Operação do Evento não foi definido.");
  }
  // The opener turns the same error into a message box and returns false, so its callers need not
  // catch anything.
  host.answer("O Modo de Operação do Evento não foi definido.", ui::vbOK);
  EXPECT_FALSE(open_document_events(0, "PV1"));
}

TEST_F(EventFormTest, AFreshFreeEventShowsItsDefaults) {
  // Half an hour before midnight on the last day of the month, so the default end has to cross
  // into June: 31 May gives 1 June.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 5, 31, 23, 30),
                            {&Session().Connection()});
  auto f = open(1);
  EXPECT_EQ(f->dtpInicio_Data.Date(), vb::DateTime::from_parts(2024, 5, 31));
  EXPECT_EQ(f->dtpTermino_Data.Date(), vb::DateTime::from_parts(2024, 6, 1));
  EXPECT_EQ(f->cboLembrete.Text(), "Nenhum");
  EXPECT_EQ(f->cboCategoria.Text(), "<NÃO CATEGORIZADO>");
  EXPECT_EQ(f->cboEntidade.Text(), "EVENTO LIVRE");
  EXPECT_EQ(f->panOwner.Caption(), "ANA");
  // A new event starts without a period. The date boxes hold their defaults all the same, but the
  // time box stays disabled until the tick is removed.
  EXPECT_EQ(f->chkSemPeriodo.Value(), 1);
  EXPECT_FALSE(f->dtpInicio_Hora.Enabled());
  EXPECT_EQ(vb::DateDiff("d", f->dtpInicio_Data.Date(), f->dtpTermino_Data.Date()), 1);
  EXPECT_FALSE(f->txtDocumento.Enabled());
}

TEST_F(EventFormTest, TheServiceOrderModeSchedulesTheOrderOnceItIsBound) {
  auto f = open(2);
  // Binding by key fills in the document number and fixes the kind, but leaves the subject empty.
  // The scheduling texts come only with Adjust_Like_Mode, which therefore has to be called after
  // the key is set.
  f->Oser_Pkey("OS1");
  EXPECT_EQ(f->cboEntidade.Text(), "ORDEM DE SERVIÇO");
  EXPECT_FALSE(f->cboEntidade.Enabled());
  EXPECT_EQ(f->chkGera_Ocupacao.Value(), 1);
  EXPECT_EQ(f->txtAssunto.Text(), "");
  EXPECT_EQ(f->txtDocumento.Text(), "0000000123");
  EXPECT_TRUE(f->cmdDocumento_Detalhes.Enabled());
  f->Adjust_Like_Mode();
  EXPECT_EQ(f->txtAssunto.Text(), "AGENDAMENTO DE OS - 0000000123");
  EXPECT_EQ(f->txtLocal.Text(), "Loja 42");
}

TEST_F(EventFormTest, ATypedNumberBindsItsDocumentZeroFilledWhereTheKindAllows) {
  // Service order numbers are filled to ten digits and customer codes to six, so "123" finds
  // 0000000123 and "42" finds 000042. Purchase orders are not filled: "123" finds nothing, and
  // only the complete "0000000124" does.
  struct Case {
    const char* kind;
    const char* typed;
    const char* shown;  // nullptr: not found, the typed text stays
  } cases[] = {
      {"ORDEM DE SERVIÇO", "123", "0000000123"}, {"CLIENTE", "42", "000042"},
      {"PEDIDO DE COMPRA", "123", nullptr},      {"PEDIDO DE COMPRA", "0000000124", "0000000124"},
      {"TÍTULO A RECEBER", "1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
    // A new form for each case, so that a document bound by one case cannot leave the details
    // button enabled for the next.
    auto f = open(1);
    f->cboEntidade.user_select(std::string_view(c.kind));
    f->txtDocumento.SetText(c.typed);
    f->Load_Entity();
    EXPECT_EQ(f->txtDocumento.Text(), c.shown ? c.shown : c.typed);
    // The details button follows the binding: it is enabled only when the typed number led to a
    // document.
    EXPECT_EQ(f->cmdDocumento_Detalhes.Enabled(), c.shown != nullptr);
  }
  // Choosing the free kind after a customer was bound drops the customer.
  auto f = open(1);
  // Binds a receivable by key before the customer is chosen, so the form holds two keys at once.
  // The return to the free kind must drop only the customer, and this key has to survive it.
  f->Tore_Pkey("TITULO1");
  f->cboEntidade.user_select(std::string_view("CLIENTE"));
  f->txtDocumento.SetText("42");
  f->Load_Entity();
  EXPECT_EQ(f->bound().cust, "01000042");
  f->cboEntidade.user_select(std::string_view("EVENTO LIVRE"));
  EXPECT_EQ(f->bound().cust, "");
  EXPECT_EQ(f->bound().tore, "TITULO1");
}

TEST_F(EventFormTest, EveryFailingCheckIsListedTogetherAndNothingIsSaved) {
  // Each case breaks exactly the checks whose messages it lists and satisfies the others. For
  // instance, a lone "x" in the subject or in the notes is enough to keep the message about both
  // being empty away.
  struct Case {
    const char* name;
    int mode;
    std::function<void(frmCRM_Follow_UP&)> set;
    std::vector<std::string> messages;
  } cases[] = {
      {"end before start, no subject nor notes",
       1,
       [](frmCRM_Follow_UP& f) {
         // One minute too early, 13:59 against 14:00, is enough to fail. The subject and notes are
         // empty as well, so both messages must appear, in this order, from a single attempt to
         // save.
         dates(f, vb::DateTime::from_parts(2024, 5, 10, 14, 0),
               vb::DateTime::from_parts(2024, 5, 10, 13, 59));
       },
       {"A data de término do evento não pode ser inferior à de início.",
        "Pelo menos um dos campos entre Assunto e Anotações precisa estar preenchido. Não é "
        "possível manter ambos sem preenchimento."}},
      {"service order scheduling without responsible",
       2,
       [](frmCRM_Follow_UP& f) {
         f.Oser_Pkey("OS1");
         f.txtAssunto.SetText("x");
       },
       {"Este evento obriga a citação de um responsável."}},
      {"wall reminder without recipients",
       1,
       [](frmCRM_Follow_UP& f) {
         f.txtAssunto.SetText("x");
         // reminder_index turns a reminder's value into its position in the list. "-1" is the wall
         // reminder; the other values used here are minutes before the start, so "-5" is shown as
         // "5 Minutos Antes".
         f.cboLembrete.SetListIndex(f.reminder_index("-1"));
       },
       {"Lembretes de Mural exigem especificar um ou mais destinatários."}},
      {"kind chosen, no number bound",
       1,
       [](frmCRM_Follow_UP& f) {
         f.txtMemo.SetText("x");
         f.cboEntidade.user_select(std::string_view("PEDIDO DE VENDA"));
       },
       {"Este evento deve obrigatoriamente estar associado a um Pedido de Venda."}},
      {"a key that names no document",
       3,
       [](frmCRM_Follow_UP& f) {
         f.txtMemo.SetText("x");
         // Setting a key that matches no customer raises nothing at this point. It counts as no
         // binding, and the save reports it.
         f.Cust_Pkey("01999999");
       },
       {"Este evento deve obrigatoriamente estar associado a um Cliente."}},
      // Last: the user loses his employee for the rest of the cases.
      {"a reminder no employee would get",
       1,
       [](frmCRM_Follow_UP& f) {
         // The session outlives the form and is shared by the cases, so nothing after this one may
         // rely on Ana having an employee.
         Session().EmployeeKey.clear();
         f.txtAssunto.SetText("x");
         f.cboLembrete.SetListIndex(f.reminder_index("-60"));
       },
       {"O lembrete não seria mostrado a ninguém: o seu usuário não está ligado a um funcionário. "
        "Informe um Responsável ou um participante funcionário, ou ligue o usuário a um "
        "funcionário no cadastro de usuários."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = open(c.mode);
    c.set(*f);
    // Has to be called before the click, because it collects the messages that the save shows.
    // Comparing the whole list then catches a missing, an extra or a misplaced message.
    std::vector<std::string>& seen = expect_pending();
    f->cmdSalvar_Click();
    EXPECT_EQ(seen, c.messages);
    EXPECT_FALSE(f->Success());
    EXPECT_EQ(count("CRM_Follow_Up"), 0);
  }
}

TEST_F(EventFormTest, AnEventForACustomerIsSavedWithItsParticipantsAndReminderAndLoadsBack) {
  conn().execute(
      "INSERT INTO CRM_Categorias (crmc_pkey, crmc_code, crmc_desc, crmc_color, crmc_visivel_livre)"
      " VALUES ('007', '007', 'Visita', 255, 1), ('008', '008', 'Oculta', 0, 0)");
  auto f = open(3);
  f->Cust_Pkey("01000042");
  // The two entries are the uncategorised one and "Visita", which is why index 1 selects category
  // 007 further down.
  ASSERT_EQ(f->cboCategoria.ListCount(), 2);  // the hidden category is not offered
  f->txtAssunto.SetText("Orçamento");
  f->txtMemo.SetText("Ligar amanhã");
  // The third decimal is cut, not rounded: 12.349 is stored as 12.3400, where rounding would have
  // given 12.35.
  f->txtValor.SetValue(12.349);
  dates(*f, vb::DateTime::from_parts(2024, 5, 10, 14, 0),
        vb::DateTime::from_parts(2024, 5, 10, 15, 0));
  f->cboCategoria.SetListIndex(1);
  f->cboLembrete.SetListIndex(f->reminder_index("-5"));
  f->chkPrioridade_Alta.user_click();
  // Setting the code alone does not find the employee; the lookup event on the next line does. The
  // short "2" is filled, and the form shows it as 000002 when the event is loaded back.
  f->perEmpl_Responsavel.SetCode("2");
  f->perEmpl_Responsavel.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perEmpl_Responsavel.Description(), "Bruno Reis");
  f->CRM_Layout(30);
  f->cmdSalvar_Click();
  ASSERT_TRUE(f->Success());
  const std::string key = f->CurrentKey();
  // The "A" comes from the high-priority tick box. The customer and the responsible are stored by
  // their full keys, not by the codes shown on the form.
  EXPECT_EQ(event_of("crmf_pkey = '" + key + "'",
                     "crmf_cust_fkey || ' ' || crmf_valor || ' ' || crmf_prioridade || ' ' ||"
                     " crmf_crmc_fkey || ' ' || crmf_para_empl_fkey"),
            "01000042 12.3400 A 007 01001000002");
  // Ana as owner and Bruno as responsible are reminded from 13:55.
  EXPECT_EQ(scalar("SELECT string_agg(crma_empl_fkey || ' ' || crma_alert_minutes || ' ' ||"
                   " crma_alert_data_base, ', ' ORDER BY crma_empl_fkey) FROM CRM_Follow_Up_Alert"),
            "01001000001 -5 2024-05-10 14:00:00, 01001000002 -5 2024-05-10 14:00:00");

  // Opened in free mode on purpose: after loading, the kind must be that of the stored event, not
  // that of the mode the form was opened in.
  auto g = open(1);
  ASSERT_TRUE(g->VoqLoad(key));
  // rfind with position 0 returns 0 only if the caption begins with this text, so the number that
  // follows it does not matter.
  EXPECT_EQ(g->Caption().rfind("Evento - CRM e Follow-UP - ID: ", 0), 0u);
  EXPECT_EQ(g->cboEntidade.Text(), "CLIENTE");
  EXPECT_EQ(g->txtDocumento.Text(), "000042");
  EXPECT_EQ(g->cboCategoria.Text(), "Visita");
  EXPECT_EQ(g->cboLembrete.Text(), "5 Minutos Antes");
  EXPECT_EQ(g->chkPrioridade_Alta.Value(), 1);
  EXPECT_EQ(g->chkSemPeriodo.Value(), 0);
  // Ticking "Concluído" strikes its caption through, and clearing it undoes that.
  g->chkConcluido.user_click();
  EXPECT_TRUE(g->chkConcluido.FontStrikethru());
  g->chkConcluido.user_click();
  EXPECT_FALSE(g->chkConcluido.FontStrikethru());
  EXPECT_EQ(g->perEmpl_Responsavel.Code(), "000002");
  EXPECT_TRUE(g->cmdResponder.Visible());
  // Saved again with "Nenhum", the reminders are gone.
  g->cboLembrete.SetListIndex(0);
  g->CRM_Layout(30);
  g->cmdSalvar_Click();
  ASSERT_TRUE(g->Success());
  EXPECT_EQ(count("CRM_Follow_Up_Alert"), 0);
  // Still one event, so saving a loaded form updates its row and does not insert another.
  EXPECT_EQ(count("CRM_Follow_Up"), 1);
}

TEST_F(EventFormTest, AWallReminderOfParticipantsLoadsBackAndSurvivesASave) {
  Cls_CRM b;
  b.Crmf_Assunto = "Mural";
  b.crmf_data_inicio = vb::DateTime::from_parts(2024, 5, 10, 14, 0);
  // Start and end are the same moment, and the later save accepts it: only an end before the start
  // is refused.
  b.crmf_data_termino = b.crmf_data_inicio;
  b.Add_Participante({"", "", kCarlaEmployee});
  const std::string key = b.AddEvent("");
  // Stores a wall reminder, the -1 that the form's list uses for "Exibir no Mural". Carla is the
  // event's only participant, and it has no responsible.
  Cls_CRM_Alert().Add_Alert(key, -1, true);
  auto f = open(1);
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_EQ(f->cboLembrete.Text(), "Exibir no Mural");
  f->CRM_Layout(30);
  f->cmdSalvar_Click();
  ASSERT_TRUE(f->Success());
  // Exactly one row, for Carla. The save must neither duplicate her reminder nor add one for the
  // owner, unlike the timed reminder in the test above, which also goes to Ana as owner.
  EXPECT_EQ(scalar("SELECT string_agg(crma_empl_fkey || ' ' || crma_exibir_mural, ',') FROM"
                   " CRM_Follow_Up_Alert"),
            "01001000003 1");
}

TEST_F(EventFormTest, AnotherOwnersPrivateEventIsReadOnlyAndTheSaveRefusesItToo) {
  Cls_CRM b;
  b.Crmf_Assunto = "Do Bruno";
  const std::string key = b.AddEvent("", kBruno);
  auto f = open(1);
  // At this point the event is not private, so Ana's form loads with saving enabled. That stale
  // state is what the save has to see through.
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_TRUE(f->cmdSalvar.Enabled());
  // Meanwhile Bruno makes it private at his workstation: Ana's save is refused.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_particular = 1 WHERE crmf_pkey = $1",
                 {db::Value(key)});
  // Changes the subject so that a save which got through would show in the table.
  f->txtAssunto.SetText("Da Ana");
  f->CRM_Layout(30);
  host.answer("ATENÇÃO! Somente o proprietário [Bruno] pode alterar este evento.", ui::vbOK);
  f->cmdSalvar_Click();
  EXPECT_FALSE(f->Success());
  // The condition "true" is enough because the table holds this one event.
  EXPECT_EQ(event_of("true", "crmf_assunto"), "Do Bruno");
  // Loaded again, it is read-only with the owner named.
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_FALSE(f->cmdSalvar.Enabled());
  EXPECT_TRUE(f->panLabel_Bloqueio.Visible());
  // Archived, it is read-only for its owner too.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_arquivo_morto = 1, crmf_particular = 0");
  // The private flag was cleared along with the archiving and the user is now the owner, so the
  // archive is the only reason left to refuse changes.
  Session().UserKey = kBruno;
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_FALSE(f->cmdSalvar.Enabled());
  EXPECT_EQ(f->panLabel_Bloqueio.Caption(),
            "        ATENÇÃO! Este evento está em Arquivo Morto e não pode ser alterado.");
}

TEST_F(EventFormTest, SeveralPurchaseOrdersGetOneEventEach) {
  auto f = open(7);
  // Takes a collection instead of a single key. The document box then shows a fixed text, and the
  // details button stays disabled because there is no single order to open.
  f->Col_Buyo_Pkey(std::vector<std::string>{"PC1", "PC2"});
  EXPECT_EQ(f->txtDocumento.Text(), "VÁRIOS PEDIDOS");
  EXPECT_FALSE(f->cmdDocumento_Detalhes.Enabled());
  f->txtAssunto.SetText("Cobrar entrega");
  host.answer("Eventos múltiplos gerados e atrelados com sucesso.", ui::vbOK);
  f->cmdSalvar_Click();
  // One click produced two rows. Each has its own order, and its supplier comes from that order,
  // since the test sets no supplier on the form.
  EXPECT_EQ(scalar("SELECT string_agg(crmf_buyo_fkey || ' ' || crmf_dist_fkey, ', ' ORDER BY"
                   " crmf_buyo_fkey) FROM CRM_Follow_Up"),
            "PC1 01000077, PC2 01000077");
  EXPECT_FALSE(f->Visible());
}

TEST_F(EventFormTest, AReplyQuotesTheEventAndACopyKeepsItBothAsNewEventsOfTheUser) {
  Cls_CRM b;
  b.Crmf_Cust_Fkey = "01000042";
  b.Crmf_Assunto = "Orçamento";
  b.Crmf_Memo = "Ligar amanhã";
  b.crmf_data_inicio = vb::DateTime::from_parts(2024, 5, 10, 14, 0);
  b.crmf_data_termino = vb::DateTime::from_parts(2024, 5, 10, 15, 0);
  // Ana takes part in an event that Bruno owns. These two roles are what the reply has to swap in
  // the list of participants.
  b.Add_Participante({"", "", kAnaEmployee});
  const std::string key = b.AddEvent("", kBruno);
  const std::string id = event_of("crmf_pkey = '" + key + "'", "crmf_id");

  auto reply = open(3);
  reply->VoqResponder(key);
  // An empty key marks the form as a new event, so saving the reply inserts a row and leaves the
  // original alone.
  EXPECT_EQ(reply->CurrentKey(), "");
  EXPECT_EQ(reply->txtAssunto.Text(), "RES(ID" + id + "): Orçamento");
  const std::string memo = reply->txtMemo.Text();
  // The quoted text must stand at the very start, after two line breaks that leave room for the
  // answer. On failure the whole memo is printed, because the comparison alone would show only a
  // position.
  EXPECT_EQ(memo.rfind("\r\n\r\n-----Mensagem original ID: " + id +
                           "-----\r\nProprietário: Bruno\r\n"
                           "Início: 10/05/2024 14:00:00\r\nTérmino: 10/05/2024 15:00:00\r\n"
                           "Assunto: Orçamento\r\n\r\nLigar amanhã",
                       0),
            0u)
      << memo;
  // Bruno, the replied-to owner, joins; Ana, who replies, leaves.
  ASSERT_EQ(reply->rptParticipantes.Records().Count(), 1);
  EXPECT_EQ(reply->rptParticipantes.Records().Record(0).Item(3).Value().text_or_empty(),
            kBrunoEmployee);
  reply->CRM_Layout(30);
  reply->cmdSalvar_Click();
  ASSERT_TRUE(reply->Success());

  auto copy = open(3);
  copy->VoqCopiar(key);
  copy->CRM_Layout(30);
  copy->cmdSalvar_Click();
  ASSERT_TRUE(copy->Success());
  // Both the reply and the copy belong to Ana, although Bruno owns the event they came from.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_owner_cuse_fkey = $1", {db::Value(kAna)}), 2);
  EXPECT_EQ(event_of("crmf_pkey = '" + key + "'", "crmf_assunto"), "Orçamento");
  // Only exact notes count: the original and the copy match, while the reply's notes contain the
  // quotation and do not, hence two and not three.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_cust_fkey = '01000042' AND crmf_memo = 'Ligar amanhã'"),
            2);
}

TEST_F(EventFormTest, TheHistoryOfACustomerListsItsOwnEventsAndAFurtherEventJoinsIt) {
  for (const char* subject : {"Primeiro", "Segundo"}) {
    Cls_CRM b;
    b.Crmf_Cust_Fkey = "01000042";
    b.Crmf_Assunto = subject;
    b.AddEvent("");
  }
  // Bound to a sales order only. The history expects two events, so it goes by the customer stored
  // in the event itself and does not look for one behind the order.
  Cls_CRM order;
  order.Crmf_Vivi_Fkey = "PV1";
  order.Crmf_Assunto = "Do pedido";
  order.AddEvent("");
  auto f = open(3);
  f->Cust_Pkey("01000042");
  f->CRM_Layout(20);
  EXPECT_TRUE(f->rptEventos.Visible());
  ASSERT_EQ(f->rptEventos.Records().Count(), 2);
  EXPECT_EQ(f->txtAssunto.Text(), "Primeiro");
  // The handler has to be registered before the click, because the second form opens and closes
  // inside cmdNovo_Click. That form must already be bound to the customer when it appears.
  host.on_modal<frmCRM_Follow_UP>([](frmCRM_Follow_UP& other) {
    EXPECT_EQ(other.cboEntidade.Text(), "CLIENTE");
    other.txtAssunto.SetText("Terceiro");
    other.cmdSalvar_Click();
  });
  host.answer("Evento registrado com sucesso!", ui::vbOK);
  f->cmdNovo_Click();
  EXPECT_EQ(f->rptEventos.Records().Count(), 3);
  // Deleting from the history takes the event with its dependants.
  f->rptEventos.user_select(f->rptEventos.Rows().Row(1));
  // Kept before the deletion, because afterwards the form shows another event and the deleted
  // subject could no longer be read from it.
  const std::string shown = f->txtAssunto.Text();
  host.answer("Confirma exclusão deste evento?", ui::vbNo);
  f->cmdExcluir_Click();
  EXPECT_EQ(f->rptEventos.Records().Count(), 3);
  host.answer("Confirma exclusão deste evento?", ui::vbYes);
  f->cmdExcluir_Click();
  EXPECT_EQ(f->rptEventos.Records().Count(), 2);
  // Checks that the event deleted is the one that was selected; a correct number of rows alone
  // would not tell.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_assunto = $1", {db::Value(shown)}), 0);
}

}  // namespace
}  // namespace crm::test

namespace crm::test {
namespace {

// The event prints: the saved event alone, all events of its customer, and the refusals.
class EventPrintsTest : public CrmTest {
 protected:
  void SetUp() override {
    CrmTest::SetUp();
    // Points the report directory at the templates in the source tree, with the closing slash
    // added. The upsert matters because the setting may already exist, in which case a plain
    // insert would break the unique index.
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(voq::test::source_path("crm/reports") + "/")});
  }
  // Finds a visible preview among the host's open forms, or returns null if there is none. The
  // form stays the property of the program, so the pointer must not be used once the preview is
  // unloaded.
  const frmPreview_Crystal* preview() {
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) return p;
    return nullptr;
  }
};

TEST_F(EventPrintsTest, TheEventAndTheEventsOfItsCustomerPrintFromTheirTemplates) {
  frmCRM_Follow_UP f;
  f.Event_Mode(3);
  f.Show();
  f.Cust_Pkey("01000042");
  // The form is bound to a customer but not yet saved, and printing a single event needs a stored
  // one.
  host.answer("O evento precisa estar salvo primeiro para poder ser impresso.", ui::vbOK);
  f.cmdImprimir_Click();
  f.txtAssunto.SetText("Visita técnica");
  f.CRM_Layout(30);
  f.cmdSalvar_Click();
  ASSERT_TRUE(f.Success());
  f.cmdImprimir_Click();
  const frmPreview_Crystal* p = preview();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->pages(), nullptr);
  // Takes the text of the first page line by line; the subject may be only part of a line, so it
  // is searched for inside each.
  const std::vector<std::string> lines = reports::page_lines(*p->pages(), 0);
  EXPECT_NE(std::find_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("Visita técnica") != std::string::npos; }),
            lines.end());
  // Has to go before the next print, otherwise preview() could return this window again and the
  // check would pass on the old pages.
  const_cast<frmPreview_Crystal*>(p)->Unload();
  f.cmdImprimir_Sint_Click();
  p = preview();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->page_count(), 1);
  const_cast<frmPreview_Crystal*>(p)->Unload();
  // A free event has no customer whose events could be listed, so the second kind of print is
  // refused whatever its state.
  frmCRM_Follow_UP free_event;
  free_event.Event_Mode(1);
  free_event.Show();
  host.answer("Impressão não disponível.", ui::vbOK);
  free_event.cmdImprimir_Sint_Click();
}

}  // namespace
}  // namespace crm::test

namespace crm::test {
namespace {

TEST_F(EventPrintsTest, TheDetailsOfABudgetEventOpenTheBudgetReadOnly) {
  frmCRM_Follow_UP f;
  f.Event_Mode(5);
  f.Show();
  f.Sebu_Pkey("ORC1");
  ASSERT_TRUE(f.cmdDocumento_Detalhes.Enabled());
  // Set only by the handler, so a budget form that does not open leaves it false and fails the
  // test.
  bool shown = false;
  host.on_modal<sales::frmPedVenda>([&](sales::frmPedVenda& budget) {
    shown = true;
    // Hiding the form ends the modal call; the click below does not return before that.
    budget.Hide();
  });
  // The bare budget of the fixture has no series nor movement type: the form says so.
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  f.cmdDocumento_Detalhes_Click();
  EXPECT_TRUE(shown);
}

// An event bound to a production order opens that order read-only.
TEST_F(EventPrintsTest, TheDetailsOfAProductionOrderEventOpenTheOrderReadOnly) {
  // This order is given a product and a quantity of its own, and the test works with OP9 instead
  // of the OP1 used elsewhere.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P9', 'P9', 'Mesa');"
      "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty) VALUES"
      " ('OP9', '0000000912', 'P9', 3)");
  frmCRM_Follow_UP f;
  f.Event_Mode(9);
  f.Show();
  f.Pror_Pkey("OP9");
  ASSERT_TRUE(f.cmdDocumento_Detalhes.Enabled());
  bool read_only = false;
  host.on_modal<production::frmOP>([&](production::frmOP& order) {
    // Read inside the handler, while the order is open. Because the flag starts as false, the test
    // also fails if the order form is not opened at all.
    read_only = !order.cmdSalvar.Enabled();
    order.Hide();
  });
  f.cmdDocumento_Detalhes_Click();
  EXPECT_TRUE(read_only);
}

}  // namespace
}  // namespace crm::test

namespace crm::test {
namespace {

// The service order's agenda reaches the event form and the builder through the openers the
// CRM installs.
TEST_F(EventFormTest, TheServiceOrderAgendaOpensAndStoresEventsThroughTheCrmsOpeners) {
  // Both installs have to come before the openers are used, since they are what connects the
  // service-order console to the CRM.
  install_crm_services();
  install_crm_screens();
  mod_frmOS_Maintenance::ConsoleOpeners& os = mod_frmOS_Maintenance::console_openers();
  const vb::DateTime at = vb::DateTime::from_parts(2024, 5, 10, 10, 0);
  std::string subject, place, start, end;
  host.on_modal<frmCRM_Follow_UP>([&](frmCRM_Follow_UP& f) {
    subject = f.txtAssunto.Text();
    place = f.txtLocal.Text();
    start = f.dtpInicio_Hora.Date().to_iso();
    end = f.dtpTermino_Hora.Date().to_iso();
    // Hidden without saving, so the opener has to return false: it reports whether an event was
    // stored, not whether the form was shown.
    f.Hide();
  });
  EXPECT_FALSE(os.crm_event_at("OS1", "Loja 42", at, vb::DateAdd("h", 1, at)));
  EXPECT_EQ(subject, "AGENDAMENTO DE OS - 0000000123");
  EXPECT_EQ(place, "Loja 42");
  EXPECT_NE(start.find("10:00"), std::string::npos);
  EXPECT_NE(end.find("11:00"), std::string::npos);
  // This path stores the event without showing a form. Only the order is named; the customer in
  // the result comes from the order, and the owner is the session's user.
  const std::string key = os.crm_add_event({.order_key = "OS1",
                                            .subject = "AGENDAMENTO DE OS - 0000000123",
                                            .place = "Loja 42",
                                            .responsible = kBrunoEmployee,
                                            .start = at,
                                            .end = vb::DateAdd("h", 1, at)});
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(scalar("SELECT crmf_oser_fkey || ' ' || crmf_cust_fkey || ' ' || crmf_owner_cuse_fkey"
                   " || ' ' || crmf_para_empl_fkey FROM CRM_Follow_Up WHERE crmf_pkey = $1",
                   {db::Value(key)}),
            std::string("OS1 01000042 ") + kAna + " " + kBrunoEmployee);
}

TEST_F(EventPrintsTest, TheDetailsOfAPurchaseOrderEventOpenTheOrderReadOnly) {
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_status) VALUES"
      " ('01000077', '000077', 'FORNECEDOR', '2') ON CONFLICT (dist_pkey) DO UPDATE SET"
      " dist_status = '2'");
  // Ties PC1 to the supplier prepared above, so that the order form can load the order complete
  // with it.
  conn().execute("UPDATE Buy_Order SET buyo_dist_fkey = '01000077' WHERE buyo_pkey = 'PC1'");
  frmCRM_Follow_UP f;
  f.Event_Mode(7);
  f.Show();
  f.Buyo_Pkey("PC1");
  ASSERT_TRUE(f.cmdDocumento_Detalhes.Enabled());
  bool shown = false, read_only = false;
  host.on_modal<purchasing::frmProduct_Request>([&](purchasing::frmProduct_Request& order) {
    shown = true;
    // Two conditions in one: the save button is hidden, and the order shown is PC1 rather than a
    // blank one.
    read_only = !order.cmdSave.Visible() && order.CurrentKey() == "PC1";
    order.Hide();
  });
  f.cmdDocumento_Detalhes_Click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(read_only);
}

// The service order's events tab: the order's events by last change, a new one created in the
// service-order mode with the customer as its place, an event opened and saved again.
TEST_F(EventFormTest, TheServiceOrdersEventsTabListsCreatesAndOpensItsEvents) {
  install_crm_services();
  install_crm_screens();
  // Inserted directly to control what a normal save would fill in: the time of the last change, a
  // null subject, and an owner that matches no user.
  conn().execute_script(
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey, crmf_owner_cuse_fkey, crmf_assunto,"
      " crmf_memo, crmf_para_empl_fkey, crmf_upda_datetime) VALUES"
      " ('E1', 'OS1', '0000000001', NULL, 'Nota do evento', NULL, '2024-01-02 08:00'),"
      " ('E2', 'OS1', '0000000002', 'Visita', '', '01001000003', '2024-01-01 08:00'),"
      " ('E3', 'OS1', '0000000099', 'Sem dono', '', NULL, '2023-12-01 08:00')");
  services::frmOrdemServico f;
  f.Load();
  f.VoqLoad("OS1");
  // Writes each displayed row as key:subject/responsible/owner, so one string checks the order and
  // the contents. E2 comes first because it was changed on 1 January, a day before E1: the oldest
  // change leads.
  const auto listed = [&] {
    std::string out;
    for (int r = 0; r < f.rptCRM.Rows().Count(); ++r) {
      const ui::ReportRecord& rec = *f.rptCRM.Rows().Row(r).Record();
      out += rec.Item(5).Value().text_or_empty() + ":" + rec.Item(2).Value().text_or_empty() + "/" +
             rec.Item(3).Value().text_or_empty() + "/" + rec.Item(4).Value().text_or_empty() + ";";
    }
    return out;
  };
  // The event of an owner who is no user is left out; a subject of Null shows the notes.
  EXPECT_EQ(listed(), "E2:Visita/Carla Dias/Bruno;E1:Nota do evento//Ana;");
  // No row has been focused yet, so the details button only shows this message and opens no form.
  host.answer("Nenhum evento foi selecionado para detalhamento", ui::vbOK);
  f.cmdCRM_Detalhes_Click();

  std::string place, bound;
  host.on_modal<frmCRM_Follow_UP>([&](frmCRM_Follow_UP& e) {
    // Place and order are read before anything is typed, to show what the form received from the
    // service order.
    place = e.txtLocal.Text();
    bound = e.bound().oser;
    e.txtAssunto.SetText("Retorno");
    e.txtMemo.SetText("Retorno ao cliente");
    dates(e, vb::DateTime::from_parts(2024, 5, 10, 14, 0),
          vb::DateTime::from_parts(2024, 5, 10, 15, 0));
    // The service-order mode refuses to save without a responsible, so the handler has to name
    // one.
    e.perEmpl_Responsavel.SetCode("2");
    e.perEmpl_Responsavel.RaiseLookup(ui::kLookupCode);
    e.cmdSalvar_Click();
  });
  f.cmdCRM_Novo_Click();
  EXPECT_EQ(place, "Loja 42");
  EXPECT_EQ(bound, "OS1");
  ASSERT_EQ(f.rptCRM.Records().Count(), 3);  // the list was read again
  // Four rows against three listed: E3, whose owner is no user, is still in the table.
  EXPECT_EQ(count("CRM_Follow_Up WHERE crmf_oser_fkey = 'OS1'"), 4);

  // A cancelled form changes nothing; going back to the list's tab reads it again.
  conn().execute("UPDATE CRM_Follow_Up SET crmf_assunto = 'Visita técnica' WHERE crmf_pkey = 'E2'");
  // Row 0 is E2, the event with the oldest change, whose subject has just been changed behind the
  // list's back.
  f.rptCRM.SetFocusedRow(&f.rptCRM.Rows().Row(0));
  host.on_modal<frmCRM_Follow_UP>([](frmCRM_Follow_UP& e) { e.Hide(); });
  f.cmdCRM_Detalhes_Click();
  EXPECT_NE(listed().find("E2:Visita/"), std::string::npos);
  // Leaves the list's tab and returns to it, then runs the click handler; that is what reads the
  // new subject.
  f.tabCRM.SetTab(1);
  f.tabCRM.SetTab(0);
  f.tabCRM_Click();
  EXPECT_NE(listed().find("E2:Visita técnica/"), std::string::npos);
}

// The warehouse transfer's protocol, through the hook the program's start installs: a free
// event whose subject and memo the user cannot change, dated at one moment, saved as it is.
TEST_F(EventFormTest, ATransferProtocolIsRecordedAsAFixedFreeEvent) {
  install_crm_services();
  install_crm_screens();
  // Kept as one string and compared whole, both on the form and in the table, so that even the
  // closing line breaks have to survive the save.
  const std::string protocol =
      "PRODUTO: [P1] - [Parafuso]\r\nORIGEM: Principal\r\nDESTINO: Filial\r\nQUANTIDADE: "
      "2,5\r\n\r\n";
  host.on_modal<frmCRM_Follow_UP>([&](frmCRM_Follow_UP& f) {
    EXPECT_EQ(f.txtAssunto.Text(), "PROTOCOLO DE TRANSFERÊNCIA ENTRE ALMOXARIFADOS");
    EXPECT_TRUE(f.txtAssunto.Locked());
    EXPECT_EQ(f.txtMemo.Text(), protocol);
    EXPECT_TRUE(f.txtMemo.Locked());
    // Index 1 is the wall reminder, directly after "Nenhum". Its list is disabled, so the user
    // cannot switch it off and has to name a recipient.
    EXPECT_EQ(f.cboLembrete.ListIndex(), 1);
    EXPECT_EQ(f.chkSemPeriodo.Value(), 0);
    // The fixed event leaves no way to close the form, print it or change its kind. The control's
    // name is added to the failure text, because the loop alone would not tell which one was
    // enabled.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &f.cboLembrete, &f.chkSemPeriodo, &f.cmdFechar, &f.cmdImprimir, &f.cboEntidade})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    // Compares the start's date box with the end's time box: they are equal only if one full
    // moment was given to both.
    EXPECT_EQ(f.dtpInicio_Data.Value(), f.dtpTermino_Hora.Value());
    // The wall reminder wants its recipient: the user names who is to see it.
    f.perEmpl_Responsavel.SetCode("2");
    f.perEmpl_Responsavel.RaiseLookup(ui::kLookupCode);
    f.cmdSalvar_Click();
  });
  // Runs the hook the way a transfer would. The form opens and is saved inside this call, so the
  // handler above has to be in place already.
  stock::transfer::transfer_services().protocol_event(protocol);
  EXPECT_EQ(
      event_of("crmf_assunto = 'PROTOCOLO DE TRANSFERÊNCIA ENTRE ALMOXARIFADOS'", "crmf_memo"),
      protocol);
}

}  // namespace
}  // namespace crm::test
